/*
 * Sizes and paints the consent window's small views. The size hints of the labels and the text
 * container pass through privacyPolicyRoundedSize before they become integers, so the cast to
 * QSize does not cut off a fraction of a measured size. The check box and the bottom bar draw
 * themselves completely from their current values, which is why their setters end in update().
 */
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "design_tokens/common_controls/common_figma_color.h"
#include "foundation/text/attributed_text_layout.h"

QSizeF privacyPolicyRoundedSize(QSizeF size, bool evenWidth) {
    if (size.width() < 0 || size.height() < 0) return size;
    // Halving, rounding up and doubling gives the next even width: 61 becomes 30.5, 31, then 62,
    // while 62 stays 62.
    const double width = evenWidth ? 2 * std::ceil(size.width() / 2) : std::ceil(size.width());
    return {width, std::ceil(size.height())};
}

namespace {
QSize toSize(QSizeF size) { return {static_cast<int>(size.width()), static_cast<int>(size.height())}; }
}  // namespace

PrivacyPolicyCheckbox::PrivacyPolicyCheckbox(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::toggle);
    setTitle("");
    setAccessibleDescription(QStringLiteral("check box"));
    setCursor(Qt::ArrowCursor);
}

void PrivacyPolicyCheckbox::setVxAppearance(VXCommonCocoaControlsFigmaAppearance appearance) {
    vxAppearance_ = appearance;
    update();
}

void PrivacyPolicyCheckbox::setState(int state) {
    KitButton::setState(state);
    update();
}

void PrivacyPolicyCheckbox::paintEvent(QPaintEvent*) {
    using Token = VXCommonCocoaControls_FigmaColor;
    auto color = [&](Token token) { return CommonFigmaColor(token, vxAppearance_).nsColor().qColor(); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    if (state() == 1) {
        QPainterPath box;
        box.addRoundedRect(bounds, 4, 4);
        painter.fillPath(box, color(Token::varPopupsPrivacyPolicy2IconsCheckboxBgSelect));
        // Qt's y-down coordinates are the flipped view's.
        QPainterPath mark(QPointF(4.6, 8.2));
        // Fixed points for a box of 16 by 16, the size hint: down to (7, 10.6), then up to the
        // right. The mark does not scale with the widget, although the box fills its whole rect.
        mark.lineTo(7, 10.6);
        mark.lineTo(11.4, 5.4);
        const QPen markPen(color(Token::varPopupsPrivacyPolicy2IconsCheckmark), 1.6, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin);
        // The mark's soft shadow: offset (2, 0), blur 3, deep blue at 0.33, as a few faint strokes.
        QColor shadow = QColor::fromRgbF(9 / 255.0F, 37 / 255.0F, 68 / 255.0F, 0.33F / 3);
        // Widths 2.6, 3.6 and 4.6 at alpha 0.11 each: where all three overlap they reach 1 - 0.89
        // * 0.89 * 0.89, about 0.3, and fade outwards. save and restore keep the shift of 2 from
        // piling up and from moving the mark.
        for (double spread : {1.0, 2.0, 3.0}) {
            painter.save();
            painter.translate(2, 0);
            painter.strokePath(mark, QPen(shadow, 1.6 + spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.restore();
        }
        painter.strokePath(mark, markPen);
        return;
    }
    QPainterPath inner;
    // Inset by half the pen width, so the stroke centred on the path stays within the widget: at
    // the left edge it covers 0 to 1 instead of -0.5 to 0.5.
    inner.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(inner, color(Token::varPopupsPrivacyPolicy2IconsCheckboxBgState));
    painter.strokePath(inner, QPen(color(Token::varPopupsPrivacyPolicy2IconsCheckboxStrokeState), 1));
}

QSizeF PrivacyPolicyLabel::baseIntrinsicSize() const {
    // No width limit, so the text is measured without wrapping to the label's current width.
    return AttributedTextLayout(attributedString(), AttributedTextLayout::unbounded, font()).size();
}

QSize PrivacyPolicyLabel::sizeHint() const {
    return toSize(privacyPolicyRoundedSize(baseIntrinsicSize(), roundsWidthToEven()));
}

PrivacyPolicyLinkLabel::PrivacyPolicyLinkLabel(QWidget* parent) : PrivacyPolicyLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(QStringLiteral("link"));
}

bool PrivacyPolicyLinkLabel::accessibilityPerformPress() {
    emit clicked();
    return true;
}

// Accepting the press makes Qt send the matching release here, even one outside the label. An
// ignored press would go on to the parent, and the release with it.
void PrivacyPolicyLinkLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PrivacyPolicyLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

PrivacyPolicyBodyTextContainer::PrivacyPolicyBodyTextContainer(QWidget* parent)
    : VXTextViewContainer(parent, new PrivacyPolicyBodyTextView) {
    textView()->setGeometry(0, 0, 1, 1);
}

QSize PrivacyPolicyBodyTextContainer::sizeHint() const {
    const QSize base = VXTextViewContainer::sizeHint();
    return toSize(privacyPolicyRoundedSize(QSizeF(base), true));
}

PrivacyPolicyBorderView::PrivacyPolicyBorderView(QWidget* parent) : ColoredView(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VXPrivacyPolicyBottomBarView::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void VXPrivacyPolicyBottomBarView::setLowerCornerRadius(double radius) {
    lowerCornerRadius_ = radius;
    update();
}

void VXPrivacyPolicyBottomBarView::paintEvent(QPaintEvent*) {
    if (!backgroundColor()) return;
    const QRectF r = rect();
    // Keeps both arcs inside the bar: at 200 by 20 a radius of 12 is cut to 10.
    const double radius = std::min({lowerCornerRadius_, r.width() / 2, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - radius);
    // Angles run counter-clockwise from three o'clock, so -90 turns clockwise: from the right edge
    // to the bottom here, and from 270, the bottom, to the left edge below. closeSubpath then adds
    // the left side.
    path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(r.left() + radius, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The setter stores any value, so the range is enforced here.
    painter.setOpacity(std::clamp(opacity_, 0.0, 1.0));
    painter.fillPath(path, backgroundColor()->qColor());
}
