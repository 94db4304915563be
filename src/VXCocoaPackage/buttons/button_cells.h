#pragma once

// Button cells that move the picture and the title a designed distance from where the base cell
// puts them, or keep a disabled button's title in its own colours. Rectangles are y-up in the
// control's bounds (kit_button.h).
//
// - VXButtonCellWithPaddingLocal draws the picture and the title moved by its paddings, the title
//   unsmoothed; the title's result is the moved frame, also without a graphics context (when it
//   draws nothing).
// - VXLayoutButtonCell reports moved and inset rectangles, so layout and drawing both follow; the
//   bottom inset moves the origin, the top one does not.
// - VXUndimmedButtonCell draws its title unsmoothed and, while disabled, its own attributed title
//   instead of the dimmed copy it is handed; zero without a graphics context.

#include <QPointF>
#include <QRectF>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/views/drawing_extension.h"

class VXButtonCellWithPaddingLocal : public KitButtonCell {
public:
    double imagePaddingLeft() const { return imagePaddingLeft_; }
    void setImagePaddingLeft(double padding) { imagePaddingLeft_ = padding; }
    double imagePaddingTop() const { return imagePaddingTop_; }
    void setImagePaddingTop(double padding) { imagePaddingTop_ = padding; }
    double textPaddingLeft() const { return textPaddingLeft_; }
    void setTextPaddingLeft(double padding) { textPaddingLeft_ = padding; }
    double textPaddingTop() const { return textPaddingTop_; }
    void setTextPaddingTop(double padding) { textPaddingTop_ = padding; }

    void drawImage(const Image& image, const QRectF& frame, KitButton* controlView) override;
    QRectF drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView) override;

private:
    double imagePaddingLeft_ = 0;
    double imagePaddingTop_ = 0;
    double textPaddingLeft_ = 0;
    double textPaddingTop_ = 0;
};

class VXLayoutButtonCell : public KitUnsmoothableButtonCell {
public:
    QPointF imageOffset() const { return imageOffset_; }
    void setImageOffset(QPointF offset) { imageOffset_ = offset; }
    const EdgeInsets& titleInsets() const { return titleInsets_; }
    void setTitleInsets(EdgeInsets insets) { titleInsets_ = insets; }

    QRectF imageRectForBounds(const QRectF& bounds) const override;
    QRectF titleRectForBounds(const QRectF& bounds) const override;

    // The two rules on a base cell's rectangle.
    static QRectF offsetImageRect(const QRectF& base, QPointF offset) { return base.translated(offset); }
    static QRectF insetTitleRect(const QRectF& base, const EdgeInsets& insets) { return insetBy(base, insets); }

private:
    QPointF imageOffset_;
    EdgeInsets titleInsets_;
};

class VXUndimmedButtonCell : public KitButtonCell {
public:
    QRectF drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView) override;
};
