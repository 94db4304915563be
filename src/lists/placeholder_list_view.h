#pragma once

// The view of a list that is not built yet: an empty area that fills the container it is put
// into. The placeholder owns it until a container takes it.

#include <QLayout>
#include <QWidget>

#include "foundation/owned_view.h"

class PlaceholderListView {
public:
    PlaceholderListView() : view_(new QWidget) {}
    PlaceholderListView(const PlaceholderListView&) = delete;
    PlaceholderListView& operator=(const PlaceholderListView&) = delete;

    QWidget* view() const { return view_; }
    void addTo(QWidget* container) {
        if (!view_ || !container) return;
        if (QLayout* layout = container->layout()) {
            layout->addWidget(view_);
        } else {
            view_->setParent(container);
            view_->setGeometry(container->rect());
        }
        view_->show();
    }
    void removeFromContainer() {
        if (!view_ || !view_->parentWidget()) return;
        view_->hide();
        view_->setParent(nullptr);
    }

private:
    OwnedView<QWidget, ViewRelease::unlessPlaced> view_;
};
