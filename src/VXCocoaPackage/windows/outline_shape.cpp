/*
 * Shapes a translucent top-level window to its painted outline where the display does not blend.
 * followOutline attaches a follower as a child of the window, which so owns it and keeps the only
 * state. The follower's event filter reshapes on show and after a resize, and reshapeToOutline
 * finds it by name to reshape on request.
 */
#include "VXCocoaPackage/windows/outline_shape.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/transparent_window.h"

namespace {

class OutlineFollower final : public QObject {
public:
    explicit OutlineFollower(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("outlineFollower"));
        // Single shot and zero delay: several resizes in one turn restart the timer and end in one
        // reshape.
        later_.setSingleShot(true);
        later_.setInterval(0);
        connect(&later_, &QTimer::timeout, this, &OutlineFollower::reshape);
        window->installEventFilter(this);
    }

    void reshape() {
        if (!window_ || window_->size().isEmpty()) return;
        // The old shape would clip the new rendering.
        window_->clearMask();
        window_->setMask(paintedShape(window_));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        // Shaped before it is mapped: the window manager reads the shape as it frames the window.
        if (event->type() == QEvent::Show) reshape();
        // A hidden window's resize can wait, since Show reshapes it anyway.
        if (event->type() == QEvent::Resize && window_->isVisible()) later_.start();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QTimer later_;
};

OutlineFollower* followerOf(QWidget* window) {
    return window ? window->findChild<OutlineFollower*>(QStringLiteral("outlineFollower"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

}  // namespace

void followOutline(QWidget* window) {
    // A second call finds the first follower and adds none.
    if (!window || !window->isWindow() || followerOf(window)) return;
    if (!window->testAttribute(Qt::WA_TranslucentBackground)) return;
    if (CustomSheetController::translucentWindowsBlendInEffect()) return;
    new OutlineFollower(window);
}

void reshapeToOutline(QWidget* window) {
    if (OutlineFollower* follower = followerOf(window)) follower->reshape();
}
