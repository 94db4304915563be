#pragma once

// The toolbar's delegate of a preferences main view: it hands each change of selection to the
// view while the view lives (the toolbar holds its delegate weakly, the view holds this).

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"

class ToolBarSelectionForwarder final : public SignedIconsToolBarDelegate {
public:
    ToolBarSelectionForwarder(QObject* owner, std::function<void(std::optional<int>)> selected)
        : owner_(owner), selected_(std::move(selected)) {}

    void signedIconsToolBarDidSelectItemAt(SignedIconsToolBarViewController&, std::optional<int> index) override {
        if (owner_) selected_(index);
    }
    void signedIconsToolBarDidClickItemAt(SignedIconsToolBarViewController&, int) override {}

private:
    QPointer<QObject> owner_;
    std::function<void(std::optional<int>)> selected_;
};
