/*
 * Finds the sheet highest over a window by descending through its visible child windows; the
 * yes-or-no question and the fallback to the window itself both rest on that search.
 */
#include "VXCocoaPackage/sheets/top_sheet.h"

#include <vector>

namespace {

std::vector<QWidget*> childWindows(const QWidget* window) {
    std::vector<QWidget*> windows;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && widget->isVisible()) windows.push_back(widget);
    }
    return windows;
}

bool isPopupOrToolTip(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

}  // namespace

QWidget* vx_topSheet(const QWidget* window) {
    if (!window) return nullptr;
    const std::vector<QWidget*> children = childWindows(window);
    // A window-modal child wins over other children, even newer ones: with a modal A and a later
    // plain B, the search goes on into A.
    for (QWidget* child : children) {
        if (child->windowModality() == Qt::WindowModal && !isPopupOrToolTip(child)) {
            QWidget* above = vx_topSheet(child);
            return above ? above : child;
        }
    }
    // With no modal child the newest counts, hence the reverse walk; a tool tip opened last is
    // passed over for the window before it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (isPopupOrToolTip(*it)) continue;
        if (QWidget* above = vx_topSheet(*it)) return above;
        return *it;
    }
    return nullptr;
}

QWidget* vx_topSheetSelfIfNoSheets(QWidget* window) {
    QWidget* sheet = vx_topSheet(window);
    return sheet ? sheet : window;
}

bool vx_hasAnySheet(const QWidget* window) { return vx_topSheet(window) != nullptr; }

bool vx_hasAnyParent(const QWidget* window) { return window && window->parentWidget() != nullptr; }
