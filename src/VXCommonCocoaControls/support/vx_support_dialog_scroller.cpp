/*
 * Draws a scroll bar as a rounded track and knob through a style that each scroller creates for
 * itself. subControlRect is the one source of the geometry: QScrollBar's mouse handling asks it,
 * and so does the painting by way of knobRect, so the knob is grabbed where it is drawn. The
 * colours stay in the scroller and are read at each paint, so the setters only store them and ask
 * for a repaint.
 */
#include "VXCommonCocoaControls/support/vx_support_dialog_scroller.h"

#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

constexpr double kTrackRadius = 5;
constexpr double kTrackBorderWidth = 0.2;
constexpr int kMinimumKnobLength = 20;

class SupportDialogScrollerStyle : public QProxyStyle {
public:
    SupportDialogScrollerStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return VXSupportDialogScroller::kExtent;
        if (metric == PM_ScrollBarSliderMin) return kMinimumKnobLength;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The knob's share of the length is the page's share of the whole. With length 200, range 0 to
    // 300, page 100 and position 150, the knob is 200 * 100 / 400 = 50 long and starts at 75,
    // halfway along the free 150; the page areas take the 75 on each side.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = bar->rect;
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const int length = horizontal ? r.width() : r.height();
        // 64 bits, because maximum - minimum and the product below can overflow an int.
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        int knob = range + bar->pageStep > 0 ? int(qint64(length) * bar->pageStep / (range + bar->pageStep)) : length;
        // The lower bound shrinks with the bar, since std::clamp needs low <= high: a bar 12 long
        // gets a knob of 12.
        knob = std::clamp(knob, std::min(length, kMinimumKnobLength), length);
        // sliderPosition, not value, so the knob follows a drag even with tracking off.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - knob,
                                                  bar->upsideDown);
        auto along = [&](int from, int size) {
            return horizontal ? QRect(r.x() + from, r.y(), size, r.height()) : QRect(r.x(), r.y() + from, r.width(), size);
        };
        switch (part) {
            case SC_ScrollBarGroove: return r;
            case SC_ScrollBarSlider: return along(start, knob);
            case SC_ScrollBarSubPage: return along(0, start);
            case SC_ScrollBarAddPage: return along(start + knob, length - start - knob);
            // The arrows get an empty rectangle, so they take neither clicks nor length.
            default: return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* scroller = qobject_cast<const VXSupportDialogScroller*>(widget);
        if (control != CC_ScrollBar || !scroller) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(option->rect), kTrackRadius, kTrackRadius);
        painter->fillPath(track, scroller->trackColor().qColor());
        if (scroller->trackBorderColor()) {
            painter->strokePath(track, QPen(scroller->trackBorderColor()->qColor(), kTrackBorderWidth));
        }
        // With nothing to scroll only the track is drawn.
        if (scroller->maximum() > scroller->minimum()) {
            const VXSupportDialogScroller::KnobShape knob = VXSupportDialogScroller::knobShape(scroller->knobRect());
            QPainterPath path;
            path.addRoundedRect(knob.rect, knob.radius, knob.radius);
            painter->fillPath(path, scroller->knobColor().qColor());
        }
        painter->restore();
    }
};

}  // namespace

// A knob 12 wide and 50 high becomes 6 by 50 with radius 3, half its width, so its ends are full
// half circles; one 16 wide becomes 8 wide with radius 4.
VXSupportDialogScroller::KnobShape VXSupportDialogScroller::knobShape(const QRectF& knob) {
    const double inset = knob.width() <= 12 ? 3 : 4;
    return {knob.adjusted(inset, 0, -inset, 0), inset};
}

VXSupportDialogScroller::VXSupportDialogScroller(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    auto* style = new SupportDialogScrollerStyle;
    // setStyle does not take ownership, so the scroller becomes the style's parent.
    style->setParent(this);
    setStyle(style);
    setAttribute(Qt::WA_TranslucentBackground);
}

void VXSupportDialogScroller::setKnobColor(Color color) {
    knobColor_ = color;
    update();
}

void VXSupportDialogScroller::setTrackColor(Color color) {
    trackColor_ = color;
    update();
}

void VXSupportDialogScroller::setTrackBorderColor(std::optional<Color> color) {
    trackBorderColor_ = std::move(color);
    update();
}

QRectF VXSupportDialogScroller::knobRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return QRectF(style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this));
}
