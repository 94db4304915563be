/*
 * Draws and runs a push button on top of QAbstractButton, leaving pictures and titles to a
 * replaceable cell. A paint lets the background hook draw, chooses the normal or alternate
 * content, asks the cell for the rectangles and has it draw into them. The cell holds no content
 * of its own but reads it from the button through its control view, which must therefore be set
 * whenever a cell is installed. Layout is done in y-up coordinates and flipped to Qt's only at the
 * moment of drawing. The size hint and the layout add the same title padding, so a change to one
 * needs the same change in the other.
 */
#include "VXCocoaPackage/buttons/kit_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/plumbing/press_keys.h"
#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/views/flip.h"
#include "foundation/text/attributed_text_layout.h"

namespace {

// The button's own font wins over the widget's. Measuring and drawing both come here, so a title
// is drawn with the font its size was taken from.
QFont fallbackFontOf(const KitButton* button) {
    if (!button) return QFont();
    return button->kitFont() ? button->kitFont()->qFont() : button->font();
}

bool isVertical(ImagePosition position) {
    return position == ImagePosition::imageBelow || position == ImagePosition::imageAbove;
}

}  // namespace

// A cell without a view counts as enabled. The widget's flag is also false while a parent widget
// is disabled.
bool KitButtonCell::isEnabled() const { return !controlView_ || controlView_->QWidget::isEnabled(); }

AttributedString KitButtonCell::attributedTitle() const {
    return controlView_ ? controlView_->attributedTitle() : AttributedString();
}

// Chooses between the alternate and the normal image exactly as paintEvent() does. If the two
// choices differed, a picture would be fitted into a rectangle made for another size.
QRectF KitButtonCell::imageRectForBounds(const QRectF& bounds) const {
    if (!controlView_) return {};
    const Image image = controlView_->showsAlternate() && !controlView_->alternateImage().isNull()
                            ? controlView_->alternateImage()
                            : controlView_->image();
    const std::optional<QSizeF> size = image.isNull() ? std::nullopt : std::optional(image.size());
    return kitButtonLayout(bounds, size, controlView_->titleContentSize(), controlView_->imagePosition(),
                           controlView_->alignment() != ParagraphStyle::Alignment::center)
        .image;
}

// Measures with the normal image even while the alternate one shows, so the title does not move
// during a press when the two differ in size.
QRectF KitButtonCell::titleRectForBounds(const QRectF& bounds) const {
    if (!controlView_) return {};
    const Image image = controlView_->image();
    const std::optional<QSizeF> size = image.isNull() ? std::nullopt : std::optional(image.size());
    return kitButtonLayout(bounds, size, controlView_->titleContentSize(), controlView_->imagePosition(),
                           controlView_->alignment() != ParagraphStyle::Alignment::center)
        .title;
}

// Works only inside a paint, when there is a current context with a painter; otherwise it does
// nothing. The frame arrives y-up and is flipped against the button's height.
void KitButtonCell::drawImage(const Image& image, const QRectF& frame, KitButton* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter() || image.isNull() || !controlView) return;
    const QRectF target = yUpRectToQt(frame, controlView->height());
    image.draw(*context->painter(), fittedRect(image.size(), target));
}

// Returns the rectangle the text covers, in the same y-up terms as the frame, or an empty one when
// nothing was drawn.
QRectF KitButtonCell::drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter() || !controlView) return {};
    // Written as a negated comparison so that a NaN width is turned away along with zero and
    // negative ones.
    if (title.length() == 0 || !(frame.width() > 0)) return {};
    QPainter& painter = *context->painter();
    const QFont fallback = context->textFont(fallbackFontOf(controlView));
    // The padding is taken off both sides, and a frame narrower than the two paddings gives a
    // width of 0, not a negative one.
    const AttributedTextLayout layout(title, std::max(0.0, frame.width() - 2 * kTitlePadding), fallback,
                                      controlView->layoutDirection());
    const QRectF qtFrame = yUpRectToQt(frame, controlView->height());
    const QPointF topLeft(qtFrame.x() + kTitlePadding, qtFrame.y() + (qtFrame.height() - layout.size().height()) / 2);
    painter.save();
    painter.setPen(controlView->palette().color(QPalette::WindowText));
    // Intersecting keeps a clip that is already on the painter; replacing it would let the title
    // paint outside the region being redrawn.
    painter.setClipRect(qtFrame, Qt::IntersectClip);
    QPainterPath everywhere;
    everywhere.addRect(qtFrame);
    // Shadows go first so that the text lies on top of them. Their offsets are y-up, hence the
    // changed sign: an offset of (0, -1) is passed on as (0, 1), one pixel down on the screen.
    for (const auto& [shadow, shape] : layout.shadowShapes(topLeft)) {
        paintShadow(painter, shape, everywhere, qtFrame, shadow.color.qColor(), shadow.blurRadius,
                    QPointF(shadow.offset.x(), -shadow.offset.y()));
    }
    layout.draw(painter, topLeft);
    painter.restore();
    const QSizeF covered = layout.size();
    // Centring is the same in both directions of y, so the result can be worked out from the y-up
    // frame without flipping anything back.
    return QRectF(frame.x() + kTitlePadding, frame.y() + (frame.height() - covered.height()) / 2, covered.width(),
                  covered.height());
}

QRectF KitUnsmoothableButtonCell::drawTitle(const AttributedString& title, const QRectF& frame,
                                            KitButton* controlView) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context) return {};
    QRectF covered;
    // The lambda writes to a local variable by reference, so it has to run before this call
    // returns.
    context->drawWithDisabledFontSmoothing([&] { covered = KitButtonCell::drawTitle(title, frame, controlView); });
    return covered;
}

// Places image and title in y-up bounds. Left-aligned content starts at the left edge, other
// content is centred, and a title is cut at the right edge: a box 120 wide, left-aligned in bounds
// 100 wide, becomes 100.
KitButtonLayout kitButtonLayout(const QRectF& bounds, std::optional<QSizeF> imageSize, QSizeF titleSize,
                                ImagePosition position, bool leftAligned) {
    const bool hasTitle = titleSize.width() > 0;
    // An empty title gets no padding, so an image beside it is centred exactly and not pushed
    // aside by an invisible box.
    const QSizeF title(hasTitle ? titleSize.width() + 2 * kTitlePadding : 0, titleSize.height());
    const QSizeF image = imageSize.value_or(QSizeF());
    if (!imageSize || position == ImagePosition::noImage) {
        const double x = leftAligned ? bounds.x() : bounds.center().x() - title.width() / 2;
        return {QRectF(), QRectF(x, bounds.y(), std::min(title.width(), bounds.right() - x), bounds.height())};
    }
    auto centredY = [&](double h) { return bounds.y() + (bounds.height() - h) / 2; };
    auto startX = [&](double w) { return leftAligned ? bounds.x() : bounds.center().x() - w / 2; };
    const QRectF centredImage(startX(image.width()), centredY(image.height()), image.width(), image.height());
    if (position == ImagePosition::imageOnly) return {centredImage, QRectF()};
    // Image and title are placed independently of each other, and the title keeps the full height
    // of the bounds.
    if (position == ImagePosition::imageOverlaps) {
        const double x = startX(title.width());
        return {centredImage, QRectF(x, bounds.y(), std::min(title.width(), bounds.right() - x), bounds.height())};
    }
    if (isVertical(position)) {
        // The two are centred as one stack. In bounds 60 high with an image of 20 and a title of
        // 14, the stack is 34 and starts at 13: with the image below, the image is at 13 and the
        // title at 33; with it above, the title is at 13 and the image at 27.
        const double h = image.height() + title.height();
        const double y0 = centredY(h);
        const bool imageFirst = position == ImagePosition::imageBelow;  // y-up: below is first
        const double imageY = imageFirst ? y0 : y0 + title.height();
        const double titleY = imageFirst ? y0 + image.height() : y0;
        const double titleX = startX(title.width());
        return {QRectF(startX(image.width()), imageY, image.width(), image.height()),
                QRectF(titleX, titleY, std::min(title.width(), bounds.right() - titleX), title.height())};
    }
    // The pair is centred as one row. In bounds 100 wide, an image of 16 and a title box of 40
    // start at 22: with the image on the left, the title follows at 38.
    const double x0 = startX(image.width() + title.width());
    const bool imageFirst = position == ImagePosition::imageLeft || position == ImagePosition::imageLeading;
    const double imageX = imageFirst ? x0 : x0 + title.width();
    const double titleX = imageFirst ? x0 + image.width() : x0;
    // An image can use up the whole width: in bounds 20 wide, a left-aligned image of 24 leaves
    // -4, which becomes 0, and drawTitle() then draws nothing.
    const double titleWidth = std::max(0.0, std::min(title.width(), bounds.right() - titleX));
    return {QRectF(imageX, centredY(image.height()), image.width(), image.height()),
            QRectF(titleX, bounds.y(), titleWidth, bounds.height())};
}

KitButton::KitButton(QWidget* parent) : QAbstractButton(parent), cell_(std::make_unique<KitButtonCell>()) {
    cell_->setControlView(this);
    // Connected in the constructor, so it runs before slots that clients connect to clicked later;
    // Qt calls them in the order of connection, and those slots already see the new state.
    connect(this, &QAbstractButton::clicked, this, &KitButton::clicked_);
}

KitButton::~KitButton() = default;

std::string KitButton::title() const { return title_; }

void KitButton::setTitle(const std::string& title) {
    title_ = title;
    // Without this the older attributed title would keep hiding the new plain one.
    attributedTitle_.reset();
    titleOrLookChanged();
}

// A plain title is turned into an attributed one on each call, so a later change of font reaches
// it. A title set as attributed keeps the attributes it came with.
AttributedString KitButton::attributedTitle() const {
    if (attributedTitle_) return *attributedTitle_;
    TextAttributes attributes;
    attributes.font = font_;
    return AttributedString::fromUtf8(title_, attributes);
}

void KitButton::setAttributedTitle(AttributedString title) {
    // The plain text must be read before the move on the next line empties the argument.
    title_ = title.string();
    attributedTitle_ = std::move(title);
    titleOrLookChanged();
}

AttributedString KitButton::attributedAlternateTitle() const {
    return attributedAlternateTitle_ ? *attributedAlternateTitle_ : attributedTitle();
}

void KitButton::setAttributedAlternateTitle(std::optional<AttributedString> title) {
    attributedAlternateTitle_ = std::move(title);
    // A repaint is enough, because sizeHint() looks only at the normal title and image; the same
    // holds for the alternate image.
    update();
}

void KitButton::setImage(Image image) {
    image_ = std::move(image);
    titleOrLookChanged();
}

void KitButton::setAlternateImage(Image image) {
    alternateImage_ = std::move(image);
    update();
}

void KitButton::setImagePosition(ImagePosition position) {
    imagePosition_ = position;
    titleOrLookChanged();
}

void KitButton::setKitFont(std::optional<Font> font) {
    font_ = std::move(font);
    titleOrLookChanged();
}

void KitButton::setAlignment(ParagraphStyle::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void KitButton::setLineBreakMode(ParagraphStyle::LineBreakMode mode) {
    lineBreakMode_ = mode;
    update();
}

void KitButton::setState(int state) {
    // Only repaints: setting the state from code sends no action, unlike a click.
    state_ = state;
    update();
}

bool KitButton::sendAction() {
    emit actionSent();
    return true;
}

void KitButton::setCell(std::unique_ptr<KitButtonCell> cell) {
    // Null brings back the plain cell, so cell_ is never null and paintEvent() can use it
    // unchecked. The previous cell is destroyed here, and pointers to it obtained earlier become
    // invalid.
    cell_ = cell ? std::move(cell) : std::make_unique<KitButtonCell>();
    cell_->setControlView(this);
    titleOrLookChanged();
}

QSizeF KitButton::titleContentSize() const {
    return attributedTitleSize(attributedTitle(), fallbackFontOf(this));
}

// Follows the arrangement of kitButtonLayout(): heights add up when stacked, widths add up side by
// side, and overlapping content takes the larger of each. The result is rounded up, so 40.2 asks
// for 41 and the title is not cut.
QSize KitButton::sizeHint() const {
    const QSizeF title = titleContentSize();
    const QSizeF titleBox(title.width() > 0 ? title.width() + 2 * kTitlePadding : 0, title.height());
    const QSizeF image = image_.isNull() ? QSizeF() : image_.size();
    QSizeF size = titleBox;
    if (!image_.isNull()) {
        switch (imagePosition_) {
            case ImagePosition::noImage: break;
            case ImagePosition::imageOnly: size = image; break;
            case ImagePosition::imageBelow:
            case ImagePosition::imageAbove:
                size = QSizeF(std::max(image.width(), titleBox.width()), image.height() + titleBox.height());
                break;
            case ImagePosition::imageOverlaps: size = titleBox.expandedTo(image); break;
            default:
                size = QSizeF(image.width() + titleBox.width(), std::max(image.height(), titleBox.height()));
        }
    }
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

// A momentary change follows the mouse or key being down, while the two-state types follow the
// stored state. In those a state other than on shows the normal look.
bool KitButton::showsAlternate() const {
    switch (buttonType_) {
        case ButtonType::momentaryPushIn: return false;
        case ButtonType::momentaryChange: return isDown();
        case ButtonType::toggle:
        case ButtonType::switchButton: return state_ == control_state::on;
    }
    return false;
}

void KitButton::titleOrLookChanged() {
    // Makes a surrounding layout ask for the size hint again; a repaint alone would leave the
    // button at its old size.
    updateGeometry();
    update();
}

void KitButton::clicked_() {
    if (buttonType_ == ButtonType::toggle || buttonType_ == ButtonType::switchButton) {
        // The state flips before the action is sent, so receivers read the new value. Anything but
        // on becomes on.
        setStateSilently(state_ == control_state::on ? control_state::off : control_state::on);
        update();
    }
    sendAction();
}

bool KitButton::event(QEvent* event) {
    // The focused button's keys are its own, not a default button's or a window's shortcut.
    if (event->type() == QEvent::ShortcutOverride && hasFocus() && isPressKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting this event makes Qt deliver the key as an ordinary key press to the focused
        // button, where keyPressEvent() handles it.
        event->accept();
        return true;
    }
    return QAbstractButton::event(event);
}

void KitButton::keyPressEvent(QKeyEvent* event) {
    if (isReturnKey(*event)) {
        event->accept();
        // Holding Return down clicks once, as repeats are dropped. The event is accepted even
        // then, and also when disabled, so it does not travel on to the parent.
        if (isEnabled() && !event->isAutoRepeat()) animateClick();
        return;
    }
    // Space is the abstract button's own (pressed on the key, clicked on its release), but only
    // as a press key: with a modifier it is the window's.
    const bool space = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    // The plain widget handler ignores the event, which passes it on to the parent; the abstract
    // button's handler would press the button.
    if (space && !isPressKey(*event)) return QWidget::keyPressEvent(event);
    QAbstractButton::keyPressEvent(event);
}

// Empty on purpose as the hook for subclasses; paintEvent() calls it with y-up bounds, beneath the
// image and the title.
void KitButton::drawBackground(const QRectF&) {}

void KitButton::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    paint.painter().setOpacity(paintOpacity());
    const QRectF bounds(0, 0, width(), height());
    {
        // The background draws in y-up terms; the cell flips its own rectangles.
        paint.context().saveGraphicsState();
        paint.painter().setTransform(yUpToQt(height()), true);
        drawBackground(bounds);
        // The flip has to be undone before the cell draws, since the cell converts its rectangles
        // itself and would otherwise be flipped twice.
        paint.context().restoreGraphicsState();
    }
    const bool alternate = showsAlternate();
    const Image shown = alternate && !alternateImage_.isNull() ? alternateImage_ : image_;
    if (!shown.isNull() && imagePosition_ != ImagePosition::noImage) {
        cell_->drawImage(shown, cell_->imageRectForBounds(bounds), this);
    }
    // A button set to show only an image still draws its title when there is no image, so it does
    // not come out blank.
    if (imagePosition_ == ImagePosition::imageOnly && !shown.isNull()) return;
    const AttributedString title = alternate ? attributedAlternateTitle() : attributedTitle();
    QRectF frame = cell_->titleRectForBounds(bounds);
    const QMarginsF indents = titleIndents();
    // Wide indents can bring the width to zero or below, which drawTitle() answers by drawing
    // nothing.
    frame.adjust(indents.left(), 0, -indents.right(), 0);
    cell_->drawTitle(QWidget::isEnabled() ? title : dimmedTitle(title), frame, this);
}

// Builds a paler copy and leaves the given title unchanged. Coloured runs keep their colour at
// half the opacity, so an alpha of 0.8 becomes 0.4, and runs without a colour become opaque mid
// grey.
AttributedString dimmedTitle(const AttributedString& title) {
    AttributedString dimmed(title.text());
    for (const AttributedString::Run& run : title.runs()) {
        TextAttributes attributes = run.attributes;
        if (attributes.foregroundColor) {
            Color::Components light = attributes.foregroundColor->light();
            light.alpha *= 0.5;
            std::optional<Color::Components> dark = attributes.foregroundColor->dark();
            // The dark variant is halved separately and kept only if there was one, so a colour
            // with a single look does not gain a second.
            if (dark) dark->alpha *= 0.5;
            attributes.foregroundColor = dark ? Color(light, *dark) : Color(light);
        } else {
            attributes.foregroundColor = Color(0.5, 0.5, 0.5, 1);
        }
        dimmed.addAttributes(attributes, run.start, run.length);
    }
    return dimmed;
}

QSizeF attributedTitleSize(const AttributedString& title, const QFont& fallbackFont) {
    // Empty text measures 0 by 0 and not one line high, which lets the layout and the size hint
    // treat the title as absent.
    if (title.length() == 0) return QSizeF(0, 0);
    return AttributedTextLayout(title, AttributedTextLayout::unbounded, fallbackFont).size();
}
