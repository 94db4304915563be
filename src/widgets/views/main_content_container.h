#pragma once

// The main window's content area, over which one controller's view slides down from the top as a
// sheet (the collection's remove list) and slides back up when the controller is done.
//
// - `hasSheetView` is true from the start of a presentation until its dismissal has finished
//   (after the completion, which runs exactly once). The content under the sheet is hidden only
//   while the sheet is fully shown, so it shows through during both slides.
// - One sheet at a time: presenting while a sheet is up or leaving is refused (false), and the
//   caller keeps what it made. Dismissing nothing, or a sheet already leaving, does nothing.
// - A dismissal may slide a picture of the sheet as it looked when it began, so that its live
//   controls do not change what leaves.
// - The sheet's view is the controller's: the container never deletes it, also when the view is
//   deleted mid-slide or the container goes first. Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "foundation/observable_boolean.h"
#include "foundation/owned_view.h"

class MainContentContainer;
class QLabel;
class QVariantAnimation;

class PresentableAsSheetController {
public:
    virtual ~PresentableAsSheetController() = default;
    virtual QWidget* view() = 0;
    // The container it is presented on (none once it has gone); held weakly.
    virtual void setContainer(MainContentContainer* container) = 0;
    virtual void presenterDidShow() {}
    virtual void presenterWillHide() {}
};

class MainContentContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMilliseconds = 500;

    explicit MainContentContainer(QWidget* parent = nullptr);
    ~MainContentContainer() override;

    QWidget* contentView() const { return contentView_; }
    // The content under the sheet; it must be a child of the container.
    void setContentView(QWidget* view);
    const std::shared_ptr<SimpleObservableBoolean>& hasSheetView() const { return hasSheetView_; }

    // Slides the controller's view in; false (nothing done) while another sheet is up or leaving.
    bool presentAsSheet(std::shared_ptr<PresentableAsSheetController> controller,
                        std::function<void()> completion = {});
    // Slides the presented view out; the completion runs when it has gone.
    void dismissSheet(bool keepSnapshot);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Phase { none, presenting, shown, dismissing };
    void slide(int fromY, int toY, std::function<void()> done);
    void didShow();
    void didHide();
    void dropCapture();

    QPointer<QWidget> contentView_;
    std::shared_ptr<SimpleObservableBoolean> hasSheetView_;
    std::shared_ptr<PresentableAsSheetController> sheetController_;
    QPointer<QWidget> sheetView_;
    std::function<void()> completion_;
    OwnedView<QLabel> captureView_;
    QPointer<QVariantAnimation> animation_;
    Phase phase_ = Phase::none;
};
