/*
 * Shows the sunburst chart as a widget and joins it to the controller that supplies the tree, the
 * geometry and the pointer's state. Painting runs from paintEvent to paintFrame, which hands a
 * SectorPainter the kept image; frameValid_ tells whether that image still holds. The mouse
 * handlers turn each point into y-up coordinates and pass it on, so what a press, drag or click
 * means is decided in the controller. Accessibility elements and their registered ids sit in two
 * parallel lists that are dropped together.
 */
#include "diagram/views/radial_view.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <memory>

#include "VXCocoaPackage/tables/accessibility_notices.h"
#include "design_tokens/color_catalog.h"
#include "diagram/radial_accessibility_elements.h"
#include "diagram/radial_controller.h"
#include "diagram/views/anim_view.h"
#include "diagram/views/disc_shadow.h"
#include "diagram/views/drill_painter.h"
#include "diagram/views/hint_panel.h"
#include "diagram/views/radial_accessibility.h"
#include "diagram/views/sector_painter.h"
#include "foundation/dragged_items.h"

namespace {

// The view's shadow where the catalogue has no "diagram_shadow_color".
constexpr Color kDiagramShadowFallback({0, 0, 0, 0.35}, {0, 0, 0, 0.6});

// Returns when the drag has ended, since QDrag::exec runs an event loop. The drag takes ownership
// of the payload and Qt disposes of the drag object, so nothing is deleted here.
void runDrag(QWidget* source, QMimeData* payload, const QPixmap& icon) {
    auto* drag = new QDrag(source);
    drag->setMimeData(payload);
    if (!icon.isNull()) {
        drag->setPixmap(icon);
        // A pixmap's width counts device pixels, the hot spot logical ones: 64 pixels at ratio 2
        // give 32 / 2 = 16, the middle of a 32-point icon.
        drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2) / icon.devicePixelRatio());
    }
    // Our views move what they take; other applications get a copy of the text.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

}  // namespace

RadialView::RadialView(QWidget* parent) : QWidget(parent) {
    // Before anything makes Qt build an interface for the view.
    installRadialAccessibility();
    // Without tracking, Qt sends moves only while a button is down, and hovering would point at
    // nothing.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Disk space chart"));
    setObjectName(QStringLiteral("radial.resultsRadial.view"));
    // Tab reaches the chart as it reaches the lists.
    setFocusPolicy(Qt::StrongFocus);
    // Owned through its Qt parent. No layout manages it, so its geometry is set here and again in
    // resizeEvent.
    animView_ = new AnimView(this);
    animView_->setGeometry(rect());
}

// Takes back what would outlive the view: the filter on the application and the registered
// interfaces, which were made with a pointer to this view. No layout change is announced for a
// view that is going away.
RadialView::~RadialView() {
    setWindowInputBlocked(false);
    dropAccessibilityElements(false);
}

// Swallows the mouse and keys of one window while it is installed on the application.
class RadialView::InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window) : window_(window) {}

    // Installed on the application, this is asked about the events of other objects too, and true
    // stops delivery. Objects that are not widgets pass, as do widgets in other top-level windows,
    // dialogs and popups included.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isInput(event->type())) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && window_ && widget->window() == window_;
    }

private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }

    // Becomes null when the window is destroyed; from then on the filter lets everything through.
    QPointer<QWidget> window_;
};

void RadialView::setUpdatesSuspended(bool suspended) { setUpdatesEnabled(!suspended); }

// A switch, not a counter: two calls with true are undone by one false. The blocked window is the
// one the view is in at the time of the call, and moving the view later does not move the block.
void RadialView::setWindowInputBlocked(bool blocked) {
    if (blocked == (inputBlocker_ != nullptr)) return;
    if (blocked) {
        inputBlocker_ = std::make_unique<InputBlocker>(window());
        qApp->installEventFilter(inputBlocker_.get());
    } else {
        qApp->removeEventFilter(inputBlocker_.get());
        inputBlocker_.reset();
    }
}

// The overlay has to follow the same controller, and the elements and the frame were made from the
// previous one, so both are discarded.
void RadialView::setController(RadialController* controller) {
    controller_ = controller;
    animView_->setController(controller);
    invalidateAccessibilityElements();
    redrawFrame();
}

DiagramHintPanel* RadialView::panelController() { return hintPanel_; }

// While the view is hidden the attachment waits for showEvent, which attaches the panel to the
// window the view then has.
void RadialView::setPanelController(PanelController* panel) {
    hintPanel_ = panel;
    if (hintPanel_ && isVisible()) hintPanel_->setWindow2Attach(window());
}

void RadialView::setDisplayShadow(bool display) {
    if (displayShadow_ == display) return;
    displayShadow_ = display;
    redrawFrame();
}

// Reads the cursor as it is now, not the last event, so the point can lie outside bounds().
std::optional<QPointF> RadialView::mouseLocationInView() const {
    if (!window() || !isVisible()) return std::nullopt;
    return toDiagram(mapFromGlobal(QCursor::pos()).toPointF());
}

// The flip is its own inverse: in a view 200 high, y 50 becomes 150 and 150 becomes 50, so
// toDiagram also leads back to widget coordinates.
QPointF RadialView::convertToScreen(QPointF viewPoint) const { return mapToGlobal(toDiagram(viewPoint)); }

void RadialView::setNeedsDisplay() {
    invalidateAccessibilityElements();
    redrawFrame();
}

void RadialView::updateSelection() { animView_->updateSelection(); }
void RadialView::hideSelection() { animView_->HideSel(); }
void RadialView::setScanning(bool scanning) { animView_->showScanningAnimation(scanning); }
void RadialView::startPulse() { animView_->StartAnimation(); }
void RadialView::stopPulse() { animView_->StopAnimation(); }
bool RadialView::isAnimationViewHidden() const { return animView_->isHidden(); }

// An unset elements_ means not built yet, while an empty list is a finished answer and is kept.
// Each element gets an id of 0, meaning not registered. The returned reference holds until the
// next drop.
const std::vector<RadialSectorAccessibilityElement>& RadialView::accessibilityElements() {
    if (!elements_) {
        elements_ = controller_ ? RadialAccessibilityElements(*controller_).build(this)
                                : std::vector<RadialSectorAccessibilityElement>{};
        elementIds_.assign(elements_->size(), 0);
    }
    return *elements_;
}

std::optional<QRectF> RadialView::chartCircle() const {
    if (!controller_) return std::nullopt;
    return controller_->getCircleBoundRect();
}

// Registers an interface on first request and returns the same id until the next drop. The
// elements are fetched first because building them also sizes elementIds_.
QAccessible::Id RadialView::accessibilityElementId(int index) {
    const auto& elements = accessibilityElements();
    if (index < 0 || index >= static_cast<int>(elements.size())) return 0;
    QAccessible::Id& id = elementIds_[static_cast<std::size_t>(index)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(makeSectorAccessible(this, elements[static_cast<std::size_t>(index)]));
    return id;
}

void RadialView::dropAccessibilityElements(bool announce) {
    if (!elements_) return;
    for (QAccessible::Id id : elementIds_) {
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
    elementIds_.clear();
    // Reset before the announcement, so that a client asking for elements in response gets a new
    // list and not deleted ids.
    elements_.reset();
    if (!announce) return;
    postLayoutChanged(this);
}

// Returns false, with no change of dragging state, when the entries cannot be written. Otherwise
// the runner receives ownership of the payload, and true means that a drag ran, not that anything
// accepted it.
bool RadialView::startItemDrag(const std::vector<std::string>& entries, QPointF viewPoint, const QIcon& icon) {
    auto payload = std::make_unique<QMimeData>();
    if (!dragged_items::write(*payload, entries)) return false;
    const QPointF widgetPoint = toDiagram(viewPoint);
    // The collection shows its drop area while the drag runs.
    if (controller_) controller_->pointer().didChangeDraggingState(true);
    if (dragRunner_) dragRunner_(payload.release(), widgetPoint);
    else runDrag(this, payload.release(), icon.pixmap(QSize(32, 32), devicePixelRatioF()));
    // Tested again because the drag runs an event loop, in which the controller may have been
    // replaced.
    if (controller_) controller_->pointer().didChangeDraggingState(false);
    return true;
}

void RadialView::paintEvent(QPaintEvent*) {
    if (!controller_) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The image is sized in device pixels: a 300 × 200 view at ratio 2 needs 600 × 400. Moving to
    // a screen with another ratio therefore replaces it even though the view's size stays the
    // same.
    if (frame_.isNull() || frame_.size() != pixels || frame_.devicePixelRatio() != ratio) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(ratio);
        frameValid_ = false;
        controller_->invalidateSectorLayout();
    }
    if (!frameValid_) {
        frame_.fill(Qt::transparent);
        QPainter painter(&frame_);
        paintFrame(painter);
        frameValid_ = true;
    }
    QPainter(this).drawImage(QPointF(0, 0), frame_);
}

// The view's shadow goes first, to lie beneath the sectors. It is painted with y down, hence the
// centre flipped by hand; SectorPainter does its own flip.
void RadialView::paintFrame(QPainter& painter) {
    if (displayShadow_ && controller_->rootItem()) {
        const auto named = ColorCatalog::of(platform::Bundle::main())->colorNamed("diagram_shadow_color");
        const QRectF circle = controller_->getCircleBoundRect();
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt's y grows downwards: the shadow falls 2.42 points down.
        viewShadow_.paint(painter, QPointF(circle.center().x(), height() - circle.center().y()), circle.width() / 2,
                          named.value_or(kDiagramShadowFallback).qColor(), 14.5, QPointF(0, 2.42));
    }
    SectorPainter sectors(*controller_, painter, height());
    // The painter lasts for one frame, so the root's shadow object is kept in the view and lent to
    // it.
    sectors.setRootShadow(&rootShadow_);
    if (controller_->animations().isDrillAnimating()) DrillPainter(*controller_, painter, height(), sectors).drawDrillAnimation(bounds());
    else sectors.DrawRadialSructure(bounds());
}

// Only schedules a paint: several calls before the next one cost a single new frame.
void RadialView::redrawFrame() {
    frameValid_ = false;
    update();
}

void RadialView::changeEvent(QEvent* event) {
    // A new look changes the colours the frame was painted with; the frame painted anew shows
    // the tree as it is now, so its sectors are laid out anew too.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        frameValid_ = false;
        if (controller_) controller_->invalidateSectorLayout();
    }
    // The base class schedules the repaint for both kinds of change, so there is no update() here.
    QWidget::changeEvent(event);
}

void RadialView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (hintPanel_) hintPanel_->setWindow2Attach(window());
    if (controller_) controller_->diagramViewDidAppear(window());
}

void RadialView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    frameValid_ = false;
    animView_->setGeometry(rect());
    if (controller_) controller_->viewFrameChanged();
}

// A move with the left button held goes to the drag handling, any other to the hover handling.
void RadialView::mouseMoveEvent(QMouseEvent* event) {
    if (controller_ && enableMouseEvents_) {
        const QPointF point = toDiagram(event->position());
        if (event->buttons() & Qt::LeftButton) controller_->pointer().LMouseDragged(point);
        else controller_->operateMouseMoveFromRadialView(point);
    }
    QWidget::mouseMoveEvent(event);
}

void RadialView::mousePressEvent(QMouseEvent* event) {
    if (controller_ && enableMouseEvents_ && event->button() == Qt::LeftButton) {
        controller_->hidePanel();
        controller_->pointer().LMouseDown(toDiagram(event->position()));
    }
    // Taken whatever the button: a press on the diagram never reaches the window's move handling.
    event->accept();
}

void RadialView::mouseReleaseEvent(QMouseEvent* event) {
    if (controller_ && enableMouseEvents_ && event->button() == Qt::LeftButton) {
        const QPointF point = toDiagram(event->position());
        QRectF dirty;
        // The sector under the pointer is looked up again only after LMouseClick returns true, and
        // the selection is refreshed only if that lookup returns true as well.
        if (controller_->pointer().LMouseClick(point, event->modifiers()) && controller_->OperateMouseMoveByPoint(point, &dirty))
            updateSelection();
    }
    event->accept();
}

void RadialView::contextMenuEvent(QContextMenuEvent* event) {
    if (!controller_ || !enableMouseEvents_) return QWidget::contextMenuEvent(event);
    // No move need have come before the click (a touch pad's tap, the menu key).
    controller_->operateMouseMoveFromRadialView(toDiagram(event->pos()));
    controller_->hidePanel();
    controller_->menuController().popup(event->globalPos());
    event->accept();
}

void RadialView::leaveEvent(QEvent* event) {
    if (controller_) controller_->mouseExited();
    QWidget::leaveEvent(event);
}
