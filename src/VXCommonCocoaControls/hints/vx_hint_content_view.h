#pragma once

// VXHintContentView: draws the hint balloon, a filled outline with its arrow (hint_geometry.h),
// and nothing else: it neither places itself nor reacts to the user.
//
// - The fields are plain values; whoever changes one asks for a repaint (update()) when it matters.
// - `rectInset` is kept for the balloon's owner; the drawing does not read it.
// - With the initial values nothing is visible (clear fill and outline, no arrow).

#include <QWidget>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "VXCommonCocoaControls/hints/hint_geometry.h"
#include "foundation/color.h"

class VXHintContentView : public QWidget {
    Q_OBJECT

public:
    explicit VXHintContentView(QWidget* parent = nullptr);

    VXHintArrowDirection arrowDirection = VXHintArrowDirection::left;
    EdgeInsets rectInset;
    double cornerRadius = 0;
    double borderWidth = 0;
    double arrowHeight = 0;
    double arrowWidth = 0;
    double arrowShift = 0;
    Color fillColor;
    Color strokeColor;
    double arrowCornerRadius = 0;
    VXHintCornerRadii customCornersRadius;

    VXHintShape shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
