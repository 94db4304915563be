/*
 * Slides a controller's view over the content and back, with a phase that runs from none through
 * presenting, shown and dismissing to none again. Presenting and dismissing each start an
 * animation and return; its finished signal then calls didShow() or didHide(), which moves the
 * phase on. A dismissal that comes while the sheet is still sliding in skips the shown phase. The
 * view is held through a QPointer because its controller owns it and may delete it at any point.
 */
#include "widgets/views/main_content_container.h"

#include <QEasingCurve>
#include <QLabel>
#include <QResizeEvent>
#include <QVariantAnimation>

#include "VXCocoaPackage/plumbing/pin_layout.h"

MainContentContainer::MainContentContainer(QWidget* parent)
    : QWidget(parent), hasSheetView_(std::make_shared<SimpleObservableBoolean>(false)) {}

MainContentContainer::~MainContentContainer() {
    if (animation_) animation_->stop();
    // QWidget's destructor deletes its children, so the sheet's view has to leave the container
    // before that runs.
    if (sheetView_ && sheetView_->parentWidget() == this) sheetView_->setParent(nullptr);
    if (sheetController_) sheetController_->setContainer(nullptr);
}

void MainContentContainer::setContentView(QWidget* view) { contentView_ = view; }

bool MainContentContainer::presentAsSheet(std::shared_ptr<PresentableAsSheetController> controller,
                                          std::function<void()> completion) {
    if (phase_ != Phase::none || !controller || !controller->view()) return false;
    QWidget* view = controller->view();
    controller->setContainer(this);
    sheetController_ = std::move(controller);
    sheetView_ = view;
    completion_ = std::move(completion);
    dropCapture();
    phase_ = Phase::presenting;
    hasSheetView_->setValue(true);
    // setParent() hides a widget, hence the explicit show() below. The view starts one container
    // height above the visible area.
    view->setParent(this);
    view->setGeometry(0, -height(), width(), height());
    view->show();
    view->raise();
    slide(-height(), 0, [this] { didShow(); });
    return true;
}

void MainContentContainer::didShow() {
    phase_ = Phase::shown;
    if (sheetController_) sheetController_->presenterDidShow();
    // The phase is checked again because presenterDidShow() may itself dismiss the sheet, and the
    // content must then stay visible for the slide out.
    if (contentView_ && phase_ == Phase::shown) contentView_->hide();
}

void MainContentContainer::dismissSheet(bool keepSnapshot) {
    if (phase_ != Phase::presenting && phase_ != Phase::shown) return;
    // Stopping an animation short of its end does not emit finished, so didShow() is not run for a
    // slide that is cut off.
    if (animation_) animation_->stop();  // a dismissal mid-slide leaves from where the sheet is
    phase_ = Phase::dismissing;
    sheetController_->presenterWillHide();
    if (contentView_) contentView_->show();
    dropCapture();
    // With the view gone there is nothing to animate, so the completion runs before this call
    // returns.
    if (!sheetView_) {
        didHide();
        return;
    }
    if (keepSnapshot) {
        // The label is a child of the sheet, so it moves along with it. It is still hidden during
        // grab() and does not get into its own picture.
        auto* capture = new QLabel(sheetView_);
        capture->setPixmap(sheetView_->grab());
        addToContainer(capture, sheetView_);
        capture->show();
        capture->raise();
        captureView_ = capture;
    }
    // A sheet caught at y -80 in a container 200 high goes from -80 to -200, still over the full
    // duration.
    slide(sheetView_->y(), -sheetView_->height(), [this] { didHide(); });
}

void MainContentContainer::didHide() {
    if (sheetView_ && sheetView_->parentWidget() == this) {
        sheetView_->hide();
        sheetView_->setParent(nullptr);
    }
    sheetView_ = nullptr;
    // Controller and completion move into locals and the phase is reset before the completion
    // runs, so that it can present another sheet without its new state being overwritten here. The
    // local also keeps the old controller alive until the end.
    std::shared_ptr<PresentableAsSheetController> controller = std::move(sheetController_);
    std::function<void()> completion = std::move(completion_);
    phase_ = Phase::none;
    if (completion) completion();
    if (phase_ == Phase::none) hasSheetView_->setValue(false);  // unless the completion presented anew
}

// Runs when a sheet is presented or dismissed, not when it has left, so the last picture stays on
// the departed sheet until then or until the container goes.
void MainContentContainer::dropCapture() { captureView_ = nullptr; }

// The animation belongs to the container: a container that goes stops its slide, and a sheet view
// deleted mid-slide only ends the slide's moves.
void MainContentContainer::slide(int fromY, int toY, std::function<void()> done) {
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kSlideMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(fromY);
    animation->setEndValue(toY);
    // Width and height are read at each step, so a slide follows a container that is resized
    // meanwhile.
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& y) {
        if (sheetView_) sheetView_->setGeometry(0, y.toInt(), width(), height());
    });
    connect(animation, &QVariantAnimation::finished, this, [done = std::move(done)] { done(); });
    // The animation deletes itself once stopped; the QPointer then reads null, which the checks
    // before stop() rely on.
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainContentContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (sheetView_ && sheetView_->parentWidget() == this) {
        // Mid-slide the current y is kept and the animation carries on from there: at y -90, a
        // resize to 400 by 240 gives (0, -90, 400, 240).
        const int y = phase_ == Phase::shown ? 0 : sheetView_->y();
        sheetView_->setGeometry(0, y, width(), height());
    }
}
