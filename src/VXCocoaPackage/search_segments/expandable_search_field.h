#pragma once

// VXExpandableSearchField: a search box that rests as a small rounded plate holding an icon,
// pinned to its trailing edge, and expands leftwards over its whole width into a one-line text
// field with a clear button.
//
// - It expands on a click on the plate (and takes the focus); it collapses when cleared (clear
//   button, Escape) or, holding no text, on a click outside the plate, at the end of editing or
//   when its window resigns key. The delegate (held weakly) hears text changes made by the user
//   and every change of the expanded state; texts set in code are not reported.
// - Geometry is hand-written over the constants the layout uses: the plate's leading offset is
//   max(0, width − collapsedWidth) while collapsed and 0 while expanded, and moves over
//   `animationDuration` with ease-out; while a move runs a resize does not reset it.
// - The plate's border lies outside its fill, so the field keeps a margin of the widest border its
//   style can draw on every side: its layout bounds are its rectangle less that margin (none
//   for a style without borders).
// - Only the plate takes clicks: elsewhere the field is masked out and events reach the views
//   behind it. Outside clicks are seen by a local monitor, installed exactly while expanded.
// - `savedTexts` is one table for all fields of the process. Main thread only.

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/local_event_monitor.h"
#include "VXCocoaPackage/search_segments/expandable_search_field_style.h"
#include "VXCocoaPackage/search_segments/expandable_search_text_field.h"

class HoverCustomButton;
class NSUnsmoothableImageView;
class ValueAnimator;
class VXExpandableSearchField;
class VXExpandableSearchFieldPlate;

class VXExpandableSearchFieldDelegate {
public:
    virtual ~VXExpandableSearchFieldDelegate() = default;
    virtual void expandableSearchFieldTextDidChange(VXExpandableSearchField& field) = 0;
    virtual void expandableSearchField(VXExpandableSearchField& field, bool didChangeExpandedState) = 0;
};

// The constants the field's layout applies; the content pair exists while the content is attached.
struct VXExpandableSearchFieldConstants {
    double plateLeading = 0;
    double iconLeading = 0;
    double iconWidth = 0;
    double iconHeight = 0;
    double closeWidth = 0;
    double closeHeight = 0;
    double textTrailing = 0;
    std::optional<double> contentLeading;
    std::optional<double> contentTrailing;
};

// Frames of the field's views, each in its parent's coordinates (Qt's): the plate in the field's
// layout bounds, the icon and content in the plate's fill, the text field and clear button in the
// content. The content keeps room for the clear button and the spacing before it.
struct VXExpandableSearchFieldFrames {
    QRectF plate;
    QRectF icon;
    std::optional<QRectF> content;
    QRectF text;
    QRectF close;
};
double expandableSearchFieldCollapsedOffset(double width, double collapsedWidth);
VXExpandableSearchFieldFrames expandableSearchFieldFrames(const QRectF& bounds,
                                                          const VXExpandableSearchFieldConstants& constants,
                                                          double textHeight);

class VXExpandableSearchField : public QWidget, private VXExpandableSearchTextFieldDelegate {
    Q_OBJECT

public:
    // As loaded from an interface file: the default style.
    explicit VXExpandableSearchField(QWidget* parent = nullptr);
    explicit VXExpandableSearchField(VXExpandableSearchFieldStyle style, QWidget* parent = nullptr);
    ~VXExpandableSearchField() override;

    std::weak_ptr<VXExpandableSearchFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VXExpandableSearchFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    bool isExpanded() const { return isExpanded_; }
    std::string text() const;
    // Stores the text and restyles; the delegate is not told.
    void setText(const std::string& text);
    HoverCustomButton* closeButton() const { return closeControl_; }
    const VXExpandableSearchFieldStyle& style() const { return style_; }
    void setStyle(VXExpandableSearchFieldStyle style);

    VXExpandableSearchFieldPlate* plate() const { return plate_; }
    QWidget* clipView() const { return clipView_; }
    NSUnsmoothableImageView* iconView() const { return iconView_; }
    QWidget* contentView() const { return contentView_; }
    VXExpandableSearchTextField* textField() const { return textField_; }
    const VXExpandableSearchFieldConstants& constants() const { return constants_; }
    bool isAnimating() const { return isAnimating_; }
    bool hasOutsideClickMonitor() const { return outsideClickMonitor_.has_value(); }
    // The bounds the layout uses: the rectangle less the border margin.
    QRectF layoutBounds() const;

    virtual void expand(bool animated, bool focus);
    virtual void collapse(bool animated);
    virtual void clearText();
    virtual void saveText(const std::string& key);
    virtual void restoreText(const std::string& key);
    static std::map<std::string, std::string>& savedTexts();

    // The text field is its window's first responder, while expanded.
    bool isFocused() const;
    // The view that takes a click at `point` (the parent's coordinates): none beside the plate.
    QWidget* hitTest(const QPoint& point) const;
    void windowDidResignKey();
    void closePressed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setup();
    void updateAppearance();
    void layoutViews();
    void attachContentView();
    void installOutsideClickMonitor();
    void removeOutsideClickMonitor();
    void focusTextField();
    void setPlateLeading(double value);
    void tellExpandedState(bool expanded);
    void tellTextChanged();
    double borderMargin() const;

    void controlTextDidChange() override;
    void controlTextDidEndEditing() override;
    bool doCommandBySelector(const std::string& selector) override;

    std::weak_ptr<VXExpandableSearchFieldDelegate> delegate_;
    double animationDuration_ = 0.2;
    bool isExpanded_ = false;
    VXExpandableSearchFieldStyle style_;
    VXExpandableSearchFieldPlate* plate_ = nullptr;
    QWidget* clipView_ = nullptr;
    NSUnsmoothableImageView* iconView_ = nullptr;
    QWidget* contentView_ = nullptr;
    VXExpandableSearchTextField* textField_ = nullptr;
    HoverCustomButton* closeControl_ = nullptr;
    VXExpandableSearchFieldConstants constants_;
    ValueAnimator* plateAnimator_ = nullptr;
    bool isAnimating_ = false;
    std::optional<LocalEventMonitorToken> outsideClickMonitor_;
    QFont appliedFont_;
    WindowEventsObserver windowEvents_;
    WindowChangeTracker windowChange_;
};
