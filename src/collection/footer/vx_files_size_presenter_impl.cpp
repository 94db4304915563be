/*
 * Passes texts between the presenter and the labels of its view, which it reaches through the view
 * controller each time and never stores. Reading a missing label gives an empty text, and writing
 * to one does nothing, so the presenter can be used when the controller has no view.
 */
#include "collection/footer/vx_files_size_presenter_impl.h"

#include <utility>

namespace {

AttributedString textOf(const AttributedLabel* field) { return field ? field->attributedString() : AttributedString(); }

void setTextOf(AttributedLabel* field, AttributedString text) {
    if (field) field->setAttributedString(std::move(text));
}

void recolor(AttributedLabel* field, const Color& color) {
    if (!field) return;
    // The colour goes on a local copy, which then has to be set on the label again. A label that
    // has no text yet gains nothing that a later text would inherit.
    AttributedString text = field->attributedString();
    TextAttributes colour;
    colour.foregroundColor = color;
    text.addAttributes(colour);
    field->setAttributedString(std::move(text));
}

}  // namespace

// The view starts without a parent, so view_ is its owner at first.
VXFilesSizeViewController::VXFilesSizeViewController() : view_(new VXFilesSizeView) {}

VXFilesSizeViewController::~VXFilesSizeViewController() = default;

AttributedString VXFilesSizePresenterImpl::valueAttributedString() const { return textOf(vc_.sizeField()); }
void VXFilesSizePresenterImpl::setValueAttributedString(AttributedString text) { setTextOf(vc_.sizeField(), std::move(text)); }
AttributedString VXFilesSizePresenterImpl::metrixAttributedString() const { return textOf(vc_.sizeMetrixField()); }
void VXFilesSizePresenterImpl::setMetrixAttributedString(AttributedString text) {
    setTextOf(vc_.sizeMetrixField(), std::move(text));
}
AttributedString VXFilesSizePresenterImpl::stateAttributedString() const { return textOf(vc_.stateField()); }
void VXFilesSizePresenterImpl::setStateAttributedString(AttributedString text) { setTextOf(vc_.stateField(), std::move(text)); }

void VXFilesSizePresenterImpl::setWithColor(const Color& color) {
    recolor(vc_.stateField(), color);
    recolor(vc_.sizeField(), color);
    recolor(vc_.sizeMetrixField(), color);
}

// Leaves the unit and the label in their present colours.
void VXFilesSizePresenterImpl::setValueWithColor(const Color& color) { recolor(vc_.sizeField(), color); }

void VXFilesSizePresenterImpl::setDescriptionWithColor(const Color& color) {
    recolor(vc_.sizeMetrixField(), color);
    recolor(vc_.stateField(), color);
}
