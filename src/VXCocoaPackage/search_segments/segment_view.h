#pragma once

// VXSegmentView: one segment of the segmented control: its title and a hover background, which
// shows only while the pointer is over the segment and it is not the selected one.
//
// - The title is centred (offset by the item's shift) and keeps 4 + titleMargin points from the
//   right edge; when the segment has less room than its title needs, the title is elided: it gives
//   way before the segment goes below its minimum width.
// - Hover comes from a tracking area active in the key window; the background fades over
//   fadeDuration (0.1 s).
// - A click and an accessibility press call onSegmentPressed. Accessibility sees a page tab named
//   by its title, checked while active.
// - Only the segmented control makes segment views. Main thread only.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/button_paint.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"
#include "VXCocoaPackage/search_segments/segment_item.h"

class ValueAnimator;

// Which of a ColoredView's two paints a ButtonPaintStyle goes to.
enum class ColoredViewPart { fill, border };
// Sets the part's colour, gradient and angle from `paint`; no paint clears colour and gradient.
void applyPaint(ColoredView& view, ColoredViewPart part, const std::optional<ButtonPaintStyle>& paint);

// A ColoredView drawn at an opacity of its own (the layer's alpha elsewhere).
class FadingColoredView : public ColoredView {
    Q_OBJECT

public:
    using ColoredView::ColoredView;
    double alphaValue() const { return alpha_; }
    void setAlphaValue(double alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double alpha_ = 1;
};

// The title: one line, elided at the tail when it has less room than it needs.
class VXSegmentTitleLabel : public AttributedLabel {
    Q_OBJECT

public:
    using AttributedLabel::AttributedLabel;
    void setTitle(const AttributedString& title);
};

// The width a segment asks for: its title's with the shift and margins, at least its minimum.
double segmentNaturalWidth(const VXSegmentItem& item, double titleWidth);
// Where the title goes in a segment of `size` (Qt coordinates) for its natural `titleSize`.
QRectF segmentTitleFrame(const VXSegmentItem& item, QSizeF size, QSizeF titleSize);

class VXSegmentView : public QWidget, public TrackingAreaOwner {
    Q_OBJECT

public:
    // Entered and exited, active in the key window, over the visible rectangle.
    static constexpr TrackingAreaOptions kAreaOptions = tracking_area_option::mouseEnteredAndExited |
                                                        tracking_area_option::activeInKeyWindow | 0x200;

    VXSegmentView(VXSegmentItem segment, double cornerRadius, std::optional<ButtonPaintStyle> hoverPaint,
                  double contentInsetX, double contentInsetY, std::optional<ButtonPaintStyle> hoverBorderPaint,
                  double hoverBorderWidth, QWidget* parent = nullptr);
    ~VXSegmentView() override;

    const std::function<void(VXSegmentView&)>& onSegmentPressed() const { return onSegmentPressed_; }
    void setOnSegmentPressed(std::function<void(VXSegmentView&)> handler) { onSegmentPressed_ = std::move(handler); }
    VXSegmentTitleLabel* titleLabel() const { return titleLabel_; }
    FadingColoredView* hoverBG() const { return hoverBG_; }
    const VXSegmentItem& segment() const { return segment_; }
    const std::optional<ButtonPaintStyle>& hoverPaint() const { return hoverPaint_; }
    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    bool isHovered() const { return isHovered_; }
    double fadeDuration() const { return fadeDuration_; }
    void setFadeDuration(double seconds) { fadeDuration_ = seconds; }

    // Shows `title` (the item's title or its active one) and places it anew.
    void setShownTitle(const AttributedString& title);
    // The hover rule: the background fades in while hovered and not active, out otherwise.
    void updateHover();
    void accessibilityPerformPress();
    double naturalWidth() const;

    void mouseEntered() override;
    void mouseExited() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTrackingAreas();
    void layoutContent();

    std::function<void(VXSegmentView&)> onSegmentPressed_;
    VXSegmentTitleLabel* titleLabel_ = nullptr;
    FadingColoredView* hoverBG_ = nullptr;
    double cornerRadius_;
    std::optional<ButtonPaintStyle> hoverPaint_;
    double contentInsetX_;
    double contentInsetY_;
    std::optional<ButtonPaintStyle> hoverBorderPaint_;
    double hoverBorderWidth_;
    VXSegmentItem segment_;
    bool isActive_ = false;
    bool isHovered_ = false;
    std::shared_ptr<const TrackingArea> trackingArea_;
    TrackingAreas areas_{this, this};
    ValueAnimator* fader_ = nullptr;
    double fadeDuration_ = 0.1;
};
