/*
 * Wraps the plain cells' text drawing in a bracket that turns font smoothing off. Each override
 * fetches the current graphics context, gives up if there is none, and otherwise calls its base
 * class inside the bracket. The editing cell also lends out an editor that it owns.
 */
#include "VXCocoaPackage/controls/unsmoothable_cells.h"

#include "VXCocoaPackage/controls/unsmoothable_field_editor.h"
#include "VXCocoaPackage/painted/graphics_context.h"

QRectF NSUnsmoothableButtonCell::drawTitle(const QString& title, const QRectF& frame, QWidget* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return {};
    // The rectangle is carried out of the block through this captured local.
    QRectF covered;
    context->drawWithDisabledFontSmoothing([&] { covered = ButtonCell::drawTitle(title, frame, controlView); });
    return covered;
}

void NSUnsmoothableTextFieldCell::drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return;
    context->drawWithDisabledFontSmoothing([&] { TextFieldCell::drawInteriorWithFrame(frame, controlView); });
}

void NSUnsmoothablePathCell::drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return;
    context->drawWithDisabledFontSmoothing([&] { PathCell::drawInteriorWithFrame(frame, controlView); });
}

NSUnsmoothableEditingTextFieldCell::NSUnsmoothableEditingTextFieldCell() = default;

// Defined here, where the editor's type is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
NSUnsmoothableEditingTextFieldCell::~NSUnsmoothableEditingTextFieldCell() = default;

void NSUnsmoothableEditingTextFieldCell::drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return;
    context->drawWithDisabledFontSmoothing([&] { TextFieldCell::drawInteriorWithFrame(frame, controlView); });
}

// The view is ignored. Callers get a borrowed pointer that dies with the cell and must not delete
// it.
NSUnsmoothableFieldEditor* NSUnsmoothableEditingTextFieldCell::fieldEditorForView(QWidget*) {
    if (!unsmoothableEditor_) {
        unsmoothableEditor_ = std::make_unique<NSUnsmoothableFieldEditor>();
        unsmoothableEditor_->setFieldEditor(true);
    }
    return unsmoothableEditor_.get();
}
