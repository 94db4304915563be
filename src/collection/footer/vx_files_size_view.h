#pragma once

// One half of the selection footer: a value, its unit beside it and a label under the unit
// ("1.2" with "GB" over "selected"). The three fields sit at vertical offsets from the view's
// centre; the unit and the label start a distance after the value's trailing edge. What the
// layout values mean is VXFilesSizeLayout; the geometry is filesSizeFrames().

#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "VXCocoaPackage/controls/attributed_label.h"

struct VXFilesSizeLayout {
    double leading = 0;        // the value from the leading edge
    double trailing = 0;       // the unit and the label from the trailing edge, at least
    double minWidth = 0;       // of the whole group
    double metrixLeading = 0;  // value to unit
    double stateLeading = 0;   // value to label
    // From the centre, y down (negative: above it).
    double valueCenterY = 0;
    double metrixCenterY = 0;
    double stateCenterY = 0;
    bool operator==(const VXFilesSizeLayout&) const = default;
};

struct VXFilesSizeFrames {
    QRectF value, metrix, state;
};

// Where the fields of the given natural sizes go in a view of `bounds`; the unit and the label
// are cut at the trailing distance, never below zero width.
VXFilesSizeFrames filesSizeFrames(const VXFilesSizeLayout& layout, QSizeF bounds, QSizeF value, QSizeF metrix,
                                  QSizeF state);
// The least size that shows all three fields whole.
QSizeF filesSizeNaturalSize(const VXFilesSizeLayout& layout, QSizeF value, QSizeF metrix, QSizeF state);

class VXFilesSizeView : public QWidget {
    Q_OBJECT

public:
    explicit VXFilesSizeView(QWidget* parent = nullptr);

    AttributedLabel* sizeField() const { return sizeField_; }
    AttributedLabel* sizeMetrixField() const { return sizeMetrixField_; }
    AttributedLabel* stateField() const { return stateField_; }

    const VXFilesSizeLayout& layoutValues() const { return layout_; }
    void setLayoutValues(const VXFilesSizeLayout& layout);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeFields();

    AttributedLabel* sizeField_;
    AttributedLabel* sizeMetrixField_;
    AttributedLabel* stateField_;
    VXFilesSizeLayout layout_;
};
