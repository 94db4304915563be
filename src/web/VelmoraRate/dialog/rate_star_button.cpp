/*
 * Paints one star and passes pointer entries and exits on to its dialog. The button does not
 * decide when it is lit: the dialog answers by calling setImageName(), which asks for a repaint.
 */
#include "web/VelmoraRate/dialog/rate_star_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

#include "web/VelmoraRate/dialog/rate_dialog_view.h"
#include "web/VelmoraRate/dialog/rate_star_images.h"

namespace {
constexpr int kSide = 36;
}

RateStarButton::RateStarButton(QWidget* parent) : QAbstractButton(parent), imageName_(RateStarImages::kSilver) {
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void RateStarButton::setImageName(const QString& name) {
    // The dialog sets all five stars at each entry, so this spares the unchanged ones a repaint.
    if (name == imageName_) return;
    imageName_ = name;
    update();
}

// Leaves 4 pixels on each side of the 36 pixel star, 44 in all, which gives the focus frame room.
QSize RateStarButton::sizeHint() const { return {kSide + 8, kSide + 8}; }

void RateStarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The screen's pixel ratio is handed over so that the star is drawn sharp, not scaled up.
    const QPixmap star = RateStarImages::image(imageName_, kSide, devicePixelRatioF());
    const QPoint origin((width() - kSide) / 2, (height() - kSide) / 2);
    painter.drawPixmap(origin, star);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void RateStarButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // The QPointer is null when no dialog was set or it has been destroyed.
    if (m_pRateDialog) m_pRateDialog->onMouseEnteredButton(this);
}

void RateStarButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (m_pRateDialog) m_pRateDialog->onMouseExitButton(this);
}
