/*
 * Shows a text for the current operation and pulses its opacity. configureWith() turns a raw state
 * into text, visibility and animation; the animation's ticks merely request repaints, and
 * paintEvent() reads opacity, font and colour afresh.
 */
#include "widgets/progress/flashing_label.h"

#include <QEvent>
#include <QPainter>

#include "design_tokens/figma_color.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "platform/appearance_service.h"
#include "widgets/figma_text_style.h"

std::optional<DoCollectionCurrentOperationState> operationStateFromRaw(long long raw) {
    // Checked before the cast, so the enum never holds a value without a name; 5 gives nullopt.
    if (raw < 0 || raw > 4) return std::nullopt;
    return static_cast<DoCollectionCurrentOperationState>(raw);
}

namespace {

constexpr FigmaColor::RawValue kTextColor = 774;  // the diagram's subtitle colour

QString operationText(DoCollectionCurrentOperationState state) {
    using S = DoCollectionCurrentOperationState;
    using T = RemoveListViewControllerLocalizable;
    switch (state) {
        case S::none: return {};
        case S::moving: return QString::fromStdString(T::movingFlashingLabel());
        case S::removing: return QString::fromStdString(T::removingFlashingLabel());
        case S::copying: return QString::fromStdString(T::copyingFlashingLabel());
        case S::freeingUp: return QString::fromStdString(T::freeingUpFlashingLabel());
    }
    // Reached by no named state; the switch has no default, so compilers can warn when a new state
    // lacks a case.
    return {};
}

}  // namespace

FlashingLabel::FlashingLabel(QWidget* parent) : QWidget(parent) {
    // One loop is out and back in: 1 s each way.
    opacity_.setDuration(2000);
    opacity_.setKeyValueAt(0, 1.0);
    opacity_.setKeyValueAt(0.5, 0.0);
    opacity_.setKeyValueAt(1, 1.0);
    // Minus one loops until stopped.
    opacity_.setLoopCount(-1);
    connect(&opacity_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, this,
            [this] { update(); });
}

QFont FlashingLabel::textFont() const {
    QFont font = FigmaTextStyle(FigmaTextStyle::footnote2).textStyleData().font().qFont();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    return font;
}

QSize FlashingLabel::sizeHint() const {
    const QFontMetrics metrics(textFont());
    // Leaves 4 pixels on the left and right and 2 above and below the centred text.
    return {metrics.horizontalAdvance(stringValue_) + 8, metrics.height() + 4};
}

void FlashingLabel::setStringValue(const QString& text) {
    stringValue_ = text;
    updateGeometry();
    update();
}

void FlashingLabel::startAnimation() {
    // Qt ignores start() on a running animation, so it is stopped first to begin again at full
    // opacity.
    stopAnimation();
    opacity_.start();
}

void FlashingLabel::stopAnimation() {
    opacity_.stop();
    // A stopped animation sends no more value changes, so the return to full opacity needs its own
    // repaint.
    update();
}

void FlashingLabel::configureWith(long long rawState) {
    const std::optional<DoCollectionCurrentOperationState> state = operationStateFromRaw(rawState);
    // A new label is already in none, so passing 0 to it returns here and does not hide it.
    if (!state || *state == currentState_) return;
    currentState_ = *state;
    stopAnimation();
    if (*state == DoCollectionCurrentOperationState::none) {
        setStringValue(QString());
        hide();
        return;
    }
    setStringValue(operationText(*state));
    show();
    startAnimation();
}

void FlashingLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) update();
}

void FlashingLabel::paintEvent(QPaintEvent*) {
    if (stringValue_.isEmpty()) return;
    QPainter painter(this);
    // A stopped animation keeps its last value, perhaps a nearly transparent one, so that value
    // counts only while it runs.
    const double opacity = opacity_.state() == QAbstractAnimation::Running ? opacity_.currentValue().toDouble() : 1.0;
    painter.setOpacity(opacity);
    painter.setFont(textFont());
    // Looked up at each paint, so a change of look needs no more than an update().
    painter.setPen(FigmaColor::color(kTextColor).qColor());
    painter.drawText(rect(), Qt::AlignCenter, stringValue_);
}
