#include "VXCommonCocoaControls/base/pinned_subview.h"

#include <QGridLayout>
#include <QVBoxLayout>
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

BackgroundAndColumn addBackgroundAndColumn(QWidget* content) {
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget;
    stack->addWidget(background, 0, 0);
    // Added second: the column lies above the background.
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    stack->addWidget(column, 0, 0);
    return {background, rows};
}
