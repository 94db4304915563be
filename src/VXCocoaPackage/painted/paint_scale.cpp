#include "VXCocoaPackage/painted/paint_scale.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

std::optional<double> paintScale(const QPainter* painter, const QWidget* widget) {
    // The engine's device is where the pixels go: a widget painted into an image (render, grab)
    // reports its screen's ratio itself, the image its own.
    if (painter && painter->paintEngine() && painter->paintEngine()->paintDevice()) {
        return painter->paintEngine()->paintDevice()->devicePixelRatioF();
    }
    if (painter && painter->device()) return painter->device()->devicePixelRatioF();
    return widgetScale(widget);
}

std::optional<double> widgetScale(const QWidget* widget) {
    const QScreen* screen = nullptr;
    if (widget && widget->window()->windowHandle()) screen = widget->window()->windowHandle()->screen();
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->devicePixelRatio();
}

double hairlineWidth(double width, std::optional<double> scale) {
    if (width != 0.5 || !scale) return width;
    return *scale > 1 ? 0.5 : 1.0;
}
