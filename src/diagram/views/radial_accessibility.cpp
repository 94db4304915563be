/*
 * Gives Qt an accessibility tree for a chart that is painted rather than built from child widgets.
 * A factory, installed once, answers for a RadialView with a group interface, which asks the view
 * through AccessibleChart for its sectors and adds two painted parts of its own. Children are kept
 * in Qt's accessibility cache and looked up by id, so repeated queries give the same pointers. The
 * view owns the sector registrations, while the group makes its parts on first request and deletes
 * them with itself.
 */
#include "diagram/views/radial_accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <string_view>

#include "localization/ui_accessibility_id.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A painted piece of the chart with no children of its own, whose parent is the view's group.
// No object of its own: an object would take the view's place in Qt's cache.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget* view) : view_(view) {}

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    // windowHandle is null until the top-level widget has a native window, so callers can get null
    // even while the view lives.
    QWindow* window() const override { return view_ && view_->window() ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        // Goes through Qt's cache, and through the factory below on the first query, so that every
        // leaf reports the one group that lists it.
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        // isValid is virtual, so a sector whose element has lost its parent view is also reported
        // invisible, not just one whose view is gone.
        state.invisible = !isValid();
        return state;
    }

protected:
    QPointer<QWidget> view_;
};

// A painted part of the chart that is no sector: the background behind the diagram, the chart.
class PartAccessible : public LeafAccessible {
public:
    enum class Part { background, chart };
    PartAccessible(QWidget* view, AccessibleChart* chart, Part part)
        : LeafAccessible(view), chart_(chart), part_(part) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::UserText) {
            const std::string_view id =
                part_ == Part::background ? UIAccessibilityID::radialBackgroundImage : UIAccessibilityID::radialChartView;
            return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
        }
        // Only the chart takes the view's name; the background answers with an empty one and is
        // told apart by its identifier.
        if (t == QAccessible::Name && part_ == Part::chart && view_) return view_->accessibleName();
        return {};
    }
    QRect rect() const override {
        if (!view_) return {};
        QRect local = view_->rect();
        // The chart is its disc; the background is the whole view behind it.
        if (const auto circle = part_ == Part::chart ? chart_->chartCircle() : std::nullopt) {
            // Turns the circle's y-up position into Qt's y-down one: in a view 400 high, a circle
            // at y 20 with height 300 gets its top at 400 - 20 - 300 = 80. toAlignedRect rounds
            // outwards, so no edge of the disc is cut off.
            local = QRectF(circle->x(), view_->height() - circle->y() - circle->height(), circle->width(), circle->height())
                        .toAlignedRect();
        }
        return QRect(view_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return part_ == Part::chart ? QAccessible::Chart : QAccessible::Graphic; }

private:
    // Lives as long as the view.
    AccessibleChart* chart_;
    Part part_;
};

// The sector elements first, then the chart's background and the chart itself.
class ChartAccessible : public QAccessibleWidget {
public:
    static constexpr int kParts = 2;

    ChartAccessible(QWidget* view, AccessibleChart* chart)
        : QAccessibleWidget(view, QAccessible::Grouping), chart_(chart) {}
    ~ChartAccessible() override {
        // Qt's cache owns the registered parts and would keep them after the group is gone. An id
        // of 0 marks a part nobody asked for. Sector ids are left alone, as the view deletes
        // those.
        for (QAccessible::Id id : partIds_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return sectorCount() + kParts; }
    QAccessibleInterface* child(int index) const override {
        const int sectors = sectorCount();
        if (index < 0) return nullptr;
        // With 5 sectors, index 5 is the background, 6 the chart and 7 gives null. The count is
        // read anew on each call, so the parts' indices shift when the sectors change.
        if (index >= sectors) return index - sectors < kParts ? part(index - sectors) : nullptr;
        const QAccessible::Id id = chart_->accessibilityElementId(index);
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int count = childCount();
        for (int i = 0; i < count; ++i) {
            // Comparing pointers works because child returns the cached interface for an id, not a
            // new object.
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    // A sector before the chart, the chart before its background.
    QAccessibleInterface* childAt(int x, int y) const override {
        // Runs from the last sector to the first, so where the bounding rectangles of two sectors
        // overlap, the later one wins. The test uses rectangles, not the painted shapes.
        for (int i = sectorCount() - 1; i >= 0; --i) {
            QAccessibleInterface* sector = child(i);
            if (sector && sector->rect().contains(x, y)) return sector;
        }
        for (int i = kParts - 1; i >= 0; --i) {
            if (part(i)->rect().contains(x, y)) return part(i);
        }
        return nullptr;
    }

private:
    int sectorCount() const { return chart_->accessibleSectorCount(); }
    QAccessibleInterface* part(int index) const {
        // A reference into the mutable array, so that this const method can store the id it
        // registers and the next call finds it.
        QAccessible::Id& id = partIds_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new PartAccessible(
                widget(), chart_, index == 0 ? PartAccessible::Part::background : PartAccessible::Part::chart));
        return QAccessible::accessibleInterface(id);
    }

    AccessibleChart* chart_;
    mutable std::array<QAccessible::Id, kParts> partIds_{};
};

class SectorAccessible : public LeafAccessible {
public:
    SectorAccessible(QWidget* view, RadialSectorAccessibilityElement element)
        : LeafAccessible(view), element_(std::move(element)) {}

    // The element can lose its parent view while the widget still exists, so both are checked.
    bool isValid() const override { return !view_.isNull() && element_.parentView(); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return fromUtf8(element_.accessibilityLabel());
        case QAccessible::Value: return fromUtf8(element_.accessibilityValue());
        case QAccessible::UserText: return fromUtf8(element_.accessibilityIdentifier());
        default: return {};
        }
    }
    // No mapping happens here: Qt expects screen coordinates, so the element's frame has to be in
    // them already.
    QRect rect() const override { return element_.accessibilityFrame().toAlignedRect(); }
    QAccessible::Role role() const override { return element_.accessibilityRole(); }

private:
    RadialSectorAccessibilityElement element_;
};

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
    // Null tells Qt that this factory has no answer, and it goes on to the others.
    if (className != QLatin1String("RadialView")) return nullptr;
    auto* view = qobject_cast<QWidget*>(object);
    // AccessibleChart is not a QObject, so qobject_cast cannot reach it; dynamic_cast crosses over
    // from the object's other base.
    auto* chart = dynamic_cast<AccessibleChart*>(object);
    return view && chart ? new ChartAccessible(view, chart) : nullptr;
}

}  // namespace

void installRadialAccessibility() {
    // The initialiser of a static local runs once even with several threads calling, so the
    // factory is not installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* makeSectorAccessible(QWidget* view, const RadialSectorAccessibilityElement& element) {
    // The element is copied into the interface, so the caller's may go away; the caller has to
    // register the result for it to get an id.
    return new SectorAccessible(view, element);
}
