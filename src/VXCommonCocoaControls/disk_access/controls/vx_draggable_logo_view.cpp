/*
 * Finds a bundle's icon, paints it at an adjustable height and turns a left press into a drag of
 * the bundle's URL. The jumping view feeds that height from an endless animation over the frames
 * of jumpKeyframes(). Changes of window, exposure and visibility all lead to followOcclusion(),
 * which lets the occlusion manager refresh the layer timing and then pauses or resumes the
 * animation to match. The manager and the view share that timing, so it has to be refreshed before
 * its speed is read.
 */
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <filesystem>

#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"

Image bundleIconImage(const platform::Bundle& bundle) {
    if (std::optional<std::string> file = bundle.stringForInfoKey("CFBundleIconFile"); file && !file->empty()) {
        // The name may carry the macOS icon extension; the bundle holds a PNG or SVG of it.
        const std::filesystem::path name(*file);
        // "AppIcon.icns" is looked up as "AppIcon". A name without an extension is passed on
        // unchanged.
        Image image = bundleImage(bundle, name.has_extension() ? name.stem().string() : *file);
        if (!image.isNull()) return image;
    }
    return applicationIconImage();
}

// The result has no owner yet: the caller must hand it to a QDrag, which takes it over, or delete
// it.
QMimeData* bundleDragData(const platform::Bundle& bundle) {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(bundle.bundlePath()))});
    return data;
}

VXDraggableLogoView::VXDraggableLogoView(QWidget* parent)
    : ImageView(parent), bundle_(platform::Bundle::main()),
      dragRunner_([](QDrag& drag, Qt::DropActions offered, Qt::DropAction preferred) {
          return drag.exec(offered, preferred);
      }) {
    setCursor(Qt::OpenHandCursor);
}

void VXDraggableLogoView::setBundle(platform::Bundle bundle) {
    bundle_ = std::move(bundle);
    setImage(bundleIconImage(bundle_));
}

void VXDraggableLogoView::mousePressEvent(QMouseEvent* event) {
    ImageView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) startDrag(event->position().toPoint());
}

void VXDraggableLogoView::startDrag(QPoint hotSpot) {
    // Running the drag spins an event loop in which this view may be destroyed, so a guarded
    // pointer is taken beforehand to find out afterwards.
    QPointer<VXDraggableLogoView> self(this);
    // The drag deletes itself once run; one the runner did not run goes the same way.
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(bundleDragData(bundle_));
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a view of 64 points at ratio 2 gives 128 pixels,
    // and the ratio set on the pixmap brings it back to 64 points.
    QPixmap picture = QPixmap::fromImage(image().render((QSizeF(size()) * ratio).toSize()));
    picture.setDevicePixelRatio(ratio);
    drag->setPixmap(picture);
    // The picture has the view's size, so the press position in the view is also the right spot in
    // the picture, and the icon does not jump under the pointer.
    drag->setHotSpot(hotSpot);
    if (listener_) listener_->draggableLogoViewDidBeginDragging();
    // Only a link: the settings list takes a reference to the application, never a copy.
    dragRunner_(*drag, Qt::LinkAction, Qt::LinkAction);
    if (drag) drag->deleteLater();
    // Has to come before any member is read again, `listener_` included. The listener is then
    // tested anew because it may have been cleared during the drag.
    if (!self) return;
    // The settings may have taken the icon whatever the drag reports, so ask afresh.
    if (VXFullDiskAccessManager::fullAccessGranted() && listener_) listener_->draggableLogoViewDidEndDraggingWithAccessGranted();
}

void VXDraggableLogoView::setIconOffset(double offset) {
    iconOffset_ = offset;
    update();
}

void VXDraggableLogoView::paintEvent(QPaintEvent*) {
    if (image().isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Points upwards: a rise draws the icon higher.
    image().draw(painter, fittedRect(image().size(), QRectF(rect())).translated(0, -iconOffset_));
}

const std::vector<double>& jumpKeyframes() {
    static const std::vector<double> frames = [] {
        std::vector<double> values;
        constexpr std::pair<double, int> kArcs[] = {{1.5, 60}, {0.75, 30}, {0.375, 15}, {0.1666, 7}};
        for (const auto& [step, count] : kArcs) {
            // An arc is back at zero at i = step / 0.025, which is 60, 30 and 15 for the first
            // three; that frame is left to the next arc's start. For 0.1666 the quotient is about
            // 6.66, so the 7 frames end at i = 6, before the height turns negative.
            for (int i = 0; i < count; ++i) values.push_back(step * i - 0.025 * i * i);
        }
        values.insert(values.end(), 60, 0.0);
        return values;
    }();
    return frames;
}

VXJumpingDraggableLogoView::VXJumpingDraggableLogoView(QWidget* parent) : VXDraggableLogoView(parent) {}

VXJumpingDraggableLogoView::~VXJumpingDraggableLogoView() = default;

VXAnimatableViewOcclusionManager& VXJumpingDraggableLogoView::occlusionManager() {
    if (!occlusionManager_) {
        QPointer<VXJumpingDraggableLogoView> self(this);
        // The manager reaches the timing through a guarded pointer and gets null once the view is
        // gone, instead of a dangling address.
        occlusionManager_ = std::make_unique<VXAnimatableViewOcclusionManager>(
            [self]() -> LayerTiming* { return self ? &self->layer_ : nullptr; });
    }
    return *occlusionManager_;
}

void VXJumpingDraggableLogoView::startJumping() {
    if (!jump_) {
        jump_ = new QVariantAnimation(this);
        const std::vector<double>& frames = jumpKeyframes();
        // Dividing by size − 1 puts the first frame at 0 and the last at exactly 1. With 172
        // frames over 1200 ms one step lasts about 7 ms.
        for (std::size_t i = 0; i < frames.size(); ++i) jump_->setKeyValueAt(double(i) / double(frames.size() - 1), frames[i]);
        jump_->setDuration(kJumpDurationMs);
        jump_->setLoopCount(-1);
        connect(jump_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setIconOffset(value.toDouble()); });
    }
    // start() does nothing on an animation that is already running, so without the stop a second
    // call would not begin the bounce again.
    jump_->stop();
    jump_->start();
    isAnimating_ = true;
    // Comes after the start because only a running animation is paused: a view that cannot be seen
    // is frozen at once.
    followOcclusion();
}

bool VXJumpingDraggableLogoView::event(QEvent* event) {
    const bool handled = VXDraggableLogoView::event(event);
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && windowChange_.changed(this)) {
        viewDidMoveToWindow();
    }
    return handled;
}

void VXJumpingDraggableLogoView::viewDidMoveToWindow() {
    // Lets go of the old window before the pointer is overwritten, or its events would go on
    // reaching this view. The pointer is null if that window was destroyed.
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
    }
    QWidget* top = viewWindow(this);
    // A top-level widget has no window handle until its native window exists, which is why event()
    // looks at Show as well as at ParentChange.
    window_ = top ? top->windowHandle() : nullptr;
    if (window_) {
        window_->installEventFilter(this);
        connect(window_, &QWindow::visibilityChanged, this, &VXJumpingDraggableLogoView::followOcclusion);
    }
    occlusionManager().viewDidMoveToWindow(window_);
    followOcclusion();
}

bool VXJumpingDraggableLogoView::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event is passed on to the base class and not swallowed here.
    if (watched == window_ && event->type() == QEvent::Expose) followOcclusion();
    return VXDraggableLogoView::eventFilter(watched, event);
}

void VXJumpingDraggableLogoView::followOcclusion() {
    occlusionManager().updateCurrentState();
    if (!jump_) return;
    if (layer_.speed == 0) {
        if (jump_->state() == QAbstractAnimation::Running) jump_->pause();
    } else if (jump_->state() == QAbstractAnimation::Paused) {
        jump_->resume();
    }
}
