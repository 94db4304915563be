/*
 * Draws one segment, places its title, and turns pointer and accessibility input into hover fades
 * and press callbacks. Tracking events set the hovered flag, and updateHover() combines it with
 * the active flag to choose the opacity the animator moves the background to. The width and
 * title-frame functions are inverses of each other: at its natural width a segment has exactly the
 * room its title needs. The segment never selects itself; it only calls its press handler.
 */
#include "VXCocoaPackage/search_segments/segment_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/search_segments/pixel_rect.h"
#include "VXCocoaPackage/search_segments/segment_accessibility.h"
#include "VXCocoaPackage/search_segments/value_animator.h"

namespace {

// Between the title's right edge and the segment's, before the item's own margin.
constexpr double kTitleEdge = 4;

double paintAngle(const ButtonPaintStyle& paint) {
    if (const auto* g = std::get_if<ButtonPaintStyle::GradientPaint>(&paint.paint)) return g->angle;
    if (const auto* g = std::get_if<ButtonPaintStyle::NSGradientPaint>(&paint.paint)) return g->angle;
    return 0;
}

}  // namespace

// Colour and gradient are both written each time, so changing from one kind of paint to the other
// leaves nothing of the first behind. The angle is written only for a paint that is not a plain
// colour; otherwise the view keeps the one it had.
void applyPaint(ColoredView& view, ColoredViewPart part, const std::optional<ButtonPaintStyle>& paint) {
    std::optional<Color> color;
    std::optional<Gradient> gradient;
    std::optional<double> angle;
    if (paint) {
        if (const auto* c = std::get_if<ButtonPaintStyle::ColorPaint>(&paint->paint)) {
            color = c->color;
        } else {
            gradient = paintGradient(*paint);
            angle = paintAngle(*paint);
        }
    }
    if (part == ColoredViewPart::fill) {
        view.setBackgroundColor(color);
        view.setBackgroundGradient(gradient);
        if (angle) view.setBackgroundGradientAngle(*angle);
    } else {
        view.setBorderColor(color);
        view.setBorderGradient(gradient);
        if (angle) view.setBorderGradientAngle(*angle);
    }
}

void FadingColoredView::setAlphaValue(double alpha) {
    alpha_ = alpha;
    update();
}

void FadingColoredView::paintEvent(QPaintEvent*) {
    // A fully faded background paints nothing at all, not even a transparent layer.
    if (alpha_ <= 0) return;
    ViewPaint paint(this);
    paint.painter().setOpacity(alpha_);
    paintColoredView(paint.painter());
}

// A title whose paragraph style already truncates keeps its own mode. For others only the
// line-break mode of the existing style is changed, so its remaining settings survive.
void VXSegmentTitleLabel::setTitle(const AttributedString& title) {
    AttributedString shown = title;
    ParagraphStyle style = shown.paragraphStyle();
    if (!style.truncates()) {
        style.lineBreakMode = ParagraphStyle::LineBreakMode::byTruncatingTail;
        TextAttributes attributes;
        attributes.paragraphStyle = style;
        shown.addAttributes(attributes);
    }
    setAttributedString(shown);
}

// Shift and margins count twice because the title is centred: room used on one side must be
// matched on the other. A 40 wide title with shift 5 and no margin asks for 40 + 10 + 8 = 58, and
// a minimum width of 70 would raise that to 70.
double segmentNaturalWidth(const VXSegmentItem& item, double titleWidth) {
    const double needed = titleWidth + 2 * item.shift.width() + 2 * (kTitleEdge + item.titleMargin);
    return std::max({0.0, needed, item.minWidth.value_or(0.0)});
}

// For the 58 wide segment with shift 5, the room is 40 and the centre 34, so a 40 wide title runs
// from 14 to 54 and leaves 4 at the right. With less room the width shrinks, down to 0, and the
// label elides.
QRectF segmentTitleFrame(const VXSegmentItem& item, QSizeF size, QSizeF titleSize) {
    const double room = size.width() - 2 * item.shift.width() - 2 * (kTitleEdge + item.titleMargin);
    const double width = std::max(0.0, std::min(titleSize.width(), room));
    const double centreX = size.width() / 2 + item.shift.width();
    // The item's shift counts upwards while Qt's y grows downwards, hence the minus.
    const double centreY = size.height() / 2 - item.shift.height();
    return QRectF(centreX - width / 2, centreY - titleSize.height() / 2, width, titleSize.height());
}

VXSegmentView::VXSegmentView(VXSegmentItem segment, double cornerRadius, std::optional<ButtonPaintStyle> hoverPaint,
                             double contentInsetX, double contentInsetY,
                             std::optional<ButtonPaintStyle> hoverBorderPaint, double hoverBorderWidth,
                             QWidget* parent)
    : QWidget(parent),
      cornerRadius_(cornerRadius),
      hoverPaint_(std::move(hoverPaint)),
      contentInsetX_(contentInsetX),
      contentInsetY_(contentInsetY),
      hoverBorderPaint_(std::move(hoverBorderPaint)),
      hoverBorderWidth_(hoverBorderWidth),
      segment_(std::move(segment)) {
    installSegmentAccessibility();
    setToolTip(segment_.tooltip ? QString::fromStdString(*segment_.tooltip) : QString());

    hoverBG_ = new FadingColoredView(this);
    hoverBG_->setCornerRadius(cornerRadius_);
    applyPaint(*hoverBG_, ColoredViewPart::fill, hoverPaint_);
    applyPaint(*hoverBG_, ColoredViewPart::border, hoverBorderPaint_);
    hoverBG_->setBorderWidth(hoverBorderWidth_);
    hoverBG_->setAlphaValue(0);
    // Neither child takes the mouse, so a press anywhere on the segment reaches its own
    // mousePressEvent().
    hoverBG_->setAttribute(Qt::WA_TransparentForMouseEvents);

    titleLabel_ = new VXSegmentTitleLabel(this);
    titleLabel_->setTitle(segment_.title);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel_->raise();

    fader_ = new ValueAnimator([this](const QVariant& value) { hoverBG_->setAlphaValue(value.toDouble()); }, this);
}

VXSegmentView::~VXSegmentView() = default;

double VXSegmentView::naturalWidth() const {
    // Measures the title now shown, so the answer can change after setShownTitle(). Rounding up
    // keeps a fractional margin or shift from costing the title a pixel.
    return std::ceil(segmentNaturalWidth(segment_, titleLabel_->sizeHint().width()));
}

void VXSegmentView::layoutContent() {
    hoverBG_->setGeometry(pixelRect(QRectF(rect()).adjusted(contentInsetX_, contentInsetY_, -contentInsetX_, -contentInsetY_)));
    titleLabel_->setGeometry(pixelRect(segmentTitleFrame(segment_, QSizeF(size()), QSizeF(titleLabel_->sizeHint()))));
}

void VXSegmentView::setShownTitle(const AttributedString& title) {
    titleLabel_->setTitle(title);
    layoutContent();
}

// setActive() only stores its flag, so whoever changes it must call this for the background to
// follow.
void VXSegmentView::updateHover() {
    if (!hoverPaint_) {
        fader_->set(0.0);
        return;
    }
    const double target = isHovered_ && !isActive_ ? 1.0 : 0.0;
    // Starts from the present opacity, not from 0 or 1. A pointer leaving when the fade has
    // reached 0.4 fades back from 0.4 without a jump.
    fader_->animate(hoverBG_->alphaValue(), target, fadeDuration_, QEasingCurve::InOutQuad, nullptr);
}

void VXSegmentView::accessibilityPerformPress() {
    if (onSegmentPressed_) onSegmentPressed_(*this);
}

void VXSegmentView::mouseEntered() {
    isHovered_ = true;
    updateHover();
}

void VXSegmentView::mouseExited() {
    isHovered_ = false;
    updateHover();
}

void VXSegmentView::updateTrackingAreas() { trackingArea_ = areas_.replace(trackingArea_, true, kAreaOptions); }

// The tracking area is replaced after the base class has handled the event, whenever the segment
// is shown, moved, resized or reparented, so that hover follows its new place.
bool VXSegmentView::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::Resize:
    case QEvent::Move: updateTrackingAreas(); break;
    default: break;
    }
    return handled;
}

void VXSegmentView::mousePressEvent(QMouseEvent* event) {
    // The base implementation ignores the event, so accept() has to come after it. Other buttons
    // stay ignored and pass on to the parent. Selection happens on press, not on release.
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (onSegmentPressed_) onSegmentPressed_(*this);
}

void VXSegmentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}
