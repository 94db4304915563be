/*
 * Keeps a check box's pictures in a table by state and shows one of them as the button's single
 * image. Setters store a picture and refreshImage() shows it by calling the same overridden
 * setters; isInnerStateUpdate_ tells the two directions apart, so the class makes its own image
 * changes with it set. The second check box leaves its pictures to KitButton and splits the title
 * instead: a label shows the text while the button holds a transparent copy.
 */
#include "VXCocoaPackage/buttons/check_boxes.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"

namespace {

class UncheckedBoxEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(rect.width(), rect.height());
        // The outline is a fourteenth of the side but at least 1, and the box is pulled in by half
        // of it so that the whole stroke stays inside rect. Side 14 gives stroke 1, inset 0.5 and
        // corner radius 3; side 28 gives 2, 1 and 6.
        const qreal stroke = std::max<qreal>(1, side / 14);
        const QRectF box = QRectF(rect).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        painter->setPen(QPen(FigmaColor::varPopupsCheckboxStroke.color().qColor(), stroke));
        painter->setBrush(FigmaColor::varPopupsCheckboxBg.color().qColor());
        painter->drawRoundedRect(box, side * 3 / 14, side * 3 / 14);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // An empty size is raised to 1 x 1, since a painter cannot open on a null image; the fill
        // is needed because a new QImage holds uninitialised pixels.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override { return size; }
    QIconEngine* clone() const override { return new UncheckedBoxEngine; }
    QString key() const override { return QStringLiteral("OrdwellUncheckedBox"); }
    bool isNull() override { return false; }
};

}  // namespace

Image uncheckedBoxImage() { return Image(QIcon(new UncheckedBoxEngine), QSizeF(14, 14)); }

VXCheckBox::VXCheckBox(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::switchButton);
    setAlignment(ParagraphStyle::Alignment::left);
}

// While the flag is set, by an outer call or by setIsInnerStateUpdate(true), the change is
// dropped, not postponed. The guarded pointer covers a change that destroys the box, after which
// the flag must not be written.
void VXCheckBox::underInnerStateUpdate(const std::function<void()>& change) {
    if (isInnerStateUpdate_) return;
    isInnerStateUpdate_ = true;
    QPointer<VXCheckBox> self(this);
    change();
    if (self) isInnerStateUpdate_ = false;
}

// Has to run under the flag. Without it the setImage() at the end would take the shown picture for
// a caller's and store it as off: in state on, the on picture would replace the off one.
void VXCheckBox::refreshImage() {
    if (images_.empty()) return;
    auto picture = [&](int state) -> const Image* {
        auto found = images_.find(state);
        return found == images_.end() ? nullptr : &found->second;
    };
    const int current = state();
    const Image* shown = nullptr;
    if (current == control_state::off) {
        shown = picture(control_state::off);
    } else if (current == control_state::on || current == control_state::mixed) {
        shown = picture(current);
        if (!shown) shown = picture(control_state::off);
    } else {
        return;
    }
    setImage(shown ? *shown : Image());
}

// Does nothing once the table has an entry. The alternate picture is moved, not copied, and is
// cleared under the flag because the override would otherwise take the null image as a request to
// erase the on entry just stored.
void VXCheckBox::captureImages() {
    if (!images_.empty()) return;
    if (!image().isNull()) images_[control_state::off] = image();
    if (!alternateImage().isNull()) {
        images_[control_state::on] = alternateImage();
        underInnerStateUpdate([this] { setAlternateImage(Image()); });
    }
    underInnerStateUpdate([this] { refreshImage(); });
}

void VXCheckBox::setImage(const Image& image, int state) {
    // Has to come first: once an entry is stored the table is no longer empty, and the button's
    // own pictures would not be taken over.
    captureImages();
    if (image.isNull()) {
        images_.erase(state);
    } else {
        images_[state] = image;
    }
    if (state == this->state()) underInnerStateUpdate([this] { refreshImage(); });
}

void VXCheckBox::awakeFromNib() { captureImages(); }

void VXCheckBox::setState(int state) {
    // The base call goes first because refreshImage() reads state().
    KitButton::setState(state);
    underInnerStateUpdate([this] { refreshImage(); });
}

bool VXCheckBox::sendAction() {
    const bool sent = KitButton::sendAction();
    underInnerStateUpdate([this] { refreshImage(); });
    return sent;
}

void VXCheckBox::setImage(Image image) {
    KitButton::setImage(std::move(image));
    // On an empty table captureImages() already finds the new image in the button, so a first
    // image set in state on is stored as off and shown as the fallback.
    if (!isInnerStateUpdate_) setImage(KitButton::image(), control_state::off);
}

void VXCheckBox::setAlternateImage(Image image) {
    KitButton::setAlternateImage(std::move(image));
    if (isInnerStateUpdate_) return;
    setImage(KitButton::alternateImage(), control_state::on);
    // With the flag set the override stops after the base call, so the null image reaches the
    // button without erasing the on entry.
    underInnerStateUpdate([this] { setAlternateImage(Image()); });
}

AttributedString withoutFixedLineHeights(const AttributedString& text) {
    AttributedString copy = text;
    bool changed = false;
    for (const AttributedString::Run& run : text.runs()) {
        const std::optional<ParagraphStyle>& style = run.attributes.paragraphStyle;
        if (!style || (style->minimumLineHeight == 0 && style->maximumLineHeight == 0)) continue;
        // Only the paragraph style is filled in, so the run keeps its colour; the style is copied
        // whole first, so its other settings survive.
        TextAttributes cleared;
        cleared.paragraphStyle = *style;
        cleared.paragraphStyle->minimumLineHeight = 0;
        cleared.paragraphStyle->maximumLineHeight = 0;
        copy.addAttributes(cleared, run.start, run.length);
        changed = true;
    }
    return changed ? copy : text;
}

AttributedString inClearColor(const AttributedString& text) {
    const Color clear;
    AttributedString copy = text;
    bool changed = false;
    for (const AttributedString::Run& run : text.runs()) {
        // A run without a colour does not equal clear, so it is given one too; left alone, it
        // could show behind the label.
        if (run.attributes.foregroundColor == clear || run.length == 0) continue;
        TextAttributes attributes;
        attributes.foregroundColor = clear;
        copy.addAttributes(attributes, run.start, run.length);
        changed = true;
    }
    return changed ? copy : text;
}

VXCheckBoxButtonVerticallyCentered::VXCheckBoxButtonVerticallyCentered(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::switchButton);
    setAlignment(ParagraphStyle::Alignment::left);
}

// Measures the pictures only when the label is made, so later pictures do not move it. Widths 16
// and 18 give 0 + 18 + 4 = 22. An override has to call this one, since titleLabel_ is private and
// setAttributedTitle() uses it at once.
void VXCheckBoxButtonVerticallyCentered::setupTitleLabelIfNeeded() {
    if (titleLabel_) return;
    auto* label = new AttributedLabel(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setLineBreakMode(ParagraphStyle::LineBreakMode::byTruncatingTail);
    const double imageWidth = image().isNull() ? 0 : image().size().width();
    const double alternateWidth = alternateImage().isNull() ? 0 : alternateImage().size().width();
    labelLeading_ = titleLabelLeadingOffset() + std::max(imageWidth, alternateWidth) + 4;
    titleLabel_ = label;
    label->show();
}

void VXCheckBoxButtonVerticallyCentered::setAttributedTitle(AttributedString title) {
    AttributedString labelText = withoutFixedLineHeights(title);
    setupTitleLabelIfNeeded();
    titleLabel_->setAttributedString(std::move(labelText));
    KitButton::setAttributedTitle(inClearColor(title));
    placeTitleLabel();
}

void VXCheckBoxButtonVerticallyCentered::resizeEvent(QResizeEvent* event) {
    KitButton::resizeEvent(event);
    placeTitleLabel();
}

void VXCheckBoxButtonVerticallyCentered::placeTitleLabel() {
    if (!titleLabel_) return;
    const QSize wanted = titleLabel_->sizeHint();
    const int x = int(std::round(labelLeading_));
    // The label gets its hint or what is left to the right of x, but not below 0: in a button 120
    // wide with x at 20 it is at most 100.
    const int w = std::max(0, std::min(wanted.width(), width() - x));
    const int h = wanted.height();
    titleLabel_->setGeometry(x, (height() - h) / 2, w, h);
}

bool checkBoxTicked(const KitButton& button) { return button.state() == control_state::on; }

void setCheckBoxTicked(KitButton& button, bool ticked) {
    // Mixed differs from both wanted values, so a mixed button is changed either way.
    const int wanted = ticked ? control_state::on : control_state::off;
    if (button.state() != wanted) button.setState(wanted);
}

void applyWithState(KitButton& button, int state, const std::string& onImage, const std::string& offImage,
                    const std::string& mixedImage, const std::function<Image(const std::string&)>& lookup) {
    if (state == control_state::mixed) {
        button.setState(control_state::off);
        button.setImage(lookup(mixedImage));
    } else if (state == control_state::off || state == control_state::on) {
        button.setState(state);
        button.setImage(lookup(offImage));
    } else {
        // Leaves before any lookup, so the state and both pictures stay as they are.
        return;
    }
    button.setAlternateImage(lookup(onImage));
}
