#pragma once

// The view that the panel and the inline view show an item in: its picture, its text, or its
// icon and facts. The content is made off the main thread (preview_content.h) and comes back on
// the main queue (RunLoop::main(), which the application's Qt loop services); only the newest
// request's result is shown, and a result that arrives after the view has gone is dropped.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "preview/preview_content.h"

class PreviewLoader;
class QLabel;
class QPlainTextEdit;
class QStackedLayout;

class PreviewContentView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewContentView(QWidget* parent = nullptr);
    ~PreviewContentView() override;

    // Shows the file at `path`; none shows `title` alone beside a blank document's icon. The
    // same path again reloads it.
    void showFile(const std::optional<std::string>& path, const QString& title = {});
    void clear();

    // What is shown now (none while a request is out or nothing is shown).
    const std::optional<PreviewContent>& content() const { return content_; }
    bool isLoading() const;
    // The look of the current appearance, again (after a switch of light and dark).
    void applyLook();
    // A file shown by its facts takes its thumbnail from the loader (the pane's, shared with its
    // pictures of several items) in place of the type's icon, once the loader has one.
    void setThumbnailLoader(std::shared_ptr<PreviewLoader> loader) { loader_ = std::move(loader); }
    // The thumbnail shown beside the facts, if any.
    const QImage& factsThumbnail() const { return factsThumbnail_; }

    struct Requests;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void present(PreviewContent content, const std::optional<std::string>& path);
    void askThumbnail(const std::string& path, const QString& name);
    void showThumbnail(const QImage& image);

    std::shared_ptr<Requests> requests_;
    std::shared_ptr<PreviewLoader> loader_;
    std::optional<PreviewContent> content_;
    QImage factsThumbnail_;
    QStackedLayout* stack_;
    QWidget* picture_;
    QPlainTextEdit* text_;
    QWidget* facts_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* details_;
};
