/*
 * Shows a small window with a name, a size and a modification date beside a screen point, with an
 * arrow towards it. setPathText() brings the window up, fills the labels and starts the date
 * lookup; resizeToContent() then measures the text and placeWindow() picks the side and moves the
 * window. Hiding drops the window, and the next hover makes a new one. A shared hover counter,
 * raised by each new text and each hide, marks late dates as stale.
 */
#include "diagram/views/hint_panel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/transparent_window.h"
#include "design_tokens/figma_color.h"
#include "diagram/utilmod.h"
#include "localization/panel_hint_controller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "platform/path_lookup.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreakMode = ParagraphStyle::LineBreakMode;

// A string_view need not end in a null character, so the length is passed along.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Tagged text in a text style and the hint's text colour, through a bridge made for the call.
AttributedString styled(FigmaTextStyle style, std::string_view tagged, Alignment alignment, LineBreakMode lineBreak) {
    StyledTextBridge bridge;
    objcApply(bridge, style.rawValue(), FigmaColor::varContactmenuTxtHint.rawValue(), StyledTextBridge::DefaultTag());
    AttributedString text = bridge.attributedString(tagged);
    ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    paragraph.lineBreakMode = lineBreak;
    TextAttributes attributes;
    attributes.paragraphStyle = paragraph;
    text.addAttributes(attributes);
    return text;
}

// The name, the captions and the values.
AttributedString fileNameStyle(std::string_view tagged) {
    return styled(FigmaTextStyle::subheadline, tagged, Alignment::center, LineBreakMode::byWordWrapping);
}
// Plain text goes through prepareString() because styled() takes tagged text; the file name
// arrives tagged and skips that step.
AttributedString parameterNameStyle(std::string_view plain) {
    return styled(FigmaTextStyle::callout1, StyledTextBridge::prepareString(plain), Alignment::left,
                  LineBreakMode::byTruncatingTail);
}
AttributedString parameterValueStyle(std::string_view plain) {
    return styled(FigmaTextStyle::callout, StyledTextBridge::prepareString(plain), Alignment::left,
                  LineBreakMode::byTruncatingTail);
}

AttributedLabel* hintLabel(QWidget* parent, std::string_view identifier) {
    auto* label = new AttributedLabel(parent);
    label->setObjectName(fromUtf8(identifier));
    return label;
}

// Makes a caption and a value side by side and hands both back through the reference parameters.
// The container owns them, so hiding it hides the whole row; the value takes the spare width.
QWidget* row(QWidget* parent, AttributedLabel*& caption, AttributedLabel*& value, std::string_view captionId,
             std::string_view valueId) {
    auto* container = new QWidget(parent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    caption = hintLabel(container, captionId);
    value = hintLabel(container, valueId);
    layout->addWidget(caption);
    layout->addWidget(value, 1);
    return container;
}

bool modalWindowIsUp() { return QApplication::activeModalWidget() != nullptr; }

// The room the panel may take on the screen of the point, less a margin at each side.
QRect hintScreenArea(QPointF point) {
    const QScreen* screen = QGuiApplication::screenAt(point.toPoint());
    // A point that lies on no screen uses the primary one. With no screen at all, the huge
    // rectangle keeps the clamping in placeHint() from having any practical effect.
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(-100000, -100000, 200000, 200000);
}

}  // namespace

// The hint's window: labels in a column, with the bubble and its arrow painted behind them.
// Qt::ToolTip makes it a top-level window even though it has a parent. It takes no focus and no
// mouse events, so showing it leaves the active window as it was.
class HintPanelWindow : public QWidget {
public:
    explicit HintPanelWindow(QWidget* parent)
        : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a compositing manager the clear corners would show black: opaque and shaped.
        shaped = !CustomSheetController::translucentWindowsBlendInEffect();
        setAttribute(Qt::WA_TranslucentBackground, !shaped);
        setFocusPolicy(Qt::NoFocus);
        auto* outer = new QVBoxLayout(this);
        // The panel's own sizing rule decides, not the layout's minimum.
        outer->setSizeConstraint(QLayout::SetNoConstraint);
        stack = new QWidget(this);
        stack->setObjectName(fromUtf8(UIAccessibilityID::panelContentStackView));
        auto* rows = new QVBoxLayout(stack);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        name = hintLabel(stack, UIAccessibilityID::panelFileNameLabel);
        sizeContainer = row(stack, captSize, mLabelSize, UIAccessibilityID::panelSizeCaptionLabel, UIAccessibilityID::panelSizeLabel);
        dateContainer = row(stack, captDate, mLabelDate, UIAccessibilityID::panelDateCaptionLabel, UIAccessibilityID::panelDateLabel);
        rows->addWidget(name);
        rows->addWidget(sizeContainer);
        rows->addWidget(dateContainer);
        outer->addWidget(stack);
        // Comes last because it sets the margins of the layout built above.
        setArrowSide(HintArrowSide::left, 0);
    }

    // Room for the arrow on its side, 5 points on the others.
    void setArrowSide(HintArrowSide side, double arrowAt) {
        side_ = side;
        arrowAt_ = arrowAt;
        const int arrow = static_cast<int>(kHintArrowHeight) + 2;
        // `side` is the panel's edge that carries the arrow, and that edge gets the extra room.
        // With an arrow height of 8, the arrow side gets a margin of 15 and the others 5. The sum
        // of the two side margins is the same either way, so changing sides does not change the
        // size needed.
        layout()->setContentsMargins(5 + (side == HintArrowSide::left ? arrow : 0), 5,
                                     5 + (side == HintArrowSide::right ? arrow : 0), 5);
        layout()->activate();
        update();
        reshape();
    }
    // Does nothing on a translucent window. Otherwise the old mask is cleared first, so the new
    // shape is taken from the whole widget and not from what the last mask left. It has to follow
    // a change of size or arrow, as the mask would keep the old outline.
    void reshape() {
        if (!shaped || size().isEmpty()) return;
        clearMask();
        setMask(paintedShape(this));
    }
    HintArrowSide side() const { return side_; }

    QWidget* stack;
    AttributedLabel *name, *mLabelSize, *mLabelDate, *captSize, *captDate;
    QWidget *sizeContainer, *dateContainer;
    bool shaped = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool left = side_ == HintArrowSide::left;
        // The half pixel keeps the outline's stroke within the widget; on the arrow's side the
        // body also gives up the arrow's height.
        const double inset = kHintArrowHeight + 0.5;
        const QRectF body = QRectF(rect()).adjusted(left ? inset : 0.5, 0.5, left ? -0.5 : -inset, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, 8, 8);
        // The arrow points at the pointer from the side the panel stands on; it stays clear of
        // the rounded corners.
        const double mid = std::clamp(arrowAt_, body.top() + 8 + kHintArrowBase / 2, body.bottom() - 8 - kHintArrowBase / 2);
        // The arrow's base lies one pixel inside the body, so the two overlap and united() gives a
        // single outline with no line between them.
        const double base = left ? body.left() + 1 : body.right() - 1;
        const double tip = left ? 0.5 : width() - 0.5;
        QPainterPath arrow;
        arrow.moveTo(base, mid - kHintArrowBase / 2);
        arrow.lineTo(tip, mid);
        arrow.lineTo(base, mid + kHintArrowBase / 2);
        arrow.closeSubpath();
        path = path.united(arrow);
        painter.fillPath(path, FigmaColor::varContactmenuBgPiechartHint.color().qColor());
        painter.strokePath(path, QPen(FigmaColor::varContactmenuStrokePiechartHint.color().qColor(), 0.5));
    }

private:
    HintArrowSide side_ = HintArrowSide::left;
    double arrowAt_ = 0;
};

PanelController::PanelController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto hide = [this](const platform::Notification&) { hidePanel(); };
    deactivating_ = center.addObserver("applicationIsDeactivating", nullptr, hide);
    closing_ = center.addObserver("performCloseHintPanel", nullptr, hide);
    // A modal window that comes up while the hint shows takes it away.
    modalWatch_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this] {
        if (attachedWindow_ && modalWindowIsUp()) hidePanel();
    });
}

// The connection has no context object that would end it, and its lambda holds `this`, so it has
// to be cut here.
PanelController::~PanelController() { QObject::disconnect(modalWatch_); }

QWidget* PanelController::attachedWindow() const { return attachedWindow_.data(); }

std::optional<HintArrowSide> PanelController::arrowSide() const {
    if (!attachedWindow_) return std::nullopt;
    return attachedWindow_->side();
}

void PanelController::setPathText(const std::string& taggedName, const std::string& size,
                                  const std::optional<std::string>& fullPath, const std::string& sizeCaption) {
    showPanel();
    // showPanel() leaves no window while a modal one is up; the texts then stay as hidePanel()
    // cleared them.
    if (!attachedWindow_) return;
    name_ = fromUtf8(taggedName);
    size_ = fromUtf8(size);
    date_.clear();
    // This text's own number. If it is 5 and the panel hides, the counter goes to 6, and a date
    // that arrives for 5 is dropped.
    const unsigned hover = ++*hover_;
    if (fullPath && !fullPath->empty()) {
        // A mount that does not answer leaves the date out, quietly: nobody asked for it.
        const std::string path = *fullPath;
        std::weak_ptr<unsigned> current = hover_;
        // The lookup may answer before run() returns. The flag then holds back the resize, since
        // the other labels are not filled yet and resizeToContent() runs once at the end.
        settingText_ = true;
        platform::PathLookup::run<std::string>(
            path, [path] { return Utilmod::stringModifiedDateOfFilePath(path, DateStyle::Short); },
            [this, current, hover](std::string date) {
                // The weak pointer is tested before any member is touched: once the controller is
                // gone, lock() gives null and `this` must not be used.
                const auto now = current.lock();
                if (!now || *now != hover || !attachedWindow_) return;
                date_ = fromUtf8(date);
                attachedWindow_->mLabelDate->setAttributedString(parameterValueStyle(date));
                attachedWindow_->dateContainer->setVisible(!date_.isEmpty());
                if (!settingText_) resizeToContent();
            },
            {});
        settingText_ = false;
    }
    attachedWindow_->name->setAttributedString(fileNameStyle(taggedName));
    attachedWindow_->mLabelSize->setAttributedString(parameterValueStyle(size));
    // Blanks the date of the previous hover, but leaves alone one that came in during the call to
    // run().
    if (date_.isEmpty()) attachedWindow_->mLabelDate->setAttributedString(parameterValueStyle(""));
    attachedWindow_->sizeContainer->setVisible(!size_.isEmpty());
    attachedWindow_->dateContainer->setVisible(!date_.isEmpty());
    // An empty caption keeps the one used last, which also survives hidePanel().
    if (!sizeCaption.empty()) sizeCaption_ = sizeCaption;
    attachedWindow_->captSize->setAttributedString(parameterNameStyle(sizeCaption_));
    attachedWindow_->captDate->setAttributedString(
        parameterNameStyle(PanelHintControllerLocalizable::modifiedPrameterName() + ":"));
    resizeToContent();
}

void PanelController::resizeToContent() {
    if (!attachedWindow_) return;
    const bool rows = !size_.isEmpty() || !date_.isEmpty();
    // The labels have just changed, so the layout is brought up to date before its size hints are
    // read.
    attachedWindow_->layout()->activate();
    const int arrow = static_cast<int>(kHintArrowHeight) + 2;
    // A long name wraps within the panel's widest, which the screen may narrow further.
    const int widest = std::min(kHintMaxWidth, hintScreenArea(mPos_).width() - 2 * kHintScreenMargin) - 10 - arrow;
    QWidget* stackView = attachedWindow_->stack;
    // The width is settled first because the height of a wrapped name depends on it. The lower
    // bound of 1 keeps the width positive on a very narrow screen.
    const int stackWidth = std::max(1, std::min(stackView->sizeHint().width(), widest));
    const int stackHeight = stackView->hasHeightForWidth() ? stackView->heightForWidth(stackWidth)
                                                           : stackView->sizeHint().height();
    // The panel's own size is the stack's and its margins; the arrow stands beside it.
    const QSize wanted(std::max(165, stackWidth + 10) + arrow, rows ? stackHeight + 15 : std::max(30, stackHeight + 10));
    // A stack of 120 by 40 with 10 for the arrow gives 175 by 55 when a size or date shows: the
    // width is raised to 165 before the arrow is added. With the name alone the height would be
    // 50.
    if (wanted != panelSize_) {
        panelSize_ = wanted;
        attachedWindow_->resize(wanted);
        ++lookApplications_;
        attachedWindow_->update();
        attachedWindow_->reshape();
    }
    // Runs even when the size is unchanged, since the stored point may call for another place.
    placeWindow();
}

// The point is kept while no window is up and is used by the next one. The distance is not:
// showPanel() sets it back to 14 for a new window.
void PanelController::setFrameTopLeftPoint(QPointF screenPoint, double distance) {
    mPos_ = screenPoint;
    distance_ = distance;
    placeWindow();
}

// Prefers the right of the point. On a screen of 1920 by 1080 at the origin, a 200 by 60 panel at
// distance 14 from (1900, 500) would end at 2114, so it goes left to x = 1686, y = 470, with the
// arrow on its right edge, 30 down.
HintPlacement placeHint(QPointF point, QSize size, double distance, const QRect& screen) {
    HintPlacement placement;
    const double rightX = point.x() + distance;
    const double leftX = point.x() - distance - size.width();
    // QRect::right() is the last column inside, one less than left plus width, hence the + 1.
    const bool fitsRight = rightX + size.width() <= screen.right() + 1;
    const bool fitsLeft = leftX >= screen.left();
    // When neither side fits, the one with more room wins, and a tie goes to the right.
    const bool right = fitsRight || (!fitsLeft && screen.right() - point.x() >= point.x() - screen.left());
    placement.side = right ? HintArrowSide::left : HintArrowSide::right;
    double y = point.y() - size.height() / 2.0;
    // The inner max keeps the clamp's bounds in order when the panel is taller than the screen; it
    // then sits at the top.
    y = std::clamp(y, static_cast<double>(screen.top()), std::max<double>(screen.top(), screen.bottom() + 1 - size.height()));
    // Neither side fits: kept on the screen, even if over the point.
    const double x = std::clamp(right ? rightX : leftX, static_cast<double>(screen.left()),
                                std::max<double>(screen.left(), screen.right() + 1 - size.width()));
    placement.topLeft = QPoint(static_cast<int>(x), static_cast<int>(y));
    // Measured from the panel's top, so the arrow follows the point when the panel is held at an
    // edge: for a point at y = 10 and a height of 60, the top moves from -20 to 0 and the arrow
    // stands at 10.
    placement.arrowAt = point.y() - y;
    return placement;
}

void PanelController::placeWindow() {
    if (!attachedWindow_) return;
    const HintPlacement placement = placeHint(mPos_, attachedWindow_->size(), distance_, hintScreenArea(mPos_));
    // setArrowSide() lays out, repaints and may rebuild the mask, so it is skipped when a move
    // leaves side and arrow unchanged.
    if (placement.side != attachedWindow_->side() || placement.arrowAt != arrowAt_) {
        arrowAt_ = placement.arrowAt;
        attachedWindow_->setArrowSide(placement.side, placement.arrowAt);
    }
    attachedWindow_->move(placement.topLeft);
}

void PanelController::showPanel() {
    // A modal alert or sheet has the user's attention; the hint would lie over it.
    if (modalWindowIsUp()) {
        hidePanel();
        return;
    }
    // A window already up is reused, so going from one item to the next does not hide and show it.
    if (attachedWindow_) return;
    attachedWindow_ = new HintPanelWindow(window2Attach_.data());
    distance_ = 14;
    // An empty size and an arrow at -1, which no point inside the screen area gives, make the
    // first resizeToContent() size the new window and set its arrow. That happens before show(),
    // so the window does not appear at a default size or place.
    panelSize_ = {};
    arrowAt_ = -1;
    resizeToContent();
    attachedWindow_->show();
}

void PanelController::hidePanel() {
    if (attachedWindow_) {
        attachedWindow_->hide();
        attachedWindow_ = nullptr;
    }
    // Raised even when no window is up, so that a lookup still running cannot fill a panel shown
    // later.
    ++*hover_;
    name_.clear();
    size_.clear();
    date_.clear();
}
