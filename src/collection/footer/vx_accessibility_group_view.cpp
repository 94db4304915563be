/*
 * Installs, when the first view is built, a factory that gives these views an accessibility
 * interface of their own.
 */
#include "collection/footer/vx_accessibility_group_view.h"

#include <QAccessibleWidget>

#include <mutex>

namespace {

class GroupInterface : public QAccessibleWidget {
public:
    explicit GroupInterface(VXAccessibilityGroupView* view) : QAccessibleWidget(view) {}
    // The mark is read on each call, so marking a view after its interface was made still takes
    // effect.
    QAccessible::Role role() const override {
        const auto* view = static_cast<const VXAccessibilityGroupView*>(widget());
        return view->isAccessibilityGroup() ? QAccessible::Grouping : QAccessibleWidget::role();
    }
};

QAccessibleInterface* groupFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<VXAccessibilityGroupView*>(object)) return new GroupInterface(view);
    // Null lets Qt try its other factories for the object.
    return nullptr;
}

}  // namespace

VXAccessibilityGroupView::VXAccessibilityGroupView(QWidget* parent) : QWidget(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(groupFactory); });
}
