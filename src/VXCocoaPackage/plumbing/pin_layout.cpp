/*
 * Turns pins into widget geometry. The helpers at the end build constraint records,
 * activateConstraints finds the container for each and passes it to that container's PinLayout,
 * and apply checks it, brings it into child-to-container form and stores it. Nothing moves at that
 * point: apply invalidates the layout, and Qt later calls setGeometry, which works out each
 * child's rectangle from the stored pins. Helpers that need a sensible frame sooner set one
 * themselves before they pin.
 */
#include "VXCocoaPackage/plumbing/pin_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

bool isHorizontal(LayoutAttribute a) {
    return a == LayoutAttribute::left || a == LayoutAttribute::right || a == LayoutAttribute::leading ||
           a == LayoutAttribute::trailing || a == LayoutAttribute::width;
}

// Leading and trailing are left and right here.
LayoutAttribute normalized(LayoutAttribute a) {
    // Pins are compared and solved in this form, so a leading pin and a left pin are the same pin.
    if (a == LayoutAttribute::leading) return LayoutAttribute::left;
    if (a == LayoutAttribute::trailing) return LayoutAttribute::right;
    return a;
}

// The attribute's value for the container itself, in its own coordinates.
double containerValue(LayoutAttribute a, const QRect& rect) {
    // The container's origin is 0, so left and top fall to the default, while right equals the
    // width and bottom the height.
    switch (normalized(a)) {
    case LayoutAttribute::right: return rect.width();
    case LayoutAttribute::bottom: return rect.height();
    case LayoutAttribute::width: return rect.width();
    case LayoutAttribute::height: return rect.height();
    default: return 0;
    }
}

// The pins of one child on one axis, measured from the container's origin; an empty value means
// not pinned.
struct Span {
    std::optional<double> start, end, length;
};

// One axis: start and length from the pins, the current values where nothing is pinned.
std::pair<double, double> solve(const Span& s, double currentStart, double currentLength) {
    double start = currentStart, length = currentLength;
    // Two edges decide the length, and a pinned length is then ignored: start 8, end 92 and length
    // 50 give 8 and 84.
    if (s.start && s.end) {
        start = *s.start;
        length = *s.end - *s.start;
    } else if (s.start) {
        start = *s.start;
        if (s.length) length = *s.length;
    } else if (s.end) {
        if (s.length) length = *s.length;
        // With the end alone pinned the child keeps its length and moves: end 92 and a current
        // length of 30 put the start at 62.
        start = *s.end - length;
    } else if (s.length) {
        length = *s.length;
    }
    // Edges that cross give length 0 and leave the start where it is: start 60 and end 40 give 60
    // and 0.
    return {start, std::max(0.0, length)};
}

// Qt hides a widget that changes parents; the child shows with its container, as a subview would.
void adopt(QWidget* container, QWidget* child) {
    // A child already in this container is left as it is, so one hidden on purpose stays hidden.
    if (child->parentWidget() == container) return;
    child->setParent(container);
    child->show();
}

void warnRefused(const LayoutConstraint& c, const char* why) {
    qWarning("PinLayout: constraint on attribute %d refused: %s", int(c.attribute), why);
}

}  // namespace

LayoutConstraint equalConstraint(QWidget* item, LayoutAttribute attribute, QWidget* other, double constant) {
    return LayoutConstraint{item, attribute, other, attribute, 1, constant};
}

// The multiplier is not used: without a second item, childGeometry takes the constant alone.
LayoutConstraint fixedConstraint(QWidget* item, LayoutAttribute attribute, double constant) {
    return LayoutConstraint{item, attribute, nullptr, std::nullopt, 0, constant};
}

PinLayout::PinLayout(QWidget* container) : QLayout(container) { setContentsMargins(0, 0, 0, 0); }

// The layout owns its items, but the widgets in them belong to the container and stay.
PinLayout::~PinLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

// Checks come before any change, so a refused constraint leaves earlier pins and the item list
// untouched.
bool PinLayout::apply(const LayoutConstraint& given) {
    LayoutConstraint c = given;
    QWidget* box = container();
    if (!c.item || !box) return false;
    if (c.item == box && c.toItem && c.toItem->parentWidget() == box) {
        // container.a = child.a + k is child.a = container.a − k.
        if (c.multiplier != 1 || c.toAttribute != c.attribute) {
            warnRefused(c, "the container is the first item of an unequal constraint");
            return false;
        }
        // container.left = child.left + 8 becomes child.left = container.left − 8.
        c = LayoutConstraint{c.toItem, c.attribute, box, c.attribute, 1, -c.constant};
    }
    if (c.item->parentWidget() != box) {
        warnRefused(c, "the item is not a child of the container");
        return false;
    }
    if (!c.toItem) {
        if (c.attribute != LayoutAttribute::width && c.attribute != LayoutAttribute::height) {
            warnRefused(c, "only widths and heights can be fixed");
            return false;
        }
    } else if (c.toItem != box || !c.toAttribute || isHorizontal(*c.toAttribute) != isHorizontal(c.attribute)) {
        warnRefused(c, "only a child and its container, on one axis, can be pinned");
        return false;
    }
    // The child's first pin enters it as a layout item; entering it again with later pins would
    // list it twice.
    const bool known = std::any_of(items_.begin(), items_.end(), [&](QLayoutItem* i) { return i->widget() == c.item; });
    if (!known) addWidget(c.item);
    // Keeps at most one pin per child and attribute, so the order in which pins are stored doesn't
    // affect the result.
    std::erase_if(constraints_, [&](const LayoutConstraint& old) {
        return old.item == c.item && normalized(old.attribute) == normalized(c.attribute);
    });
    constraints_.push_back(c);
    // Posts a layout request; the child is placed when Qt handles it, not during this call.
    invalidate();
    return true;
}

// In a container 100 wide at x 0, left 8 and right −8 give start 8 and end 100 − 8 = 92, so the
// child is 84 wide at x 8.
QRect PinLayout::childGeometry(const QWidget* child, const QRect& rect) const {
    Span h, v;
    for (const LayoutConstraint& c : constraints_) {
        if (c.item != child) continue;
        const double value = c.toItem ? c.multiplier * containerValue(*c.toAttribute, rect) + c.constant : c.constant;
        switch (normalized(c.attribute)) {
        case LayoutAttribute::left: h.start = value; break;
        case LayoutAttribute::right: h.end = value; break;
        case LayoutAttribute::width: h.length = value; break;
        case LayoutAttribute::top: v.start = value; break;
        case LayoutAttribute::bottom: v.end = value; break;
        case LayoutAttribute::height: v.length = value; break;
        default: break;
        }
    }
    const QRect current = child->geometry();
    // The child's geometry includes the offset of `rect`, while pins count from the container's
    // own origin. The offset is taken off here and added back below.
    const auto [x, width] = solve(h, current.x() - rect.x(), current.width());
    const auto [y, height] = solve(v, current.y() - rect.y(), current.height());
    return QRect(int(std::lround(rect.x() + x)), int(std::lround(rect.y() + y)), int(std::lround(width)),
                 int(std::lround(height)));
}

void PinLayout::addItem(QLayoutItem* item) { items_.append(item); }

// Qt walks a layout until it gets null, so an index past the end must give null.
QLayoutItem* PinLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index) : nullptr; }

QLayoutItem* PinLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    // Pins hold plain widget pointers, so they go with the item. Qt also comes this way when a
    // child is deleted or leaves the container. The caller owns the returned item.
    if (QWidget* w = item->widget()) std::erase_if(constraints_, [w](const LayoutConstraint& c) { return c.item == w; });
    return item;
}

int PinLayout::count() const { return int(items_.size()); }

void PinLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (QLayoutItem* item : items_) {
        // Overwrites whatever geometry the child was given directly, on the axes where pins decide
        // it.
        if (QWidget* w = item->widget()) w->setGeometry(childGeometry(w, rect));
    }
}

QSize PinLayout::sizeHint() const {
    // The least container that holds each child at its size hint (or fixed size) between the
    // edges pinned to the container's own edges.
    QSize need(0, 0);
    for (QLayoutItem* item : items_) {
        QWidget* w = item->widget();
        if (!w) continue;
        double left = 0, right = 0, top = 0, bottom = 0;
        // A widget without a size hint reports −1 by −1, which would make the sum too small.
        QSize size = w->sizeHint().expandedTo(QSize(0, 0));
        for (const LayoutConstraint& c : constraints_) {
            if (c.item != w) continue;
            const auto a = normalized(c.attribute);
            // apply lets in no fixed pin but a width or a height, so whatever is not a width is a
            // height.
            if (!c.toItem) {
                (a == LayoutAttribute::width ? size.rwidth() : size.rheight()) = int(c.constant);
                continue;
            }
            // Pins that scale, or tie to a different attribute, are no fixed margin and are left
            // out of the sum.
            if (c.multiplier != 1 || normalized(*c.toAttribute) != a) continue;
            if (a == LayoutAttribute::left) left = c.constant;
            // Right and bottom constants are negative inside the container, so the sign is turned
            // to get a margin: left 8, a hint of 50 and right −8 need 66.
            if (a == LayoutAttribute::right) right = -c.constant;
            if (a == LayoutAttribute::top) top = c.constant;
            if (a == LayoutAttribute::bottom) bottom = -c.constant;
        }
        need = need.expandedTo(QSize(int(std::ceil(left + size.width() + right)), int(std::ceil(top + size.height() + bottom))));
    }
    return need;
}

// No minimum from the children, so the container may be made smaller than its size hint.
QSize PinLayout::minimumSize() const { return QSize(0, 0); }

// Refusals are handled one by one: a refused constraint turns the result false and the loop goes
// on with the next.
bool activateConstraints(const std::vector<LayoutConstraint>& constraints) {
    bool all = true;
    for (const LayoutConstraint& c : constraints) {
        // The container is whichever of the two items holds the other; a fixed one's is the item's parent.
        QWidget* box = nullptr;
        if (c.item && c.toItem && c.toItem == c.item->parentWidget()) box = c.toItem;
        else if (c.item && c.toItem && c.item == c.toItem->parentWidget()) box = c.item;
        else if (c.item && !c.toItem) box = c.item->parentWidget();
        if (!box) {
            qWarning("PinLayout: a constraint between views that are not child and container is refused");
            all = false;
            continue;
        }
        auto* layout = qobject_cast<PinLayout*>(box->layout());
        // A widget has one layout at most, so pins can't be added beside a layout of another kind.
        if (!layout && box->layout()) {
            qWarning("PinLayout: the container already has another layout; constraint refused");
            all = false;
            continue;
        }
        // Constructed with the container as parent, the layout installs itself there and is owned
        // by it.
        if (!layout) layout = new PinLayout(box);
        // apply stands first so that it still runs after an earlier refusal; the other way round,
        // && would skip it.
        all = layout->apply(c) && all;
    }
    return all;
}

void addToContainer(QWidget* view, QWidget* container) {
    if (!view || !container) return;
    // Set before adopt shows the view, since the pins take hold at the next layout pass.
    view->setGeometry(container->rect());
    adopt(container, view);
    activateConstraints({equalConstraint(view, LayoutAttribute::height, container),
                         equalConstraint(view, LayoutAttribute::width, container),
                         equalConstraint(view, LayoutAttribute::left, container),
                         equalConstraint(view, LayoutAttribute::top, container)});
}

// Either widget may be the container, as activateConstraints finds out which one holds the other.
void pinEqualAttributes(QWidget* view, QWidget* other, std::initializer_list<LayoutAttribute> attributes) {
    std::vector<LayoutConstraint> constraints;
    for (LayoutAttribute a : attributes) constraints.push_back(equalConstraint(view, a, other));
    if (!constraints.empty()) activateConstraints(constraints);
}

void addPinnedSubview(QWidget* container, QWidget* subview) {
    if (!container || !subview) return;
    adopt(container, subview);
    // The container is the first item here, so apply turns each constraint round before storing
    // it. No frame is set beforehand: the subview gets its place at the next layout pass.
    activateConstraints({equalConstraint(container, LayoutAttribute::leading, subview),
                         equalConstraint(container, LayoutAttribute::top, subview),
                         equalConstraint(container, LayoutAttribute::width, subview),
                         equalConstraint(container, LayoutAttribute::height, subview)});
}

// `place` must be callable whenever both a view and a container are given. The slot is a weak
// pointer, so a view deleted elsewhere counts as an empty slot and is not retired.
bool replaceSlotView(QPointer<QWidget>& installed, QWidget* view, QWidget* container,
                     const std::function<void(QWidget* view, QWidget* container)>& place,
                     const std::function<void(QWidget* old)>& retire) {
    if (installed.data() == view) return false;
    if (installed) {
        // The old view leaves its parent before `retire` sees it. Without a `retire` it is left
        // with no parent to delete it, so its owner has to.
        installed->setParent(nullptr);
        if (retire) retire(installed.data());
    }
    installed = view;
    if (!view || !container) return false;
    place(view, container);
    // Stacking order is among siblings, so this has to follow `place`, which gives the view its
    // parent.
    view->lower();
    return true;
}

void placeAtContainerBounds(QWidget* view, QWidget* container) {
    view->setParent(container);
    view->setGeometry(container->rect());
    // setParent hides the widget, so it has to be shown again, here once its frame is set.
    view->show();
}

// Deferred deletion lets a view be replaced from within one of its own handlers.
void retireLater(QWidget* old) { old->deleteLater(); }

void addSubviewWithInsets(QWidget* container, QWidget* subview, std::optional<EdgeInsets> insets) {
    if (!container || !subview) return;
    // The values go in as constants with their signs: in a container 100 wide, left 8 and right −8
    // put the edges at 8 and 92.
    const EdgeInsets e = insets.value_or(EdgeInsets{});
    subview->setGeometry(container->rect());
    adopt(container, subview);
    activateConstraints({equalConstraint(subview, LayoutAttribute::leading, container, e.left),
                         equalConstraint(subview, LayoutAttribute::trailing, container, e.right),
                         equalConstraint(subview, LayoutAttribute::top, container, e.top),
                         equalConstraint(subview, LayoutAttribute::bottom, container, e.bottom)});
}
