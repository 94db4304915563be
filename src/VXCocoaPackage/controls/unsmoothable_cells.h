#pragma once

// The unsmoothable family: cells and views whose text is drawn with font smoothing off.
//
// - Each bracketed entry point asks for the current graphics context: without one it draws
//   nothing (a title rectangle is then zero); with one it runs the plain cell's drawing inside
//   drawWithDisabledFontSmoothing, which nests.
// - Image drawing is not bracketed: it passes straight to the plain cell.
// - The editing cell hands out one field editor of its own, made on the first request and kept
//   for the cell's life, whatever view asks: text edited in it is unsmoothed too.
// - The text view of the family comes with the kit's text view.
// - On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QRectF>
#include <QString>

#include <memory>

#include "VXCocoaPackage/controls/cells.h"

class NSUnsmoothableFieldEditor;

class NSUnsmoothableButtonCell : public ButtonCell {
public:
    QRectF drawTitle(const QString& title, const QRectF& frame, QWidget* controlView) override;
};

class NSUnsmoothableTextFieldCell : public TextFieldCell {
public:
    void drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) override;
};

class NSUnsmoothablePathCell : public PathCell {
public:
    void drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) override;
};

class NSUnsmoothableEditingTextFieldCell : public TextFieldCell {
public:
    NSUnsmoothableEditingTextFieldCell();
    ~NSUnsmoothableEditingTextFieldCell() override;

    void drawInteriorWithFrame(const QRectF& frame, QWidget* controlView) override;
    // The cell's own editor, for any view; the cell keeps it (it has no parent widget).
    NSUnsmoothableFieldEditor* fieldEditorForView(QWidget* view);

private:
    std::unique_ptr<NSUnsmoothableFieldEditor> unsmoothableEditor_;
};
