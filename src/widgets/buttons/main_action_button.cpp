/*
 * Draws the button's plate in the button itself and its title and arrow in a separate overlay
 * widget. Waking builds the overlay first and then registers a callback that sets the state
 * modifiers and pushes the title and enabled state into the overlay; later changes of either push
 * the same way. Geometry and visibility pass from button to overlay through an event filter the
 * button puts on itself. Mouse and hover events pass back from overlay to button.
 */
#include "widgets/buttons/main_action_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "design_tokens/figma_color.h"
#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/views/appearance_follower.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using M = CustomButtonStyleDefaultModifier;

constexpr double kCornerRadius = 8;

// Whether the bundle has the plate's pictures; without them the plate is painted.
bool hasPlatePictures() { return !namedImage("main_action_btn").isNull(); }

// A stand-in arrow drawn at twice its size: a small downward chevron in the title's colour, so it
// reads on the plate as the title does.
Image drawnStandIn(const std::string& name) {
    // 18 points is also kOptionsSide, the fixed side of the arrow button. With ratio 2 the bitmap
    // has 36 by 36 pixels, while the path below is still given in points.
    const QSize size(18, 18);
    QImage picture(size * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool disabled = name.ends_with("_disabled");
    const QColor color = (disabled ? FigmaColor::varButtonsMainTxtDisabled : FigmaColor::varButtonsMainTxt).color().qColor();
    QPainterPath chevron;
    // The tip lies at x 9, the middle of the 18 points. The arms reach 3.5 to each side, and the
    // round caps add half the pen's width, 0.8, which stays well inside the picture.
    chevron.moveTo(5.5, 7.5);
    chevron.lineTo(9, 11);
    chevron.lineTo(12.5, 7.5);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
    painter.end();
    return Image::withRepresentations({picture});
}

}  // namespace

// rfind with position 0 can match only at the start, so both arrow names get the drawn fallback.
// Any other missing picture comes back null.
Image MainActionButton::image(const std::string& name) {
    Image named = namedImage(name);
    if (!named.isNull() || name.rfind("choose_action_arrow", 0) != 0) return named;
    return drawnStandIn(name);
}

MainActionButton::MainActionButton(QWidget* parent) : HoverCustomButton(parent) {
    setImagePosition(ImagePosition::imageOnly);
}

// Alpha 0 hides the title the base would draw but leaves the text in place, so title() can still
// supply the overlay's label.
CustomButtonStyleModifierRef MainActionButton::defaultStyleModifier() const {
    return compoundModifier({M::textMargin(5, 5), M::textColor(Color(0, 0, 0, 0))});
}

// Picks painting or pictures anew on each call. The picture "main_action_btn" alone decides, so a
// bundle that has it must bring the hover, click and disabled pictures too.
CustomButtonStyleModifierRef MainActionButton::styleModifier(State state) const {
    if (!hasPlatePictures()) {
        // Painted at the button's own size and scale, in the colours of the look it is drawn in.
        ButtonPlate plate = button_plates::accent(kCornerRadius);
        // The footer it lies on is near the accent's colour in either look: an outline in the
        // arrow's colour sets the plate off from it.
        const auto outline = ButtonPaintStyle::color(FigmaColor::varButtonsMainIcon.color());
        plate.border = {outline, outline, outline, ButtonPaintStyle::color(FigmaColor::varButtonsMainStrokeDisabled.color())};
        plate.borderWidth = 1;
        const StateModifiers paints = paintModifiers(plate.fill, plate.border, plate.borderWidth, plate.cornerRadius);
        switch (state) {
            case State::normal: return paints.normal;
            case State::hovered: return paints.hovered;
            case State::disabled: break;
        }
        // The disabled paints have colours of their own, so the alpha for the disabled state is
        // set to 1.0 and they show at full strength.
        return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
            paints.disabled, compoundModifier({M::alphaValueForDisabledState(1.0)})});
    }
    // Normal and hovered share one alternate picture and differ only in the main one. Disabled
    // uses the same picture for both, so the alternate cannot change its look.
    switch (state) {
        case State::normal:
            return compoundModifier({M::customImage(image("main_action_btn")),
                                     M::customAlternateImage(image("main_action_btn_click"))});
        case State::hovered:
            return compoundModifier({M::customImage(image("main_action_btn_hover")),
                                     M::customAlternateImage(image("main_action_btn_click"))});
        case State::disabled: break;
    }
    return compoundModifier({M::customImage(image("main_action_btn_disable")),
                             M::customAlternateImage(image("main_action_btn_disable")),
                             M::alphaValueForDisabledState(1.0)});
}

void MainActionButton::applyStandardTypeModifiers() {
    setStateModifiers(styleModifier(State::normal), styleModifier(State::hovered), styleModifier(State::disabled));
}

// The order matters: the callback's first run delivers a title set before waking, and
// updateContent does nothing while content_ is null, so the overlay has to exist by then.
void MainActionButton::awakeFromNib() {
    commonInit();
    setupContent();
    // The pictures are drawn ahead in the look's colours: a new look draws them again.
    followAppearance(*this, "pictures", [this] {
        applyStandardTypeModifiers();
        updateContent();
    });
}

// Without a parent there is nowhere to put a sibling, so the button goes on with no overlay and no
// filter. Call it once per button, since each call makes a new overlay.
void MainActionButton::setupContent() {
    QWidget* superview = parentWidget();
    if (!superview) return;
    auto* content = new MainActionButtonContent(superview);
    content->setTarget(this);
    content_ = content;
    content->raise();
    installEventFilter(this);
    // Picks up the geometry and visibility set before the filter was installed, for which no
    // further event will come.
    followGeometry();
}

// Button and overlay have the same parent, so geometry() can be copied without mapping. content_
// is a QPointer and turns null if the parent deletes the overlay first.
void MainActionButton::followGeometry() {
    if (!content_) return;
    content_->setGeometry(geometry());
    // isHidden() tells whether the button itself is hidden. isVisible() would also be false while
    // only the window is not shown yet, and the overlay would then be hidden explicitly.
    content_->setVisible(!isHidden());
    content_->raise();
}

// Qt stores the new geometry and hidden flag before it sends these events, so followGeometry reads
// current values. The events still go on to the base.
bool MainActionButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide: followGeometry(); break;
            default: break;
        }
    }
    return HoverCustomButton::eventFilter(watched, event);
}

// The base goes first, because updateContent reads isEnabled() back from it; setTitle keeps the
// same order for title().
void MainActionButton::setEnabled(bool enabled) {
    HoverCustomButton::setEnabled(enabled);
    updateContent();
}

void MainActionButton::setTitle(const std::string& title) {
    HoverCustomButton::setTitle(title);
    updateContent();
}

void MainActionButton::updateContent() {
    if (content_) content_->update(isEnabled(), title());
}

MainActionButtonContent::MainActionButtonContent(QWidget* parent)
    : QWidget(parent), optionsButton_(new QPushButton(this)), titleLabel_(new AttributedLabel(this)) {
    optionsButton_->setFlat(true);
    // Tab reaches the arrow, but a click on it does not take the keyboard focus.
    optionsButton_->setFocusPolicy(Qt::TabFocus);
    optionsButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    // Mouse events over the label go to this widget, whose event() forwards them to the button.
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setupLayout();
}

void MainActionButtonContent::setupLayout() {
    optionsButton_->setFixedSize(kOptionsSide, kOptionsSide);
    optionsButton_->setIconSize(QSize(kOptionsSide, kOptionsSide));
}

void MainActionButtonContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A row of the title and the arrow, centred one point right of the middle; its trailing edge
    // keeps 10 points from the right, so the row is at most width - 2 * 11 wide.
    const int fixed = kSpacing + kOptionsSide;
    const int natural = titleLabel_->sizeHint().width() + fixed;
    // At width 220 the limit is 198. A title 100 wide gives a row of 121 from x 50, with the arrow
    // at 153. One 300 wide is cut to a label of 177 from x 12, with the arrow from 192 to 210, 10
    // short of the edge. The lower bound keeps the label's width from going negative in a very
    // narrow button.
    const int rowWidth = std::max(fixed, std::min(natural, width() - 2 * (kTrailingInset + 1)));
    const int left = (width() - rowWidth) / 2 + 1;
    const int labelWidth = rowWidth - fixed;
    const int labelHeight = titleLabel_->sizeHint().height();
    titleLabel_->setGeometry(left, (height() - labelHeight) / 2 - 2, labelWidth, labelHeight);
    optionsButton_->move(left + labelWidth + kSpacing, (height() - kOptionsSide) / 2);
}

void MainActionButtonContent::update(bool isEnabled, const std::string& title) {
    arrowImageName_ = isEnabled ? "choose_action_arrow" : "choose_action_arrow_disabled";
    optionsButton_->setIcon(MainActionButton::image(arrowImageName_).icon());
    const FigmaTextStyle style = FigmaTextStyle::button_main;
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(
        style, isEnabled ? FigmaColor::varButtonsMainTxt : FigmaColor::varButtonsMainTxtDisabled,
        ParagraphStyle::Alignment::left, ParagraphStyle::LineBreakMode::byTruncatingTail, style.textStyleData().kern);
    titleLabel_->setAttributedString(bridge->convertString(title));
    // A new title changes the label's size hint but not this widget's size, so Qt sends no resize
    // event; this one runs the row's layout again.
    QResizeEvent relayout(size(), size());
    resizeEvent(&relayout);
}

bool MainActionButtonContent::event(QEvent* event) {
    // Everything but the arrow is the main button's: the pointer's presses, moves and hover.
    if (target_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // The position is mapped again through global coordinates because the receiver
                // expects it in its own. Returning true below keeps the event from also reaching
                // the parent.
                const QPointF at = target_->mapFromGlobal(mouse->globalPosition());
                QMouseEvent forwarded(mouse->type(), at, mouse->scenePosition(), mouse->globalPosition(),
                                      mouse->button(), mouse->buttons(), mouse->modifiers());
                QApplication::sendEvent(target_, &forwarded);
                return true;
            }
            // The overlay covers the button, so the pointer's entering is noticed here and the
            // hover methods are called directly. The event then takes its usual way through
            // QWidget.
            case QEvent::Enter: target_->mouseEntered(); break;
            case QEvent::Leave: target_->mouseExited(); break;
            default: break;
        }
    }
    return QWidget::event(event);
}
