#include "promotion/VXCocoaPromo/windows/news_window.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>

NewsWindow::NewsWindow(QWidget* parent) : PromoWindow(parent) { setObjectName(QStringLiteral("NewsWindow")); }

void NewsWindow::resizeEvent(QResizeEvent* event) {
    PromoWindow::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    const QRegion rounded(path.toFillPolygon().toPolygon());
    // The window system shapes the window where it can; the page is clipped in any case.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) setMask(rounded);
    if (content()) content()->setMask(rounded);
}
