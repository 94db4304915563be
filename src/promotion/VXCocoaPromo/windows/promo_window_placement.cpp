/*
 * Works with frames whose y is the bottom edge, so a top is y plus height. The saved text holds
 * the screen size before a colon and the window frame after it. Reading accepts it only if both
 * halves match their whole pattern and the size is that of the present screen.
 */
#include "promotion/VXCocoaPromo/windows/promo_window_placement.h"

#include <QRegularExpression>

namespace {

constexpr double kGap = 20;

// Up to 16 significant digits without trailing zeros: 1440 gives "1440", and 12.25 stays as it is.
// Very large or small values get an exponent, which kNumber accepts.
QString number(double value) { return QString::number(value, 'g', 16); }

const QString kNumber = QStringLiteral("\\s*(-?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?)\\s*");

}  // namespace

QPointF promoWindowDefaultOrigin(const QRectF& visibleFrame, const QRectF& mainWindowFrame, const QSizeF& size) {
    const double w = size.width(), h = size.height();
    const double mainTop = mainWindowFrame.y() + mainWindowFrame.height();
    const double mainRight = mainWindowFrame.x() + mainWindowFrame.width();
    const double visibleRight = visibleFrame.x() + visibleFrame.width();
    // With a visible right edge of 1440 and a width of 380, a main right edge of 900 passes (1440
    // > 1300) and gives x = 920; 1040 fails (1440 > 1440).
    if (visibleRight > mainRight + kGap + w) return {mainRight + kGap, mainTop - h};
    double y = mainTop - h + kGap;
    const double visibleTop = visibleFrame.y() + visibleFrame.height();
    // A main top of 870 and a height of 349 give y = 541 and a top of 890; with a visible top of
    // 875 this lowers y to 526.
    if (y + h > visibleTop) y -= y + h - visibleTop;
    return {visibleRight - kGap - w, y};
}

std::string promoWindowSavedText(const QSizeF& screenSize, const QRectF& frame) {
    const QString text = QStringLiteral("{%1, %2}:{{%3, %4}, {%5, %6}}")
                             .arg(number(screenSize.width()), number(screenSize.height()), number(frame.x()),
                                  number(frame.y()), number(frame.width()), number(frame.height()));
    return text.toStdString();
}

std::optional<QSizeF> promoSizeFromString(const std::string& text) {
    static const QRegularExpression re(QStringLiteral("^\\{") + kNumber + "," + kNumber + "\\}$");
    const auto match = re.match(QString::fromStdString(text));
    if (!match.hasMatch()) return std::nullopt;
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

std::optional<QRectF> promoRectFromString(const std::string& text) {
    static const QRegularExpression re(QStringLiteral("^\\{\\s*\\{") + kNumber + "," + kNumber + "\\}\\s*,\\s*\\{" +
                                       kNumber + "," + kNumber + "\\}\\s*\\}$");
    const auto match = re.match(QString::fromStdString(text));
    if (!match.hasMatch()) return std::nullopt;
    return QRectF(match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                  match.captured(4).toDouble());
}

PromoSavedFrame promoReadSavedFrame(const std::optional<std::string>& text, const QSizeF& screenSize) {
    if (!text) return {};
    const auto colon = text->find(':');
    if (colon != std::string::npos && text->find(':', colon + 1) == std::string::npos) {
        const auto size = promoSizeFromString(text->substr(0, colon));
        const auto frame = promoRectFromString(text->substr(colon + 1));
        // QSizeF compares fuzzily, so rounding in the text does not reject a size.
        if (size && frame && *size == screenSize) return {frame, false};
    }
    return {std::nullopt, true};
}

QPointF promoAnchoredOrigin(const QPointF& position, const QSizeF& size, const QPointF& anchor) {
    return {position.x() - size.width() * anchor.x(), position.y() - size.height() * anchor.y()};
}
