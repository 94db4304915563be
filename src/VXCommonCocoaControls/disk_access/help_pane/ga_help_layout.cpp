/*
 * Computes where the miniature's parts and the three places lie for a given pane size, and keeps
 * the places and their shadows in step with it. The GAPaneMetrics rectangles build on one another,
 * and gaContainerFrames derives the places from them. In a layout pass layoutSubviews sets the
 * containers' geometry, lowered where an active constraint asks for it; viewDidLayout then reads
 * that geometry to build the shadows, which the paint callback draws. set() supplies the views and
 * the mode, then runs such a pass.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/ga_help_layout.h"

#include <QPainter>

#include <algorithm>

#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"

QRectF GAPaneMetrics::tabRow(QSizeF size) {
    // Four tabs of 46 plus 7 at either end give 198, so a pane 400 wide has its row from x = 101
    // to 299.
    const double width = tabWidth * tabCount + 14;
    return {(size.width() - width) / 2, tabRowTop, width, tabHeight + 2};
}

QRectF GAPaneMetrics::tabStack(QSizeF size) {
    const QRectF row = tabRow(size);
    return {row.x() + 7, row.y() + 1, tabWidth * tabCount, tabHeight};
}

QRectF GAPaneMetrics::contentBox(QSizeF size) {
    // The top edge is y = 16, the middle of the tab stack (9 + 14 / 2), so the tabs straddle the
    // box's border. The bottom edge is 40 above the pane's bottom, which leaves room for the lock
    // below it.
    return {12, tabRowTop + tabHeight / 2 + 1, size.width() - 24, size.height() - 56};
}

QRectF GAPaneMetrics::sectionsList(QSizeF size) {
    const QRectF box = contentBox(size);
    return {box.x() + 12, box.y() + 16, 120, 9 * 21};
}

QRectF GAPaneMetrics::rightPanel(QSizeF size) {
    const QRectF list = sectionsList(size);
    const QRectF box = contentBox(size);
    // QRectF::right() is x + width, so the gap to the list is exactly 8. In a pane 400 wide the
    // list ends at 144 and the panel runs from 152 to 376; the width is the pane's width less 176.
    return {list.right() + 8, list.y(), box.right() - 12 - (list.right() + 8), list.height()};
}

QRectF GAPaneMetrics::lock(QSizeF size) { return {26, size.height() - 32, 16, 20}; }

QRectF GAPaneMetrics::lockDescription(QSizeF size) {
    const QRectF padlock = lock(size);
    return {padlock.right() + 6, padlock.center().y() - 5, 200, 10};
}

std::array<QRectF, 3> gaContainerFrames(QSizeF size) {
    // The first glass (74 wide, 14 in from the right, 2 down) centred on the last tab; the layout
    // pulls it down so that its badge stays inside.
    const QRectF stack = GAPaneMetrics::tabStack(size);
    const QPointF tab(stack.right() - GAPaneMetrics::tabWidth / 2, stack.center().y());
    // The glass's centre is 49 from the place's left edge (100 - 14 - 37) and 39 from its top. In
    // a pane 400 wide the last tab's centre is (269, 16), so the place starts at (220, -23), above
    // the pane's top edge.
    const QRectF first(tab.x() - (100 - 14 - 37), tab.y() - (2 + 37), 100, 86);
    const QRectF panel = GAPaneMetrics::rightPanel(size);
    const QRectF second(panel.right() - 172 - 12, panel.y() + 36, 172, 172);
    // The lock lies in the lower left quarter of the third glass.
    const QRectF third(8, size.height() - 128, 120, 120);
    return {first, second, third};
}

QPainterPath GAShadowLayer::path() const {
    // y up inside the layer, flipped into the view.
    const QRectF flipped(frame.x() + shadowRect.x(), frame.y() + frame.height() - shadowRect.y() - shadowRect.height(),
                         shadowRect.width(), shadowRect.height());
    QPainterPath path;
    path.addRoundedRect(flipped, cornerRadius, cornerRadius);
    return path;
}

GAShadowLayer gaShadowLayer(int kind, const QRectF& frame, const QRectF& bounds, GrantAccessHelpViewType type) {
    double width = bounds.width();
    double height = bounds.height();
    QPointF offset(0, -5);
    switch (kind) {
    case 0:
        width *= 0.5;
        height /= 2;
        offset = QPointF(10, -10);
        break;
    case 1:
        width /= 1.6;
        height /= 1.6;
        offset = QPointF(50, 50);
        break;
    default: break;
    }
    // Shrinks the sides before the radius is taken from them, so the corner keeps its proportion.
    // Kind 0 in bounds of 100 × 86 gives 50 × 43 with a radius of about 3.6; granted makes it
    // about 43.5 × 37.4 with a radius of about 3.1.
    if (type == GrantAccessHelpViewType::granted) {
        width /= 1.15;
        height /= 1.15;
    }
    // For kinds other than 0 half the smaller side turns a square into a circle.
    const double radius = std::min(width, height) / (kind == 0 ? 12 : 2);
    return GAShadowLayer{frame, QRectF(bounds.x(), bounds.y(), width, height), radius, GAStyles::helpShadowColor(), 1.0, 32,
                         offset};
}

GAMinimumTopConstraint::GAMinimumTopConstraint(QWidget* item, QWidget* toItem, double constant)
    : item_(item), toItem_(toItem), constant_(constant) {}

bool GAMinimumTopConstraint::activate() {
    // The search starts at the item's parent, so the item must already be inside the layer's view
    // tree. When nothing is found, or the item is gone, ownership stays with the caller.
    for (QWidget* view = item_ ? item_->parentWidget() : nullptr; view; view = view->parentWidget()) {
        if (auto* layer = qobject_cast<GAHelpLayoutView*>(view)) {
            // layoutSubviews finds constraints among the root's direct children and skips inactive
            // ones, so both the parent and the flag have to be set before the layout runs.
            setParent(layer);
            isActive_ = true;
            layer->layoutNow();
            return true;
        }
    }
    return false;
}

QWidget* GAHelpLayoutViewController::makeView() {
    auto* root = new GAHelpLayoutView;
    for (auto& container : containers_) container = new QWidget(root);
    root->layoutSubviews = [this, root](QSize size) { layoutSubviews(root, size); };
    root->paintBelow = [this, root](QPainter& painter) {
        const QRectF area(root->rect());
        for (const GAShadowLayer& shadow : paintedShadows()) {
            QColor color = shadow.shadowColor.qColor();
            color.setAlphaF(float(color.alphaF() * shadow.shadowOpacity));
            QPainterPath everywhere;
            // The clip covers the whole view, so the shadow is also painted behind the place
            // itself and not just around it.
            everywhere.addRect(area);
            paintShadow(painter, shadow.path(), everywhere, area, color, shadow.shadowRadius,
                        QPointF(shadow.shadowOffset.x(), -shadow.shadowOffset.y()));
        }
    };
    reportLayout(root);
    return root;
}

void GAHelpLayoutViewController::layoutSubviews(QWidget* root, QSize size) {
    const std::array<QRectF, 3> frames = gaContainerFrames(QSizeF(size));
    for (std::size_t i = 0; i < containers_.size(); ++i) {
        QWidget* place = containers_[i];
        // Skips an outlet that was disconnected or points to a view outside this root, since the
        // frames are in the root's coordinates.
        if (!place || place->parentWidget() != root) continue;
        QRect frame = frames[i].toRect();
        for (auto* constraint : root->findChildren<GAMinimumTopConstraint*>(Qt::FindDirectChildrenOnly)) {
            QWidget* item = constraint->item();
            QWidget* top = constraint->toItem();
            if (!constraint->isActive() || !item || !top || (item != place && !place->isAncestorOf(item))) continue;
            // The limit is in the root's coordinates: an ancestor's top edge is mapped into the
            // root, and the root itself gives 0. The constant loses its fraction.
            const int limit = (top == root || top->isAncestorOf(root) ? root->mapFrom(top, QPoint()).y() : 0) +
                              int(constraint->constant());
            // The item's offset inside its place does not change when the place moves, so it can
            // be added to the frame that is still being worked out.
            const int itemTop = frame.top() + (item == place ? 0 : item->mapTo(place, QPoint()).y());
            // Only moves down and keeps the size. With the frame's top at -23, an item 5 below it
            // and a limit of 0, the place moves by 18 to -5. A later constraint sees the moved
            // frame, so the strictest one decides.
            if (itemTop < limit) frame.translate(0, limit - itemTop);
        }
        place->setGeometry(frame);
    }
}

void GAHelpLayoutViewController::set(QWidget* firstView, QWidget* secondView, QWidget* thirdView,
                                     GrantAccessHelpViewType viewType) {
    // makeView fills the containers; with one of them missing, the mode and the views stay as they
    // were.
    if (!containers_[0] || !containers_[1] || !containers_[2]) return;
    // Has to be stored before the layout below, because makeShadowLayer reads it.
    viewType_ = viewType;
    views_ = {};
    const std::array<QWidget*, 3> given{firstView, secondView, thirdView};
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i]) continue;
        views_[i] = given[i];
        addToContainer(given[i], containers_[i]);
    }
    // The next layout pass casts the new shadows; run it now.
    if (auto* root = qobject_cast<GALayoutView*>(view())) root->layoutNow();
}

void GAHelpLayoutViewController::setShadow(int index, std::optional<GAShadowLayer> layer) {
    // The index is not checked and must be 0 to 2. update() only schedules a repaint, so setting
    // several shadows in one layout pass does not paint in between.
    shadows_[std::size_t(index)] = std::move(layer);
    if (isViewLoaded() && view()) view()->update();
}

std::vector<GAShadowLayer> GAHelpLayoutViewController::paintedShadows() const {
    std::vector<GAShadowLayer> out;
    for (const auto& shadow : shadows_) {
        if (shadow) out.push_back(*shadow);
    }
    return out;
}

GAShadowLayer GAHelpLayoutViewController::makeShadowLayer(QWidget* container, int kind) const {
    // geometry() is in the parent's coordinates, so the container has to be a direct child of the
    // layout view for the shadow to fall in the right spot; rect() gives the same size from the
    // origin.
    return gaShadowLayer(kind, QRectF(container->geometry()), QRectF(container->rect()), viewType_);
}

void GAHelpLayoutViewController::viewDidLayout() {
    if (!containers_[0] || !containers_[1] || !containers_[2]) return;
    // The kind is the step the place holds, less one: the second place holds step 3.
    constexpr int kKinds[] = {0, 2, 1};
    for (std::size_t i = 0; i < views_.size(); ++i) {
        // Uses the geometry just laid out, including any shift by a constraint. In the step mode
        // the third place, 120 square, gets kind 1: a circle of 75 from the bottom left, moved 50
        // right and 50 up, so it spans 50 to 125 and shows past the upper right.
        if (views_[i]) setShadow(int(i), makeShadowLayer(containers_[i], kKinds[i]));
    }
}
