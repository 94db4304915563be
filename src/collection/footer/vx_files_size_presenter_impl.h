#pragma once

// The presenter of one footer half and its view controller. The controller owns the half's view
// (VXFilesSizeView) until a parent takes it; a view destroyed with its parent is not destroyed
// twice. Main thread only.

#include <QPointer>

#include "collection/footer/vx_files_size_view.h"
#include "foundation/color.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string.h"

class VXFilesSizeViewController {
public:
    VXFilesSizeViewController();
    ~VXFilesSizeViewController();
    VXFilesSizeViewController(const VXFilesSizeViewController&) = delete;
    VXFilesSizeViewController& operator=(const VXFilesSizeViewController&) = delete;

    VXFilesSizeView* view() const { return view_; }
    AttributedLabel* sizeField() const { return view_ ? view_->sizeField() : nullptr; }
    AttributedLabel* sizeMetrixField() const { return view_ ? view_->sizeMetrixField() : nullptr; }
    AttributedLabel* stateField() const { return view_ ? view_->stateField() : nullptr; }

private:
    OwnedView<VXFilesSizeView> view_;
};

class VXFilesSizePresenterImpl {
public:
    VXFilesSizePresenterImpl() = default;

    VXFilesSizeViewController& vc() { return vc_; }
    const VXFilesSizeViewController& vc() const { return vc_; }

    AttributedString valueAttributedString() const;
    void setValueAttributedString(AttributedString text);
    AttributedString metrixAttributedString() const;
    void setMetrixAttributedString(AttributedString text);
    AttributedString stateAttributedString() const;
    void setStateAttributedString(AttributedString text);

    // The text colour of what the fields show now (a later text brings its own): the value, the
    // unit and the label.
    void setWithColor(const Color& color);
    void setValueWithColor(const Color& color);
    // The unit and the label.
    void setDescriptionWithColor(const Color& color);

private:
    VXFilesSizeViewController vc_;
};
