#pragma once

// What a screen reader sees of a view hierarchy: filtered lists of children that a view
// publishes in place of its child widgets, views the reader skips, and the small helpers the
// dialogs use when they publish their children.
//
// - Elements are QObjects, compared by identity, never by value. A published list is kept per
//   element (any QObject) and holds its elements weakly: a destroyed one drops out.
// - The filter drops absent elements and hidden views (a hidden ancestor counts), puts an ignored
//   element's first unignored descendant in its place (dropping the entry when that is hidden),
//   and keeps only the first of repeated objects.
// - Ignored: a widget whose kMarksAccessibilityElement property is false (the silent views here).
// - The kit's accessibility factory (installed by the first view that needs it) makes Qt's
//   interfaces answer the published lists.
// - Main thread only.

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QObject>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/tables/accessibility_children_sources.h"
#include "VXCocoaPackage/tables/accessibility_notices.h"

inline constexpr const char* kMarksAccessibilityElement = "vxIsAccessibilityElement";

bool isAccessibilityIgnored(const QObject* element);
// The element when it is not ignored, else its first unignored descendant depth-first, else none.
QObject* unignoredDescendant(QObject* element);
AccessibilityChildren filteredAccessibilityChildren(const std::vector<QObject*>& elements);

// The list the element publishes, if it has one.
std::optional<AccessibilityChildren> publishedAccessibilityChildren(const QObject* element);
// The published list, else the element's child widgets.
AccessibilityChildren accessibilityChildren(const QObject* element);
// Publishes `children` as they are (none: back to the child widgets).
void setAccessibilityChildren(QObject* element, std::optional<AccessibilityChildren> children);

// Replaces the published list only when the filtered one differs; then, when the receiver is a
// view in a window whose focus widget is no longer among the receiver's accessibility
// descendants, posts layout-changed on the window and gives the focus back to the element that
// had it.
void setAccessibilityChildrenIfChanged(QObject* receiver, std::optional<std::vector<QObject*>> children);

void installKitAccessibilityFactory();

// Qt's interface of a widget, answering the published list where there is one; views with a role
// of their own derive from it in their factories.
class PublishingAccessibleWidget : public QAccessibleWidget {
public:
    explicit PublishingAccessibleWidget(QWidget* widget, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(widget, role) {}
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};

// A container that publishes a filtered list in place of its child widgets; no element itself.
template <class Base>
class CustomAccessibilityChildren : public Base {
public:
    explicit CustomAccessibilityChildren(QWidget* parent = nullptr) : Base(parent) {
        installKitAccessibilityFactory();
        this->setProperty(kMarksAccessibilityElement, false);
    }

    std::optional<AccessibilityChildren> customAccessibilityChildren() const {
        return publishedAccessibilityChildren(this);
    }
    // Filters and stores the list (none: the child widgets again); posts layout-changed either way.
    void setCustomAccessibilityChildren(std::optional<std::vector<QObject*>> children);
};

class VXCustomAccessibilityChildrenView : public CustomAccessibilityChildren<QWidget> {
    Q_OBJECT

public:
    explicit VXCustomAccessibilityChildrenView(QWidget* parent = nullptr) : CustomAccessibilityChildren(parent) {}
};

class VXCustomAccessibilityChildrenViewWindowDraggable : public CustomAccessibilityChildren<NSViewWindowDraggable> {
    Q_OBJECT
    // Keeps the draggable base's forwarding constructor from standing in for a copy.
    Q_DISABLE_COPY_MOVE(VXCustomAccessibilityChildrenViewWindowDraggable)

public:
    explicit VXCustomAccessibilityChildrenViewWindowDraggable(QWidget* parent = nullptr)
        : CustomAccessibilityChildren(parent) {}
};

// An image the reader skips with everything below it.
class AccessibilityHiddenImageView : public ImageView {
    Q_OBJECT

public:
    explicit AccessibilityHiddenImageView(QWidget* parent = nullptr);
};

// A coloured view the reader skips; its subviews stay reachable.
class ColoredViewNotAccessibility : public ColoredView {
    Q_OBJECT

public:
    explicit ColoredViewNotAccessibility(QWidget* parent = nullptr);
};

// Shows `text` and makes its plain text the label's accessible name.
void setAccessibleAttributedString(AttributedLabel& label, AttributedString text);

// A window with its own title-bar buttons; implemented where the window is built.
enum class WindowButtonKind { close = 0, miniaturize = 1, zoom = 2 };
class WindowWithCustomControls {
public:
    virtual ~WindowWithCustomControls() = default;
    virtual std::map<WindowButtonKind, QAbstractButton*> buttons() const = 0;
};
// Close, miniaturize and zoom of such a window, those it has, in that order; else none.
std::vector<QObject*> customControlButtons(const QWidget* window);

template <class Base>
void CustomAccessibilityChildren<Base>::setCustomAccessibilityChildren(std::optional<std::vector<QObject*>> children) {
    std::optional<AccessibilityChildren> filtered;
    if (children) filtered = filteredAccessibilityChildren(*children);
    setAccessibilityChildren(this, std::move(filtered));
    postLayoutChanged(this);
}
