#pragma once

// The blurred, darkened picture of a window's content that lies over it while a sheet is up.
//
// - The view blurs a picture of the content taken just before it was laid over it (and again
//   when the look changes), and stretches it when the window is resized.
// - It lets every event through to the blocking view beneath it.

#include <QImage>
#include <QWidget>

#include "foundation/color.h"

class SheetBackdropView : public QWidget {
    Q_OBJECT

public:
    explicit SheetBackdropView(const QImage& content, QWidget* parent = nullptr);

    static constexpr double kBlurRadius = 24;
    void setContent(const QImage& content);
    const QImage& blurredContent() const { return blurred_; }

    // Darkens the blurred picture; resolved while painting.
    static constexpr Color kDimColor = Color({0, 0, 0, 0.22}, {0, 0, 0, 0.38});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage blurred_;
};
