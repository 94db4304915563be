/*
 * Runs a search field that opens from a narrow plate to its full width and shuts again. One
 * number, the plate's leading offset, drives the geometry: expand and collapse move it,
 * setPlateLeading stores it, and layoutViews turns it into child geometries and the mask.
 * updateAppearance copies the style into the layout constants and the children, then lays out
 * again. The plate, the editor, the close button, the window's loss of key and a click monitor
 * that lives only while the field is expanded all feed into these few methods.
 */
#include "VXCocoaPackage/search_segments/expandable_search_field.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/paint_scale.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/search_segments/expandable_search_field_plate.h"
#include "VXCocoaPackage/search_segments/pixel_rect.h"
#include "VXCocoaPackage/search_segments/value_animator.h"
#include "VXCocoaPackage/views/appearance_follower.h"

namespace {

// The toolkit's ease-out timing curve.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// Negative when `inner` is the larger, so an oversized item sticks out equally on both sides:
// centred(20, 30) is -5.
double centred(double outer, double inner) { return (outer - inner) / 2; }

}  // namespace

double expandableSearchFieldCollapsedOffset(double width, double collapsedWidth) {
    // A width of 200 with a collapsed width of 30 gives 170; a field narrower than its collapsed
    // width gives 0, and the plate fills it.
    return std::max(0.0, width - collapsedWidth);
}

// Each frame is in its own parent's coordinates: the plate in the field's, icon and content in the
// clip view's, text and close button in the content view's. So only the plate adds the origin of
// `bounds`.
VXExpandableSearchFieldFrames expandableSearchFieldFrames(const QRectF& bounds,
                                                          const VXExpandableSearchFieldConstants& c,
                                                          double textHeight) {
    VXExpandableSearchFieldFrames frames;
    const double plateWidth = std::max(0.0, bounds.width() - c.plateLeading);
    frames.plate = QRectF(bounds.x() + c.plateLeading, bounds.y(), plateWidth, bounds.height());
    const double height = bounds.height();
    frames.icon = QRectF(c.iconLeading, centred(height, c.iconHeight), c.iconWidth, c.iconHeight);
    // The two pins are set only while the field is expanded; without them the content frame stays
    // empty and layoutViews leaves those views alone.
    if (!c.contentLeading || !c.contentTrailing) return frames;
    // The trailing constants are negative. With the icon ending at 24, spacing 6, inset 8 and a
    // close button 14 wide, a plate of 200 gives left 30, right 192 and width 162: the button
    // starts at 148 and the text ends at 142. A plate of 30 would give -8, so the width becomes 14
    // + 6 = 20 and the text gets 0.
    const double left = frames.icon.right() + *c.contentLeading;
    const double right = plateWidth + *c.contentTrailing;
    // The trailing pin gives way first: the content never gets narrower than its clear button
    // and the spacing before it.
    const double width = std::max(right - left, c.closeWidth - c.textTrailing);
    frames.content = QRectF(left, 0, width, height);
    frames.close = QRectF(width - c.closeWidth, centred(height, c.closeHeight), c.closeWidth, c.closeHeight);
    frames.text = QRectF(0, centred(height, textHeight), std::max(0.0, frames.close.x() + c.textTrailing), textHeight);
    return frames;
}

VXExpandableSearchField::VXExpandableSearchField(QWidget* parent)
    : VXExpandableSearchField(VXExpandableSearchFieldStyle(), parent) {}

VXExpandableSearchField::VXExpandableSearchField(VXExpandableSearchFieldStyle style, QWidget* parent)
    : QWidget(parent),
      style_(std::move(style)),
      windowEvents_({.resignKey = [this](QWidget*) { windowDidResignKey(); }, .becomeKey = nullptr, .resized = nullptr},
                    this) {
    // The children have to exist first: updateAppearance and the layout use them without null
    // checks.
    setup();
    updateAppearance();
    setPlateLeading(expandableSearchFieldCollapsedOffset(layoutBounds().width(), style_.collapsedWidth));
}

VXExpandableSearchField::~VXExpandableSearchField() {
    // The children outlive this part of the field: nothing of theirs may call back into it.
    textField_->setTextDelegate(nullptr);
    textField_->setOnResponderChange(nullptr);
    plate_->setOnHoveredValueChanged(nullptr);
    plate_->setOnMouseDown(nullptr);
    removeOutsideClickMonitor();
    windowEvents_.stop();
}

// One table for all fields in the process, kept in memory only; fields that use the same key share
// an entry.
std::map<std::string, std::string>& VXExpandableSearchField::savedTexts() {
    static std::map<std::string, std::string> table;
    return table;
}

// Nests the views as plate, clip view, then icon and content, with the editor and close button
// inside the content. The content starts hidden, which attachContentView reads as not attached.
void VXExpandableSearchField::setup() {
    plate_ = new VXExpandableSearchFieldPlate(this);
    clipView_ = new QWidget(plate_);
    iconView_ = new NSUnsmoothableImageView(clipView_);
    contentView_ = new QWidget(clipView_);
    contentView_->hide();
    textField_ = new VXExpandableSearchTextField(contentView_);
    closeControl_ = CustomButton::create<HoverCustomButton>(contentView_);

    // The guarded pointer turns null only once the base class destructors run, so the destructor
    // has to clear these callbacks as well.
    QPointer<VXExpandableSearchField> field(this);
    plate_->setOnMouseDown([field] {
        if (field) field->expand(true, true);
    });
    plate_->setOnHoveredValueChanged([field](bool) {
        if (field) field->updateAppearance();
    });
    textField_->setOnResponderChange([field] {
        if (field) field->updateAppearance();
    });

    textField_->setFrame(false);
    textField_->setAutoFillBackground(false);
    textField_->setAttribute(Qt::WA_MacShowFocusRect, false);
    textField_->setTextDelegate(this);

    closeControl_->setTitle("");
    closeControl_->setImagePosition(ImagePosition::imageOnly);
    connect(closeControl_, &KitButton::actionSent, this, [field] {
        if (field) field->closePressed();
    });

    plateAnimator_ = new ValueAnimator([this](const QVariant& value) { setPlateLeading(value.toDouble()); }, this);
}

std::string VXExpandableSearchField::text() const { return textField_->text().toStdString(); }

// Does not call the delegate itself; clearText and restoreText do so afterwards.
void VXExpandableSearchField::setText(const std::string& text) {
    textField_->setText(QString::fromStdString(text));
    updateAppearance();
}

void VXExpandableSearchField::setStyle(VXExpandableSearchFieldStyle style) {
    style_ = std::move(style);
    updateAppearance();
}

// Takes the wider of the two borders whatever the focus, so the plate does not change size when
// focus does. Line widths of 1 and 2.5 give a margin of 3.
double VXExpandableSearchField::borderMargin() const {
    const std::optional<double> scale = widgetScale(this);
    double margin = 0;
    for (double width : {style_.borderWidth, style_.focusedBorderWidth}) {
        if (width > 0) margin = std::max(margin, std::ceil(plateBorderLineWidth(width, scale)));
    }
    return margin;
}

QRectF VXExpandableSearchField::layoutBounds() const {
    const double margin = borderMargin();
    return QRectF(QPointF(0, 0), QSizeF(size())).adjusted(margin, margin, -margin, -margin);
}

// While the field rests collapsed, layoutViews overwrites this value with the collapsed offset; it
// holds only when expanded or animating.
void VXExpandableSearchField::setPlateLeading(double value) {
    constants_.plateLeading = value;
    layoutViews();
}

void VXExpandableSearchField::layoutViews() {
    const QRectF bounds = layoutBounds();
    // Recomputed at each layout so the resting plate stays at the right edge: with a collapsed
    // width of 30, growing from 200 to 260 moves the offset from 170 to 230.
    if (!isExpanded_ && !isAnimating_) {
        constants_.plateLeading = expandableSearchFieldCollapsedOffset(bounds.width(), style_.collapsedWidth);
    }
    const VXExpandableSearchFieldFrames frames =
        expandableSearchFieldFrames(bounds, constants_, textField_->sizeHint().height());
    plate_->setFrame(frames.plate, borderMargin());
    // Qt clips children to their parent, so this keeps icon and text within the plate's fill while
    // the plate is too narrow for them.
    clipView_->setGeometry(pixelRect(plate_->fillRect()));
    iconView_->setGeometry(pixelRect(frames.icon));
    if (frames.content) {
        contentView_->setGeometry(pixelRect(*frames.content));
        textField_->setGeometry(pixelRect(frames.text));
        closeControl_->setGeometry(pixelRect(frames.close));
    }
    // Beside the plate the field is not there for the pointer; an empty mask would mean no mask.
    const QRect plateArea = plate_->geometry();
    setMask(plateArea.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(plateArea));
}

void VXExpandableSearchField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

void VXExpandableSearchField::updateAppearance() {
    constants_.iconLeading = style_.contentInset;
    constants_.iconWidth = style_.iconSize.width();
    constants_.iconHeight = style_.iconSize.height();
    constants_.closeWidth = style_.closeSize.width();
    constants_.closeHeight = style_.closeSize.height();
    constants_.textTrailing = -style_.itemSpacing;
    // Refreshed only when already set: filling an empty pin here would lay out the content of a
    // collapsed field.
    if (constants_.contentLeading) constants_.contentLeading = style_.itemSpacing;
    if (constants_.contentTrailing) constants_.contentTrailing = -style_.contentInset;

    const bool focused = isFocused();
    plate_->setCornerRadius(style_.cornerRadius);
    plate_->setBorderWidth(focused ? style_.focusedBorderWidth : style_.borderWidth);
    plate_->setFillColor(!isExpanded_ && plate_->isHovered() ? std::optional<Color>(style_.background.hover)
                                                             : style_.background.state);
    plate_->setBorderColor(focused ? style_.focusedBorderColor : style_.borderColor);
    iconView_->setImage(style_.icon);
    closeControl_->setWith(style_.closeImage, style_.closeImage, style_.closeImage);
    closeControl_->setHidden(textField_->text().isEmpty());

    AppearancePalette colours = {{QPalette::Base, Color()}};
    if (style_.textColor) colours.emplace_back(QPalette::Text, *style_.textColor);
    QString placeholder;
    if (style_.placeholder) {
        placeholder = style_.placeholder->text();
        // The palette holds one placeholder colour, so that of the first character serves for the
        // whole text.
        if (auto colour = style_.placeholder->attributesAt(0).foregroundColor)
            colours.emplace_back(QPalette::PlaceholderText, *colour);
    }
    setAppearancePalette(*textField_, std::move(colours));
    textField_->setPlaceholderText(placeholder);
    // Only a new font: the editor turns each one it gets into its unsmoothed twin.
    const QFont font = style_.font ? style_.font->qFont() : QApplication::font(textField_);
    if (font != appliedFont_) {
        appliedFont_ = font;
        textField_->setFont(font);
    }
    layoutViews();
}

void VXExpandableSearchField::attachContentView() {
    // isHidden reports the content's own flag, unlike isVisible, so the test also works while the
    // field itself is not on screen.
    if (!contentView_->isHidden()) return;
    constants_.contentLeading = style_.itemSpacing;
    constants_.contentTrailing = -style_.contentInset;
    contentView_->show();
    layoutViews();
}

void VXExpandableSearchField::expand(bool animated, bool focus) {
    // A repeated call can only move the focus; the delegate is not told again.
    if (isExpanded_) {
        if (focus) focusTextField();
        return;
    }
    isExpanded_ = true;
    installOutsideClickMonitor();
    attachContentView();
    if (!animated) {
        isAnimating_ = false;
        plateAnimator_->set(0.0);
        if (isExpanded_ && focus) focusTextField();
    } else {
        isAnimating_ = true;
        QPointer<VXExpandableSearchField> field(this);
        // Starts from the present offset, so reopening during a collapse that has reached 60 runs
        // from 60 to 0 without a jump.
        plateAnimator_->animate(constants_.plateLeading, 0.0, animationDuration_, easeOut(), [field, focus] {
            if (!field) return;
            field->isAnimating_ = false;
            // The field may have been collapsed again meanwhile, and its editor hidden.
            if (focus && field->isExpanded_) field->focusTextField();
        });
    }
    updateAppearance();
    tellExpandedState(true);
}

void VXExpandableSearchField::collapse(bool animated) {
    if (!isExpanded_) return;
    // Cleared before the content is hidden: should hiding the editor end its editing and call back
    // into collapse, that call returns at once.
    isExpanded_ = false;
    removeOutsideClickMonitor();
    contentView_->hide();
    // Without the pins the frame calculation skips the content, and updateAppearance will not fill
    // them in again.
    constants_.contentLeading.reset();
    constants_.contentTrailing.reset();
    const double offset = expandableSearchFieldCollapsedOffset(layoutBounds().width(), style_.collapsedWidth);
    if (!animated) {
        isAnimating_ = false;
        plateAnimator_->set(offset);
    } else {
        isAnimating_ = true;
        QPointer<VXExpandableSearchField> field(this);
        plateAnimator_->animate(constants_.plateLeading, offset, animationDuration_, easeOut(), [field] {
            if (field) field->isAnimating_ = false;
        });
    }
    // In the animated case isAnimating_ must be true by now, since this ends in layoutViews, which
    // would otherwise jump the plate to its collapsed offset.
    updateAppearance();
    tellExpandedState(false);
}

void VXExpandableSearchField::clearText() {
    // An already empty field stays silent, so the delegate hears of a clearing only when there was
    // text to clear.
    if (textField_->text().isEmpty()) return;
    setText("");
    tellTextChanged();
}

void VXExpandableSearchField::saveText(const std::string& key) { savedTexts()[key] = text(); }

// Takes the entry out of the table, so a second call with the same key finds nothing, empties the
// field and collapses it. The delegate is told of the text even if it is the same as before.
void VXExpandableSearchField::restoreText(const std::string& key) {
    std::string restored;
    if (auto it = savedTexts().find(key); it != savedTexts().end()) {
        restored = it->second;
        savedTexts().erase(it);
    }
    setText(restored);
    tellTextChanged();
    if (!restored.empty()) {
        expand(false, false);
    } else {
        collapse(false);
    }
}

bool VXExpandableSearchField::isFocused() const {
    QWidget* window = viewWindow(this);
    // The window's focusWidget still names the editor while the window is inactive, where hasFocus
    // would be false, so the focused border does not depend on activation.
    return window && isExpanded_ && window->focusWidget() == textField_;
}

void VXExpandableSearchField::focusTextField() {
    QWidget* window = viewWindow(this);
    if (window && viewWindow(textField_) == window) textField_->becomeFirstResponder();
}

// `point` is in the parent's coordinates. Beside the plate the answer is null, even within the
// field's own rectangle.
QWidget* VXExpandableSearchField::hitTest(const QPoint& point) const {
    const QPoint local = mapFromParent(point);
    if (!plate_->geometry().contains(local)) return nullptr;
    QWidget* child = childAt(local);
    return child ? child : const_cast<VXExpandableSearchField*>(this);
}

void VXExpandableSearchField::installOutsideClickMonitor() {
    if (outsideClickMonitor_) return;
    QPointer<VXExpandableSearchField> field(this);
    outsideClickMonitor_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
        eventMaskFor(event_type::leftMouseDown), [field](const LocalEvent&) {
            // A field with text stays open on outside clicks. The event is passed on in either
            // case, so the click still reaches what it was aimed at.
            if (field && field->isExpanded_ && field->textField_->text().isEmpty() &&
                !isMouseOverView(field->plate_)) {
                field->collapse(true);
            }
            return EventFate::pass;
        });
}

void VXExpandableSearchField::removeOutsideClickMonitor() {
    if (outsideClickMonitor_) LocalEventMonitors::removeMonitor(*outsideClickMonitor_);
    outsideClickMonitor_.reset();
}

void VXExpandableSearchField::windowDidResignKey() {
    if (isExpanded_ && textField_->text().isEmpty()) {
        collapse(true);
    } else {
        updateAppearance();
    }
}

void VXExpandableSearchField::closePressed() {
    // Clearing comes first, so the delegate hears of the empty text before it hears of the
    // collapse.
    clearText();
    collapse(true);
}

bool VXExpandableSearchField::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Both events matter because viewWindow needs a native window: a field put into a parent
    // before that window is created finds it only at Show.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && windowChange_.changed(this)) {
        windowEvents_.observe(viewWindow(this));
    }
    return handled;
}

void VXExpandableSearchField::tellExpandedState(bool expanded) {
    // The delegate is held weakly; the lock keeps it alive for the length of the call, and a
    // delegate that is gone is skipped.
    if (auto delegate = delegate_.lock()) delegate->expandableSearchField(*this, expanded);
}

void VXExpandableSearchField::tellTextChanged() {
    if (auto delegate = delegate_.lock()) delegate->expandableSearchFieldTextDidChange(*this);
}

void VXExpandableSearchField::controlTextDidChange() {
    updateAppearance();
    tellTextChanged();
}

void VXExpandableSearchField::controlTextDidEndEditing() {
    // Needed even when the text keeps the field open, because the border depends on the focus.
    updateAppearance();
    if (textField_->text().isEmpty()) collapse(true);
}

bool VXExpandableSearchField::doCommandBySelector(const std::string& selector) {
    if (selector != "cancelOperation:") return false;
    clearText();
    collapse(true);
    return true;
}
