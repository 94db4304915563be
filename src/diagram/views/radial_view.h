#pragma once

// The results view: paints the controller's frame, hands it the pointer (y flipped into the
// diagram's coordinates), starts the drags that carry an item out, and presents the chart to
// assistive technologies as the group "Disk space chart" with one element per drawable sector.
//
// - Every press is taken, so none reaches the window's move handling; while a drag of an item
//   runs, the collection shows its drop area (the controller's dragging state).
// - A secondary click opens the controller's context menu for the sector under it.
// - The overlay (AnimView) is a child that covers the view; hover, selection and the pulse
//   live there, so a hover never repaints the chart.
// - The chart is painted into a kept frame, and repaints of the view show that frame until the
//   controller asks for a redraw (setNeedsDisplay) or the size, shadow or look change: the pulse
//   repaints the view beneath it many times a second during a scan, and painting the tree each
//   time would take the main thread from the scan's refreshes.
// - The accessibility elements are built on first request, under the tree's lock, and dropped
//   at each redraw the controller asks for.
// - Main thread only.

#include <QAccessible>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "diagram/diagram_shell.h"
#include "diagram/sector_item.h"
#include "diagram/views/disc_shadow.h"
#include "diagram/views/radial_accessibility.h"

class AnimView;
class PanelController;
class QMimeData;
class QPainter;
class RadialController;

class RadialView : public QWidget, public DiagramViewPort, public AccessibleChart {
    Q_OBJECT

public:
    explicit RadialView(QWidget* parent = nullptr);
    ~RadialView() override;

    // The controller is held weakly; none stops painting and events.
    void setController(RadialController* controller);
    RadialController* controller() const { return controller_; }
    AnimView* animView() const { return animView_; }

    // When false every mouse event is ignored.
    bool enableMouseEvents() const { return enableMouseEvents_; }
    void setEnableMouseEvents(bool enable) { enableMouseEvents_ = enable; }
    bool displayShadow() const { return displayShadow_; }
    void setDisplayShadow(bool display);

    // The widget point in diagram coordinates and back (the same flip both ways).
    QPointF toDiagram(QPointF widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }

    // Built on first request; dropped by invalidateAccessibilityElements().
    const std::vector<RadialSectorAccessibilityElement>& accessibilityElements();
    QAccessible::Id accessibilityElementId(int index) override;
    int accessibleSectorCount() override { return static_cast<int>(accessibilityElements().size()); }
    std::optional<QRectF> chartCircle() const override;
    void invalidateAccessibilityElements() { dropAccessibilityElements(true); }

    // Runs a drag of the payload; tests replace it (QDrag::exec runs a loop of its own).
    using DragRunner = std::function<void(QMimeData* payload, QPointF widgetPoint)>;
    void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

    // ---- DiagramViewPort ----
    QRectF bounds() const override { return QRectF(0, 0, width(), height()); }
    std::optional<QPointF> mouseLocationInView() const override;
    QPointF convertToScreen(QPointF viewPoint) const override;
    bool isHiddenOrHasHiddenAncestor() const override { return !isVisible(); }
    bool isWindowKey() const override { return isActiveWindow(); }
    void setNeedsDisplay() override;
    void updateSelection() override;
    void hideSelection() override;
    void setShowsShadow(bool shows) override { setDisplayShadow(shows); }
    void setScanning(bool scanning) override;
    DiagramHintPanel* panelController() override;
    // The hint panel, held weakly; it attaches to the window the view shows in.
    void setPanelController(PanelController* panel);
    bool startItemDrag(const std::vector<std::string>& entries, QPointF viewPoint, const QIcon& icon) override;
    void startPulse() override;
    void stopPulse() override;
    bool isAnimationViewHidden() const override;
    void setUpdatesSuspended(bool suspended) override;
    // The window takes no mouse or keys while blocked (Qt has no blocking animations).
    void setWindowInputBlocked(bool blocked) override;
    bool isWindowInputBlocked() const { return inputBlocker_ != nullptr; }
    const QObject* windowObject() const override { return window(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tells the controller the window it now shows in.
    void showEvent(QShowEvent* event) override;
    // Opens the controller's context menu for what lies under the click.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class InputBlocker;
    void dropAccessibilityElements(bool announce);
    void paintFrame(QPainter& painter);
    void redrawFrame();

    RadialController* controller_ = nullptr;
    AnimView* animView_ = nullptr;
    PanelController* hintPanel_ = nullptr;
    bool enableMouseEvents_ = true;
    bool displayShadow_ = false;
    DragRunner dragRunner_;
    std::optional<std::vector<RadialSectorAccessibilityElement>> elements_;
    std::vector<QAccessible::Id> elementIds_;
    DiscShadow viewShadow_, rootShadow_;
    QImage frame_;
    bool frameValid_ = false;
    std::unique_ptr<InputBlocker> inputBlocker_;
};
