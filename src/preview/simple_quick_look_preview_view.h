#pragma once

// The inline preview of the pane: an item shown in place, loaded only once the view lies in a
// window and is larger than 50 by 50 points. A smaller view, or one outside a window, remembers
// the item (weakly) and shows it when it is moved into a window; a change of size alone does not.
// A double click is told to the delegate (once per event); the pane sets none.

#include <QWidget>

#include <memory>

class PreviewContentView;
class PreviewItem;

class SimpleQuickLookPreviewViewDelegate {
public:
    virtual ~SimpleQuickLookPreviewViewDelegate() = default;
    virtual void showQuicklookInNewWindow() = 0;
};

class SimpleQuickLookPreviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumSide = 50;

    explicit SimpleQuickLookPreviewView(QWidget* parent = nullptr);
    ~SimpleQuickLookPreviewView() override;

    void setPreviewItem(const std::shared_ptr<const PreviewItem>& item);
    // The item handed to the base view (held while shown), or none.
    const std::shared_ptr<const PreviewItem>& previewItem() const { return shown_; }

    std::shared_ptr<const PreviewItem> cachedPreviewItem() const { return cachedPreviewItem_.lock(); }
    void setCachedPreviewItem(const std::shared_ptr<const PreviewItem>& item) { cachedPreviewItem_ = item; }
    std::shared_ptr<SimpleQuickLookPreviewViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SimpleQuickLookPreviewViewDelegate>& delegate) { delegate_ = delegate; }

    PreviewContentView& contentView() const { return *content_; }

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void viewDidMoveToWindow();
    bool isInWindow() const;

    std::weak_ptr<const PreviewItem> cachedPreviewItem_;
    std::weak_ptr<SimpleQuickLookPreviewViewDelegate> delegate_;
    std::shared_ptr<const PreviewItem> shown_;
    PreviewContentView* content_;
    bool doubleClicked_ = false;
};
