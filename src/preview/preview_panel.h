#pragma once

// The preview panel: one tool window for the whole program, made on its first show. It shows one
// item at a time, with previous and next buttons when there are several, and asks its controller
// for the items and what to do with events. A controller that goes gives the panel up.
//
// Each time it opens it goes where it was last closed (kept in the user's settings under
// kFrameKey, across runs), or else beside the main window, on the screen (preview_panel_placement.h).

#include <QWidget>

#include <memory>

class PreviewContentView;
class PreviewItem;
class QLabel;
class QToolButton;
class QuickLookController;

class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    // The panel, made (as a tool window of `parent`) when there is none yet.
    static PreviewPanel* sharedPreviewPanel(QWidget* parent = nullptr);
    // The panel when it exists; never makes it.
    static PreviewPanel* existingPreviewPanel();

    ~PreviewPanel() override;

    // The settings key of the place it was last closed at.
    static constexpr const char* kFrameKey = "PreviewPanelFrame";

    // Control moves to `controller` when it accepts it (the last one's control ends first).
    void takeController(QuickLookController* controller);
    // Ends `controller`'s control when it has it.
    void releaseController(QuickLookController* controller);
    QuickLookController* controller() const { return controller_; }

    // Reads the items again, keeping the index where it still falls in the list.
    void reloadData();
    int currentPreviewItemIndex() const { return index_; }
    void setCurrentPreviewItemIndex(int index);
    std::shared_ptr<const PreviewItem> currentPreviewItem() const { return current_; }
    PreviewContentView& contentView() const { return *content_; }
    void makeKeyAndOrderFront();
    void orderOut();
    void applyLook();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit PreviewPanel(QWidget* parent);
    void showCurrent();
    void placeForOpening();
    // Once, when it was placed before its frame was known and the frame is known now.
    void placeAgainInItsFrame();
    void saveFrame() const;

    QuickLookController* controller_ = nullptr;
    bool placedWithoutFrame_ = false;
    int index_ = 0;
    std::shared_ptr<const PreviewItem> current_;
    QLabel* title_;
    QLabel* counter_;
    QToolButton* previous_;
    QToolButton* next_;
    PreviewContentView* content_;
};
