/*
 * Gives the bar and its items their accessibility interfaces and lets an item be pressed without
 * the mouse. Either view's constructor installs the factory that answers an item as a page tab and
 * the bar as a tool bar. Key presses and assistive presses meet in accessibilityPerformPress,
 * which only asks the delegate; the selected state comes back through setAccessibilitySelected,
 * and ItemAccessible reports it.
 */
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_views.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <mutex>

#include "VXCocoaPackage/plumbing/press_keys.h"
#include "VXCocoaPackage/tables/accessibility_children.h"

namespace {

QRect frameOnScreen(const QWidget* view) {
    // The empty rectangle means no place on screen: the view is hidden, sits in a hidden parent,
    // or is a window itself.
    if (view->isWindow() || !view->isVisible()) return {};
    return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
}

class ItemAccessible : public QAccessibleWidget {
public:
    explicit ItemAccessible(SignedIconsToolBarItemView* view) : QAccessibleWidget(view, QAccessible::PageTab) {}

    // The item is a leaf: these three answers must agree, so that its inner widgets are not
    // reported one by one.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return item()->accessibilityFrame(); }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = item()->isAccessibilitySelected();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) item()->accessibilityPerformPress();
    }

private:
    SignedIconsToolBarItemView* item() const { return static_cast<SignedIconsToolBarItemView*>(widget()); }
};

// The bar answers the list it publishes (its items) in place of its child widgets.
class BarAccessible : public PublishingAccessibleWidget {
public:
    explicit BarAccessible(SignedIconsToolBarView* view) : PublishingAccessibleWidget(view, QAccessible::ToolBar) {}

    QRect rect() const override { return static_cast<SignedIconsToolBarView*>(widget())->accessibilityFrame(); }
};

QAccessibleInterface* toolBarFactory(const QString&, QObject* object) {
    if (auto* item = qobject_cast<SignedIconsToolBarItemView*>(object)) return new ItemAccessible(item);
    if (auto* bar = qobject_cast<SignedIconsToolBarView*>(object)) return new BarAccessible(bar);
    // Null makes Qt go on to the factories installed earlier.
    return nullptr;
}

// Qt asks the factory installed last first: ours must come after the kit's, which would answer
// the bar as a plain publishing widget.
void installToolBarAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] {
        installKitAccessibilityFactory();
        QAccessible::installFactory(toolBarFactory);
    });
}

}  // namespace

SignedIconsToolBarItemView::SignedIconsToolBarItemView(QWidget* parent) : VXEventAnnouncerView(parent) {
    installToolBarAccessibility();
}

void SignedIconsToolBarItemView::setAccessibilitySelected(bool selected) {
    if (accessibilitySelected_ == selected) return;
    accessibilitySelected_ = selected;
    QAccessible::State changed;
    // This state names the bits that changed, not their values, so selected is true for a
    // deselection too. The new value is stored beforehand because clients read it through
    // ItemAccessible::state.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QRect SignedIconsToolBarItemView::accessibilityFrame() const { return frameOnScreen(this); }

bool SignedIconsToolBarItemView::accessibilityPerformPress() {
    if (auto target = delegate().lock()) target->shouldSelect(this);
    // The answer is true even when the delegate is gone, as after reloadItems has cleared it; the
    // press then does nothing.
    return true;
}

// With TabFocus, Tab reaches the item but a click does not move the focus to it.
void SignedIconsToolBarItemView::setTakesKeyboardFocus(bool takes) { setFocusPolicy(takes ? Qt::TabFocus : Qt::NoFocus); }

bool SignedIconsToolBarItemView::event(QEvent* event) {
    // The press keys are the focused item's, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && hasFocus() && isPressKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting makes Qt deliver the key as an ordinary key press, which keyPressEvent then
        // handles.
        event->accept();
        return true;
    }
    return VXEventAnnouncerView::event(event);
}

void SignedIconsToolBarItemView::keyPressEvent(QKeyEvent* event) {
    if (!hasFocus() || !isPressKey(*event)) return VXEventAnnouncerView::keyPressEvent(event);
    event->accept();
    // Repeats are accepted but do not press, so a key held down through ten repeats presses once.
    if (!event->isAutoRepeat()) accessibilityPerformPress();
}

SignedIconsToolBarView::SignedIconsToolBarView(QWidget* parent) : BorderedView(parent) {
    installToolBarAccessibility();
}

QRect SignedIconsToolBarView::accessibilityFrame() const { return frameOnScreen(this); }
