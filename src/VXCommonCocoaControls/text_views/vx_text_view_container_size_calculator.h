#pragma once

// Measures attributed text the way a text-view container lays it out: one QTextDocument, made
// once and refilled for every measurement, laid out at the width asked for.
//
// - The size is the laid-out text's used rectangle (the union of its lines), its width rounded
//   up to a whole number and its height plus twice the inset height, rounded up. The inset's
//   width is neither added nor taken off.
// - kUnlimitedWidth (or any width beyond what Qt's layout can represent) lays the text out
//   without wrapping: each paragraph on one line.
// - Keeps state between measurements: one calculator per container, main thread only.

#include <QFont>
#include <QSizeF>
#include <QTextDocument>

#include <limits>

#include "foundation/text/attributed_string.h"

class VXTextView;

class VXTextViewContainerSizeCalculator {
public:
    static constexpr double kUnlimitedWidth = std::numeric_limits<double>::max();

    VXTextViewContainerSizeCalculator();

    // The text view's text, laid out with its font for runs without one, with the height of its
    // text-container inset.
    QSizeF sizeOfTextInTextView(const VXTextView& textView, double width);
    // `fallbackFont` stands for an unset font, as the text view's own font does.
    QSizeF sizeOfText(const AttributedString& text, double width, double insetHeight, const QFont& fallbackFont = QFont());

    // How many measurements ran (each one a full layout).
    int measurementCount() const { return measurementCount_; }

private:
    QTextDocument document_;
    int measurementCount_ = 0;
};
