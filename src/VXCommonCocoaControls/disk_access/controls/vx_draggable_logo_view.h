#pragma once

// The application icon that the permission dialogs ask the user to drag into the settings'
// access list.
//
// - VXDraggableLogoView shows the icon of `bundle` (the main bundle at first): the image its
//   "CFBundleIconFile" names, else the running application's own icon (application_icon.h).
// - A press starts a drag that carries the bundle's file URL and nothing else, offering the link
//   action only. The listener hears the start, and the end only when full disk access is granted
//   once the drag is over (a drop and a cancelled drag alike): the dialogs then move on.
// - VXJumpingDraggableLogoView bounces the icon (jumpKeyframes(), 1.2 s, for ever) and freezes
//   the bounce where it stands while its window cannot be seen, through the occlusion manager.
// - The listener is not owned and must outlive the view or be cleared first. Main thread only.

#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <vector>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/occlusion_manager.h"
#include "platform/bundle.h"

class QDrag;
class QMimeData;

class VXDraggableLogoViewListener {
public:
    virtual ~VXDraggableLogoViewListener() = default;
    virtual void draggableLogoViewDidBeginDragging() = 0;
    virtual void draggableLogoViewDidEndDraggingWithAccessGranted() = 0;
};

// The icon `bundle` names, else the application's own icon (null when there is none either).
Image bundleIconImage(const platform::Bundle& bundle);
// What a drag of `bundle` carries: its file URL alone.
QMimeData* bundleDragData(const platform::Bundle& bundle);

class VXDraggableLogoView : public ImageView {
    Q_OBJECT

public:
    // Runs a built drag with the actions it offers to its end and answers the action taken
    // (QDrag::exec runs a loop of its own; tests replace it).
    using DragRunner = std::function<Qt::DropAction(QDrag&, Qt::DropActions offered, Qt::DropAction preferred)>;

    explicit VXDraggableLogoView(QWidget* parent = nullptr);

    VXDraggableLogoViewListener* listener() const { return listener_; }
    void setListener(VXDraggableLogoViewListener* listener) { listener_ = listener; }
    const platform::Bundle& bundle() const { return bundle_; }
    // Stores the bundle and shows its icon.
    void setBundle(platform::Bundle bundle);
    void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

    // The vertical offset the icon is drawn at, in points upwards.
    double iconOffset() const { return iconOffset_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void setIconOffset(double offset);

private:
    void startDrag(QPoint hotSpot);

    VXDraggableLogoViewListener* listener_ = nullptr;
    platform::Bundle bundle_;
    DragRunner dragRunner_;
    double iconOffset_ = 0;
};

// The heights of one bounce, evenly spaced in time: four arcs v·i − 0.025·i² (i < n) for
// (v, n) = (1.5, 60), (0.75, 30), (0.375, 15), (0.1666, 7), then 60 frames at rest.
const std::vector<double>& jumpKeyframes();
inline constexpr int kJumpDurationMs = 1200;

class VXJumpingDraggableLogoView : public VXDraggableLogoView {
    Q_OBJECT

public:
    explicit VXJumpingDraggableLogoView(QWidget* parent = nullptr);
    ~VXJumpingDraggableLogoView() override;

    // Made on first use, over this view's layer timing.
    VXAnimatableViewOcclusionManager& occlusionManager();
    bool isAnimating() const { return isAnimating_; }
    void setAnimating(bool animating) { isAnimating_ = animating; }
    // Starts the bounce from its beginning, replacing a running one; callers look at isAnimating.
    void startJumping();

    // The bounce (none before the first start).
    QVariantAnimation* jumpAnimation() const { return jump_; }
    const LayerTiming& layerTiming() const { return layer_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidMoveToWindow();
    // Asks the manager, then follows the layer: frozen pauses the bounce, running resumes it.
    void followOcclusion();

    std::unique_ptr<VXAnimatableViewOcclusionManager> occlusionManager_;
    bool isAnimating_ = false;
    LayerTiming layer_;
    QVariantAnimation* jump_ = nullptr;
    QPointer<QWindow> window_;
    WindowChangeTracker windowChange_;
};
