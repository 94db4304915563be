/*
 * Shows a message in a small frameless window with an arrow pointing at an anchor. show() sets the
 * text and starts a one-shot timer; its timeout runs place(), which settles size, direction and
 * position, starts the fade-in and rebuilds the arrow. The close button fades the window out
 * through close(), while a press elsewhere, Escape or the application's deactivation closes it at
 * once through the event filter. Both ways out stop the pending placement, and isClosing_ keeps a
 * running fade-out from being replaced or started twice.
 */
#include "collection/remove_list/hint/unremoved_file_hint_wc.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/windows/outline_shape.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/figma_text_style.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int cornerRadius = 12;
constexpr int closeButtonSize = 16;

QColor token(const FigmaColor& color) { return color.color().qColor(); }

}  // namespace

UnremovedFileHintWCBackgroundView::UnremovedFileHintWCBackgroundView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// Without an arrowX the gap in the outline is drawn at the middle of the widget.
void UnremovedFileHintWCBackgroundView::setDirection(PrefferedHintDirection direction, std::optional<int> arrowX) {
    direction_ = direction;
    arrowX_ = arrowX;
    update();
}

void UnremovedFileHintWCBackgroundView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = token(FigmaColor::varContactmenuBg);
    // Half a pixel in on each side, the 1 wide pen covers whole pixels and is not cut off at the
    // widget's edge.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(token(FigmaColor::varContactmenuStroke), 1));
    p.setBrush(fill);
    p.drawRoundedRect(bounds, cornerRadius, cornerRadius);
    // Opens the outline where the arrow joins the bubble.
    const double middle = arrowX_ ? *arrowX_ : width() / 2.0;
    // Stays empty for left and right, which leaves the outline closed.
    std::optional<double> y;
    if (direction_ == PrefferedHintDirection::hintTop) y = bounds.bottom();
    if (direction_ == PrefferedHintDirection::hintBottom) y = bounds.top();
    if (y) {
        p.setPen(QPen(fill, 1));
        // Paints over the border with the fill colour, 4 to each side of the arrow's middle: from
        // 121 to 129 for a middle of 125.
        p.drawLine(QPointF(middle - 4, *y), QPointF(middle + 4, *y));
    }
}

UnremovedFileHintTriangle::UnremovedFileHintTriangle(PrefferedHintDirection direction, const QRect& contentBounds,
                                                     QWidget* parent, std::optional<int> middleX)
    : QWidget(parent), direction_(direction) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The arrow of a hint below its mark sits at the window's top edge, the others at its bottom
    // edge. Here width and height are the class's own constants, which hide QWidget's functions of
    // the same names.
    const int y = direction == PrefferedHintDirection::hintBottom ? 0 : contentBounds.height() - height;
    setGeometry(middleX.value_or(contentBounds.width() / 2) - width / 2, y, width, height);
}

void UnremovedFileHintTriangle::setColor(const QColor& color) {
    color_ = color;
    update();
}

void UnremovedFileHintTriangle::setBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void UnremovedFileHintTriangle::setBorderColor(const QColor& color) {
    borderColor_ = color;
    update();
}

void UnremovedFileHintTriangle::paintEvent(QPaintEvent*) {
    if (!direction_) return;
    const double w = width, h = height;
    QPainterPath path;
    if (*direction_ == PrefferedHintDirection::hintTop) {  // pointing down
        path.moveTo(0, 0);
        path.lineTo(w / 2, h);
        path.lineTo(w, 0);
    } else if (*direction_ == PrefferedHintDirection::hintBottom) {  // pointing up
        path.moveTo(0, h);
        path.lineTo(w / 2, 0);
        path.lineTo(w, h);
    } else {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The path is stroked while still open, so only the two slanted sides get a border and the
    // base merges with the bubble. The fill follows and covers the inner half of that stroke.
    p.strokePath(path, QPen(borderColor_, borderWidth_));
    path.closeSubpath();
    p.fillPath(path, color_);
}

UnremovedFileHintWC::UnremovedFileHintWC() {
    // Not a popup: a popup's grab would take the press that closes it from its target.
    auto* window = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_TranslucentBackground);
    // The window is closed and shown again for later hints, so closing must not delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    followOutline(window);
    window_ = window;

    contentView_ = window;
    auto* outer = new QVBoxLayout(window);
    // Room for the arrow on either edge; the bubble fills the rest.
    outer->setContentsMargins(0, UnremovedFileHintTriangle::height, 0, UnremovedFileHintTriangle::height);
    // Ties the window's size to the layout's size hint, so the fixed size given to the label in
    // setDescription() decides how large the bubble is.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    backgroundView_ = new UnremovedFileHintWCBackgroundView(window);
    outer->addWidget(backgroundView_);

    auto* row = new QHBoxLayout(backgroundView_);
    row->setContentsMargins(14, 12, 8, 12);
    row->setSpacing(4);
    descriptionTextField_ = new AttributedLabel(backgroundView_);
    row->addWidget(descriptionTextField_, 0, Qt::AlignVCenter);
    closeBtn_ = new HoverCustomButton(backgroundView_);
    closeBtn_->setFixedSize(closeButtonSize, closeButtonSize);
    closeBtn_->setImages(namedImage("hint_close_btn"), namedImage("hint_close_btn_hover"),
                         namedImage("hint_close_btn_click"), namedImage("hint_close_btn"));
    row->addWidget(closeBtn_, 0, Qt::AlignTop);
    connect(closeBtn_, &QAbstractButton::clicked, this, [this] { close(); });

    setAccessibilityIdentifier(descriptionTextField_,
                               std::string(UIAccessibilityID::unremovedFileHintDescriptionLabel));
    setAccessibilityIdentifier(closeBtn_, std::string(UIAccessibilityID::unremovedFileHintCloseButton));

    // Each show() restarts this timer, so several calls within the delay lead to one placement, at
    // the last anchor.
    placementTimer_ = new QTimer(this);
    placementTimer_->setSingleShot(true);
    placementTimer_->setInterval(placementDelayMs);
    connect(placementTimer_, &QTimer::timeout, this, [this] { place(pendingAnchor_); });
}

UnremovedFileHintWC::~UnremovedFileHintWC() {
    // The filter sits on the application, which may already be gone when this object is destroyed.
    if (qApp) qApp->removeEventFilter(this);
}

// Sees the events of the whole application while the hint is visible. Only Escape is consumed;
// presses and deactivation go on to their receivers. Once a press has closed the hint, its further
// passes through parent widgets end at the visibility check.
bool UnremovedFileHintWC::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !window_->isVisible()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Each widget on the press's way up comes by; its window tells where it landed.
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget && widget->window() != window_.data()) closeAtOnce();
            return false;
        }
        case QEvent::KeyPress:
            if (static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
            closeAtOnce();
            return true;
        case QEvent::ApplicationDeactivate: closeAtOnce(); return false;
        default: return false;
    }
}

// Closes without a fade. Stopping an animation early does not emit finished(), so the handler set
// in close() does not run: isClosing_ has to be cleared here, and a completion given to close() is
// not called.
void UnremovedFileHintWC::closeAtOnce() {
    placementTimer_->stop();
    if (fade_) fade_->stop();
    isClosing_ = false;
    if (window_) window_->close();
}

int UnremovedFileHintWC::descriptionWidth() const { return descriptionTextField_->width(); }

void UnremovedFileHintWC::show(QWidget* relativeTo, const QString& message) {
    if (!relativeTo) return;
    const QRect mark(relativeTo->mapToGlobal(QPoint(0, 0)), relativeTo->size());
    show(message, unremovedFileHintAnchor(mark));
}

void UnremovedFileHintWC::show(const QString& message, QPoint anchor) {
    if (!window_) return;
    // A hidden window starts fully transparent, so nothing is seen at its old position before
    // place() has moved it. A visible one keeps its opacity and only gets the new text and anchor.
    if (!window_->isVisible()) {
        window_->setWindowOpacity(0);
        window_->show();
        // Installing the same filter again does not double it; Qt moves it to the front.
        qApp->installEventFilter(this);
    }
    setDescription(message);
    pendingAnchor_ = anchor;
    placementTimer_->start();
}

void UnremovedFileHintWC::setDescription(const QString& message) {
    const QString text = unremovedFileHintText(message);
    StyledTextBridge bridge;
    ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
    paragraph.alignment = ParagraphStyle::Alignment::center;
    paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
    bridge.setParagraphStyle(paragraph, StyledTextBridge::DefaultTag());
    apply(bridge, FigmaTextStyle::callout, FigmaColor::varContactmenuTxtNoActive, StyledTextBridge::DefaultTag());
    // The message is the owner's plain text: markup in it shows as written.
    const std::string plain = text.toStdString();
    descriptionTextField_->setAttributedString(bridge.convertString(StyledTextBridge::prepareString(plain)));
    const int width = unremovedFileHintWidth(text);
    descriptionTextField_->setFixedWidth(width);
    // The height comes from wrapping the text just set at the width just chosen, so it has to be
    // computed after both.
    descriptionTextField_->setFixedHeight(descriptionTextField_->heightForWidth(width));
}

// An anchor outside all screens falls back to the primary one. With no screen at all the result is
// empty, and place() then neither changes the direction nor shifts the frame.
std::optional<HintScreen> UnremovedFileHintWC::screenAt(QPoint anchor) const {
    if (screenForTesting_) return screenForTesting_;
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return HintScreen{screen->geometry(), screen->availableGeometry()};
}

void UnremovedFileHintWC::place(QPoint anchor) {
    if (!window_) return;
    // Brings the window to the size of the new text first, since the direction, the corner and the
    // arrow are all computed from it.
    window_->adjustSize();
    const std::optional<HintScreen> screen = screenAt(anchor);
    direction_ = fittingHintDirection(direction_, anchor, window_->size(), screen);
    // Left and right give no corner, so the window then keeps the position it has.
    QRect frame = window_->geometry();
    if (auto topLeft = unremovedFileHintTopLeft(direction_, anchor, window_->size())) {
        frame.moveTopLeft(keptOnScreen(QRect(*topLeft, window_->size()), screen));
    }
    // Beside the rounded corners the arrow would leave the bubble's edge.
    const int arrowX = unremovedFileHintArrowX(anchor.x(), frame, cornerRadius + UnremovedFileHintTriangle::width / 2);

    // A fade-out under way is left alone: a fade-in would delete it together with its end handler,
    // so the window would not close and isClosing_ would stay set.
    if (!isClosing_) fadeTo(1.0, fadeInMs, [w = QPointer<QWidget>(window_.data())] {
        if (w) w->update();
    });

    // The arrow takes its direction and position in its constructor, so each placement makes a new
    // one.
    delete triangle_;
    triangle_ = new UnremovedFileHintTriangle(direction_, window_->rect(), window_, arrowX);
    triangle_->setColor(token(FigmaColor::varContactmenuBg));
    triangle_->setBorderWidth(1);
    triangle_->setBorderColor(token(FigmaColor::varContactmenuStroke));
    // The layout has no left or right margin, so the same x holds in the window, where the arrow
    // sits, and in the bubble, where the outline is opened.
    backgroundView_->setDirection(direction_, arrowX);
    triangle_->show();
    triangle_->raise();

    window_->move(frame.topLeft());
    // The arrow changed the outline, maybe with the size as it was.
    reshapeToOutline(window_);
}

// Fades the window out and then closes it. A call during a running fade-out is ignored, and its
// completion is not called.
void UnremovedFileHintWC::close(std::function<void()> completion) {
    if (isClosing_ || !window_) return;
    isClosing_ = true;
    placementTimer_->stop();
    fadeTo(0.0, fadeOutMs, [this, completion = std::move(completion)] {
        if (window_) window_->close();
        // Cleared before the completion runs, so that the completion can already use the hint
        // again.
        isClosing_ = false;
        if (completion) completion();
    });
}

void UnremovedFileHintWC::fadeTo(double opacity, int durationMs, std::function<void()> done) {
    // Deleting the previous animation also drops its end handler, so at most one fade acts on the
    // window.
    delete fade_;
    fade_ = new QPropertyAnimation(window_, "windowOpacity", this);
    fade_->setDuration(durationMs);
    // Starting from the present opacity avoids a jump: a fade-in interrupted at 0.4 fades out from
    // 0.4, not from 1.
    fade_->setStartValue(window_->windowOpacity());
    fade_->setEndValue(opacity);
    connect(fade_, &QPropertyAnimation::finished, this, std::move(done));
    fade_->start();
}
