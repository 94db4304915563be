/*
 * Lets assistive technology read and work two custom-painted controls through Qt's accessibility
 * framework. A factory registered with QAccessible picks the adapter that matches the widget's
 * class. The adapter reads the control's own flags each time its state is queried and turns named
 * actions back into calls on the control, so no second copy of the state can drift from what is
 * painted.
 */
#include "VXCocoaPackage/layer_controls/layer_controls_accessible.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

#include "VXCocoaPackage/layer_controls/vx_disclosure_button.h"
#include "VXCocoaPackage/layer_controls/vx_switch.h"

namespace {

class SwitchAccessible : public QAccessibleWidget {
public:
    explicit SwitchAccessible(VXSwitch* control) : QAccessibleWidget(control, QAccessible::Button) {
        // The signal is looked up by this text, so a change to its parameters must be repeated
        // here.
        addControllingSignal(QStringLiteral("triggered(VXSwitch*)"));
    }
    VXSwitch* control() const { return static_cast<VXSwitch*>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = control()->isOn();
        return state;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& name) override {
        // Press and toggle both flip the switch; a disabled switch ignores them.
        if ((name == pressAction() || name == toggleAction()) && control()->isEnabled()) control()->toggle();
    }
};

class DisclosureAccessible : public QAccessibleWidget {
public:
    explicit DisclosureAccessible(VXDisclosureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}
    VXDisclosureButton* button() const { return static_cast<VXDisclosureButton*>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = button()->isExpanded();
        // Expanded and collapsed are separate flags in Qt, so both are set from the one value.
        state.collapsed = !button()->isExpanded();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) button()->accessibilityPerformPress();
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* control = qobject_cast<VXSwitch*>(object)) return new SwitchAccessible(control);
    if (auto* button = qobject_cast<VXDisclosureButton*>(object)) return new DisclosureAccessible(button);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

void installLayerControlsAccessibility() {
    // The initializer of a function static runs on the first call only, however many controls are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}
