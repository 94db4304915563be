/*
 * Keeps a QLineEdit's text unsmoothed by correcting its font at construction and after each font
 * change, and paints it under a temporary current context.
 */
#include "VXCocoaPackage/controls/unsmoothable_field_editor.h"

#include <QEvent>

#include "VXCocoaPackage/painted/graphics_context.h"

NSUnsmoothableFieldEditor::NSUnsmoothableFieldEditor(QWidget* parent) : QLineEdit(parent) { keepFontUnsmoothed(); }

void NSUnsmoothableFieldEditor::keepFontUnsmoothed() {
    GraphicsContext unsmoothed(nullptr);
    unsmoothed.setShouldSmoothFonts(false);
    const QFont wanted = unsmoothed.textFont(font());
    // setFont raises another FontChange that leads back here; the comparison ends that loop.
    if (wanted != font()) setFont(wanted);
}

void NSUnsmoothableFieldEditor::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) keepFontUnsmoothed();
}

void NSUnsmoothableFieldEditor::paintEvent(QPaintEvent* event) {
    GraphicsContext context(nullptr);
    ScopedCurrentContext current(&context);
    context.drawWithDisabledFontSmoothing([&] { QLineEdit::paintEvent(event); });
}
