#pragma once

// VXContextMenuWindow: the frameless, translucent top-level window of an open context menu. It
// never takes the focus (the owner's window stays key) and has no frame or shadow of the window
// system's.
//
// - The menu lies `kShadowMargin` inside the window on every side; once the shadow is switched
//   on, the window paints it there, cast by the menu's rounded outline inset by 2. One window
//   carries both: a second window stacked below would need a stacking order that Wayland does
//   not offer.
// - A close (whoever asks) is reported through `onClose` before the window hides.
// - Main thread only.

#include <QRectF>
#include <QWidget>

#include <functional>

#include "foundation/color.h"

class VXContextMenuWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShadowMargin = 14;

    explicit VXContextMenuWindow(QWidget* parent = nullptr);

    bool canBecomeKeyWindow() const { return false; }
    // The menu inside the margin, in the window's coordinates.
    QRect menuRect() const { return rect().adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin); }

    bool hasShadow() const { return hasShadow_; }
    void setShadow(bool shadow, double cornerRadius);
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool hasShadow_ = false;
    double cornerRadius_ = 0;
    std::function<void()> onClose_;
};
