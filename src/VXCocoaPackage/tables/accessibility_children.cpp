/*
 * Keeps, per element, an optional list of accessibility children and makes Qt's accessibility
 * interfaces answer from it. A list is filtered first, then stored in a small QObject owned by the
 * element; the interfaces read it anew at each question, and fall back to Qt's own answers where
 * no list is stored. An empty list is not the same as none: the first says the element has no
 * children, the second gives the child widgets back. The factory must be installed before Qt makes
 * an interface for a view that relies on it.
 */
#include "VXCocoaPackage/tables/accessibility_children.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <mutex>
#include <set>

#include "VXCocoaPackage/plumbing/view_extension.h"

namespace {

// The view or an ancestor is hidden.
bool isHiddenForAccessibility(const QWidget* view) {
    // isVisible() would not do, being false also for views whose window has yet to be shown. The
    // walk goes on past a window to its parent, so a hidden owner hides its child windows as well.
    for (const QWidget* level = view; level; level = level->parentWidget()) {
        // A window that was never shown is not hidden, as a view in no window is not.
        const bool hidden = level->isWindow() ? level->testAttribute(Qt::WA_WState_ExplicitShowHide) && level->isHidden()
                                              : level->isHidden();
        if (hidden) return true;
    }
    return false;
}

// The published list lives on the element, so it goes with it.
class PublishedChildren : public QObject {
public:
    // publishedOf searches by this name. The class has no Q_OBJECT, so findChild cannot tell its
    // type, and no other direct child of an element may bear the name.
    static constexpr const char* kName = "VXPublishedAccessibilityChildren";
    explicit PublishedChildren(QObject* element) : QObject(element) { setObjectName(kName); }
    std::vector<QPointer<QObject>> children;
};

// Looks at direct children only; a deeper search would take a descendant's list for the element's
// own.
PublishedChildren* publishedOf(const QObject* element) {
    return element ? element->findChild<PublishedChildren*>(PublishedChildren::kName, Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// Depth-first: an ignored child is searched to the bottom before its next sibling. The result may
// be hidden, which callers must check themselves.
QObject* firstUnignoredBelow(QObject* element) {
    for (QObject* child : element->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        if (!isAccessibilityIgnored(widget)) return widget;
        if (QObject* found = firstUnignoredBelow(widget)) return found;
    }
    return nullptr;
}

bool isHiddenView(const QObject* element) {
    const auto* view = qobject_cast<const QWidget*>(element);
    return view && isHiddenForAccessibility(view);
}

// Published lists can name any object, even an ancestor, so they may form a loop: if A lists B and
// B lists A, the second visit to A ends here. The starting element itself is not compared with
// `wanted`.
bool containsDeep(const QObject* element, const QObject* wanted, std::set<const QObject*>& visited) {
    if (!visited.insert(element).second) return false;
    for (QObject* child : accessibilityChildren(element)) {
        if (child == wanted) return true;
        if (containsDeep(child, wanted, visited)) return true;
    }
    return false;
}

// The image the reader skips: no children, no parent, invisible.
class SilentWidgetInterface : public QAccessibleWidget {
public:
    explicit SilentWidgetInterface(QWidget* widget) : QAccessibleWidget(widget) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* kitFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Tested first, so that a hidden image stays silent even when it has a published list.
    if (qobject_cast<AccessibilityHiddenImageView*>(widget)) return new SilentWidgetInterface(widget);
    // The two container classes get this interface before they publish anything, because Qt caches
    // the first interface it makes for an object.
    if (publishedOf(widget) || qobject_cast<VXCustomAccessibilityChildrenView*>(widget) ||
        qobject_cast<VXCustomAccessibilityChildrenViewWindowDraggable*>(widget)) {
        return new PublishingAccessibleWidget(widget);
    }
    // Null leaves the object to Qt's other factories and its default interface.
    return nullptr;
}

}  // namespace

// The count, the lookup and the index all read the same list, already rid of destroyed elements,
// so their indices agree as long as nothing changes in between.
int PublishingAccessibleWidget::childCount() const {
    if (auto children = publishedAccessibilityChildren(object())) return int(children->size());
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* PublishingAccessibleWidget::child(int index) const {
    if (auto children = publishedAccessibilityChildren(object())) {
        if (index < 0 || index >= int(children->size())) return nullptr;
        return QAccessible::queryAccessibleInterface((*children)[index]);
    }
    return QAccessibleWidget::child(index);
}

int PublishingAccessibleWidget::indexOfChild(const QAccessibleInterface* child) const {
    if (auto children = publishedAccessibilityChildren(object())) {
        // A null child skips the loop and gives -1.
        for (int i = 0; child && i < int(children->size()); ++i) {
            if ((*children)[i] == child->object()) return i;
        }
        return -1;
    }
    return QAccessibleWidget::indexOfChild(child);
}

// Only a property set to false marks an element as ignored; one without the property, or a null
// element, is not.
bool isAccessibilityIgnored(const QObject* element) {
    const QVariant marked = element ? element->property(kMarksAccessibilityElement) : QVariant();
    return marked.isValid() && !marked.toBool();
}

QObject* unignoredDescendant(QObject* element) {
    if (!element || !isAccessibilityIgnored(element)) return element;
    return firstUnignoredBelow(element);
}

// For example, A, A, a hidden B, an ignored C holding D, and then D itself come out as A, D.
AccessibilityChildren filteredAccessibilityChildren(const std::vector<QObject*>& elements) {
    AccessibilityChildren result;
    std::set<const QObject*> seen;
    for (QObject* element : elements) {
        if (!element || isHiddenView(element)) continue;
        QObject* candidate = element;
        if (isAccessibilityIgnored(element)) {
            // An ignored element with no unignored descendant stays in the list as itself.
            if (QObject* unignored = firstUnignoredBelow(element)) {
                if (isHiddenView(unignored)) continue;
                candidate = unignored;
            }
        }
        // Repeats are checked after the replacement, so that an ignored container and its
        // descendant listed beside it do not yield the same object twice.
        if (!seen.insert(candidate).second) continue;
        result.push_back(candidate);
    }
    return result;
}

std::optional<AccessibilityChildren> publishedAccessibilityChildren(const QObject* element) {
    const PublishedChildren* published = publishedOf(element);
    if (!published) return std::nullopt;
    AccessibilityChildren children;
    for (const QPointer<QObject>& child : published->children) {
        if (child) children.push_back(child);
    }
    return children;
}

AccessibilityChildren accessibilityChildren(const QObject* element) {
    if (auto published = publishedAccessibilityChildren(element)) return *published;
    AccessibilityChildren children;
    if (!element) return children;
    // Child windows are left out, as they are not part of the view's own content.
    for (QObject* child : element->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow()) children.push_back(widget);
    }
    return children;
}

void setAccessibilityChildren(QObject* element, std::optional<AccessibilityChildren> children) {
    if (!element) return;
    PublishedChildren* published = publishedOf(element);
    if (!children) {
        // Deleting the holder also takes it off the element's children; with no list stored, the
        // pointer is null and nothing happens.
        delete published;
        return;
    }
    if (!published) published = new PublishedChildren(element);
    published->children.assign(children->begin(), children->end());
}

void setAccessibilityChildrenIfChanged(QObject* receiver, std::optional<std::vector<QObject*>> children) {
    if (!receiver) return;
    std::optional<AccessibilityChildren> filtered;
    if (children) filtered = filteredAccessibilityChildren(*children);
    // An unchanged list ends the call before any notice is posted or the focus is touched.
    if (filtered == publishedAccessibilityChildren(receiver)) return;

    // Read before the list changes, and held weakly because the notices below may run code that
    // destroys the element.
    QPointer<QWidget> remembered = systemFocusedElement();
    setAccessibilityChildren(receiver, filtered);

    auto* view = qobject_cast<QWidget*>(receiver);
    QWidget* window = view ? viewWindow(view) : nullptr;
    if (!window) return;
    QWidget* responder = window->focusWidget();
    std::set<const QObject*> visited;
    // The focus widget can still be reached through the new lists, so the reader keeps its place
    // and needs no notice. A window without a focus widget goes on to the notice.
    if (responder && containsDeep(receiver, responder, visited)) return;
    postLayoutChanged(window);
    if (remembered) {
        remembered->setFocus(Qt::OtherFocusReason);
        postFocusChanged(remembered);
    }
}

void installKitAccessibilityFactory() {
    static std::once_flag once;
    // Each view that needs the factory calls this from its constructor; only the first call
    // installs it.
    std::call_once(once, [] { QAccessible::installFactory(kitFactory); });
}

// The factory supplies the silent interface, while the property makes the list filter pass the
// image over.
AccessibilityHiddenImageView::AccessibilityHiddenImageView(QWidget* parent) : ImageView(parent) {
    installKitAccessibilityFactory();
    setProperty(kMarksAccessibilityElement, false);
}

// Needs no factory: unless it publishes a list, it keeps Qt's ordinary interface.
ColoredViewNotAccessibility::ColoredViewNotAccessibility(QWidget* parent) : ColoredView(parent) {
    setProperty(kMarksAccessibilityElement, false);
}

void setAccessibleAttributedString(AttributedLabel& label, AttributedString text) {
    // Taken first, since the next line moves `text` away.
    const QString plain = QString::fromStdString(text.string());
    label.setAttributedString(std::move(text));
    label.setAccessibleName(plain);
}

std::vector<QObject*> customControlButtons(const QWidget* window) {
    std::vector<QObject*> result;
    // WindowWithCustomControls is no QObject, so this takes dynamic_cast; a null window or one of
    // another kind gives an empty list.
    const auto* custom = dynamic_cast<const WindowWithCustomControls*>(window);
    if (!custom) return result;
    const std::map<WindowButtonKind, QAbstractButton*> buttons = custom->buttons();
    for (WindowButtonKind kind : {WindowButtonKind::close, WindowButtonKind::miniaturize, WindowButtonKind::zoom}) {
        auto it = buttons.find(kind);
        // A missing or null button leaves no gap: a window with only close and zoom gives those
        // two, in that order.
        if (it != buttons.end() && it->second) result.push_back(it->second);
    }
    return result;
}
