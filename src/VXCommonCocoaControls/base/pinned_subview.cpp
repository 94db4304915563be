#include "VXCommonCocoaControls/base/pinned_subview.h"

#include <QWidget>

#include <vector>

void addPinnedSubview(QWidget* container, QWidget* subview, const std::set<LayoutAttribute>& attributes) {
    if (!container || !subview) return;
    subview->setGeometry(container->rect());
    if (subview->parentWidget() != container) {
        subview->setParent(container);
        subview->show();
    }
    subview->raise();
    std::vector<LayoutConstraint> constraints;
    for (LayoutAttribute a : {LayoutAttribute::height, LayoutAttribute::width, LayoutAttribute::left, LayoutAttribute::top}) {
        if (attributes.count(a)) constraints.push_back(equalConstraint(subview, a, container));
    }
    if (!constraints.empty()) activateConstraints(constraints);
}
