#pragma once

// The popup's left background: its gradient over the whole view at its angle (0 runs left to
// right, 90 bottom to top); nothing without one. Setting either redraws.

#include <QWidget>

#include <optional>

#include "VXCocoaPackage/painted/gradient.h"

class VXDiskAccessInstructionPopupBackgroundView : public QWidget {
public:
    explicit VXDiskAccessInstructionPopupBackgroundView(QWidget* parent = nullptr);

    const std::optional<Gradient>& gradient() const { return gradient_; }
    void setGradient(std::optional<Gradient> gradient);
    double gradientAngle() const { return gradientAngle_; }
    void setGradientAngle(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Gradient> gradient_;
    double gradientAngle_ = 0;
};
