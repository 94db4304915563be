#pragma once

// SearchBarBakgroundWithShadowShadow: a capsule-shaped background (two token fills, one over the
// other) with a drop shadow 2 to the right and 2 down, blurred by 5.9.
//
// - A widget cannot paint outside its bounds, so the capsule keeps the shadow's room inside
//   them (capsuleRect) and paints its own shadow there. Without a current graphics context
//   nothing is drawn.

#include <QRectF>
#include <QSizeF>
#include <QWidget>

class SearchBarBakgroundWithShadowShadow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kShadowBlur = 5.9;
    static constexpr double kShadowOffset = 2;  // right and down

    explicit SearchBarBakgroundWithShadowShadow(QWidget* parent = nullptr);

    // The capsule in bounds of `size` (Qt coordinates), inset so that its shadow fits.
    static QRectF capsuleRect(QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;
};
