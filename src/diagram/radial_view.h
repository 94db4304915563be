#pragma once

// The results view: paints the controller's frame and hands it the pointer, y flipped into the
// diagram's coordinates. The hint panel and the selection layer come with their own views.
// Main thread only.

#include <QWidget>

#include <optional>

#include "diagram/diagram_shell.h"

class RadialController;

class RadialView : public QWidget, public DiagramViewPort {
public:
    explicit RadialView(QWidget* parent = nullptr);
    // The controller is held weakly; none stops painting.
    void setController(RadialController* controller) { controller_ = controller; }

    // The widget point in diagram coordinates and back (the same flip both ways).
    QPointF toDiagram(QPointF widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }

    // ---- DiagramViewPort ----
    QRectF bounds() const override { return QRectF(0, 0, width(), height()); }
    std::optional<QPointF> mouseLocationInView() const override;
    QPointF convertToScreen(QPointF viewPoint) const override;
    bool isHiddenOrHasHiddenAncestor() const override { return !isVisible(); }
    bool isWindowKey() const override { return isActiveWindow(); }
    void setNeedsDisplay() override { update(); }
    void updateSelection() override { update(); }
    void hideSelection() override {}
    void setShowsShadow(bool shows) override { showsShadow_ = shows; }
    void setScanning(bool scanning) override { scanning_ = scanning; }
    DiagramHintPanel* panelController() override { return panel_; }
    void setPanelController(DiagramHintPanel* panel) { panel_ = panel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    RadialController* controller_ = nullptr;
    DiagramHintPanel* panel_ = nullptr;
    bool showsShadow_ = false;
    bool scanning_ = false;
};
