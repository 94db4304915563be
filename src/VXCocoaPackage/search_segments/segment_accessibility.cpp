/*
 * Gives Qt's accessibility layer its view of the segmented control. A factory picks the interface
 * by the object's class: one for a segment, one for the container, which finds its children by
 * asking the container for its segments. Both read the live widgets on each query and keep no
 * state of their own.
 */
#include "VXCocoaPackage/search_segments/segment_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <mutex>

#include "VXCocoaPackage/search_segments/segment_view.h"
#include "VXCocoaPackage/search_segments/segmented_container_view.h"

namespace {

class SegmentAccessible : public QAccessibleWidget {
public:
    explicit SegmentAccessible(VXSegmentView* view) : QAccessibleWidget(view, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return segment()->titleLabel()->attributedString().text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = segment()->isActive();
        return state;
    }
    // The title label and hover background are child widgets that the base class would list. These
    // three overrides hide them, so a segment is a leaf.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Takes the same handler as a mouse press, so both ways of selecting stay alike. Other
        // action names are ignored.
        if (action == pressAction()) segment()->accessibilityPerformPress();
    }

private:
    // The cast holds because the factory creates this interface only after qobject_cast has
    // confirmed the class.
    VXSegmentView* segment() const { return static_cast<VXSegmentView*>(widget()); }
};

class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(SegmentedContainerView* view) : QAccessibleWidget(view, QAccessible::PageTabList) {}

    int childCount() const override { return int(container()->segmentViews().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<VXSegmentView*> segments = container()->segmentViews();
        if (index < 0 || index >= int(segments.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(segments[std::size_t(index)]);
    }
    // Uses the same list as child(), so the two agree on the index. A null child or one from
    // elsewhere gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<VXSegmentView*> segments = container()->segmentViews();
        const auto found = std::find(segments.begin(), segments.end(), child->object());
        return found == segments.end() ? -1 : int(found - segments.begin());
    }

private:
    SegmentedContainerView* container() const { return static_cast<SegmentedContainerView*>(widget()); }
};

QAccessibleInterface* segmentAccessibleFactory(const QString&, QObject* object) {
    if (auto* segment = qobject_cast<VXSegmentView*>(object)) return new SegmentAccessible(segment);
    if (auto* container = qobject_cast<SegmentedContainerView*>(object)) return new ContainerAccessible(container);
    // Null tells Qt that this factory does not handle the object, so it goes on looking for
    // another.
    return nullptr;
}

}  // namespace

void installSegmentAccessibility() {
    // Each segment and container constructor calls this, and only the first call installs the
    // factory.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(segmentAccessibleFactory); });
}
