/*
 * Shows the hint in a small tool window that exists only while the hint is visible: showPanel
 * creates it, hidePanel destroys it, and a null attachedWindow_ means hidden. Setting a text shows
 * the panel first, then fills the labels, then sizes the window to them. Each change of size or
 * position ends in placeWindow, which keeps the arrow level with the point. Two application-wide
 * notifications hide the panel as well.
 */
#include "diagram/hint_panel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "diagram/utilmod.h"

namespace {

// The panel's colours, until the hint tokens are in the design tables.
const QColor kHintBackground(0x0E, 0x32, 0x53);
const QColor kHintBorder(0x45, 0x72, 0x9B);
const QColor kHintText(Qt::white);

// The nearest existing styles to the name, caption and value text styles: the application
// font at 13, 11 and 11 points (the name bold).
QFont hintFont(bool name) {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(name ? 12 : 11);
    font.setBold(name);
    return font;
}

// The length is passed along, so the text need not end at a zero byte; bytes that are not valid
// UTF-8 turn into replacement characters.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Must never take activation, focus or the mouse from the window beneath it, since it appears
// beside the pointer while the user is still moving it.
class HintPanelWindow : public QWidget {
public:
    HintPanelWindow(QWidget* parent)
        : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout(this);
        // The panel's own sizing rule decides, not the layout's minimum.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        // The wider left margin keeps the labels clear of the arrow, which is drawn inside the
        // window.
        layout->setContentsMargins(static_cast<int>(kHintArrowHeight) + 7, 5, 5, 5);
        layout->setSpacing(2);
        name.setAlignment(Qt::AlignCenter);
        name.setWordWrap(true);
        // The name arrives with markup; the rows below are plain text, so a "<" in them is shown
        // as it is.
        name.setTextFormat(Qt::RichText);
        name.setFont(hintFont(true));
        name.setAccessibleName("panel.fileName.label");
        for (QLabel* label : {&sizeRow, &dateRow}) {
            label->setTextFormat(Qt::PlainText);
            label->setFont(hintFont(false));
        }
        sizeRow.setAccessibleName("panel.size.label");
        dateRow.setAccessibleName("panel.date.label");
        for (QLabel* label : {&name, &sizeRow, &dateRow}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kHintText);
            label->setPalette(palette);
            layout->addWidget(label);
        }
    }
    // Adding them to the layout makes them children of the window, yet they are not deleted twice:
    // as members they are destroyed first and take themselves off the parent's list.
    QLabel name, sizeRow, dateRow;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF body = QRectF(rect()).adjusted(kHintArrowHeight + 0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, 8, 8);
        // The arrow on the left edge points at the pointer.
        QPainterPath arrow;
        const double mid = height() / 2.0;
        // The arrow's base reaches one pixel into the body so that the union has a single outline
        // with no border line between the two.
        arrow.moveTo(body.left() + 1, mid - kHintArrowBase / 2);
        arrow.lineTo(0.5, mid);
        arrow.lineTo(body.left() + 1, mid + kHintArrowBase / 2);
        arrow.closeSubpath();
        path = path.united(arrow);
        painter.fillPath(path, kHintBackground);
        painter.strokePath(path, QPen(kHintBorder, 0.5));
    }
};

PanelController::PanelController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto hide = [this](const platform::Notification&) { hidePanel(); };
    deactivating_ = center.addObserver("applicationIsDeactivating", nullptr, hide);
    closing_ = center.addObserver("performCloseHintPanel", nullptr, hide);
}

PanelController::~PanelController() {
    // The observers go first, because their callbacks use this object.
    deactivating_.reset();
    closing_.reset();
    if (attachedWindow_) attachedWindow_->hide();
}

QWidget* PanelController::attachedWindow() const { return attachedWindow_.get(); }

void PanelController::setPathText(const std::string& taggedName, const std::string& size,
                                  const std::optional<std::string>& fullPath, const std::string& sizeCaption) {
    // Has to come first: the labels live in the window, which may not exist yet.
    showPanel();
    name_ = fromUtf8(taggedName);
    const std::string date = fullPath ? Utilmod::stringModifiedDateOfFilePath(*fullPath, DateStyle::Short) : "";
    size_ = fromUtf8(size);
    date_ = fromUtf8(date);
    // An empty caption keeps the previous one, which also survives hidePanel.
    if (!sizeCaption.empty()) sizeCaption_ = fromUtf8(sizeCaption);
    attachedWindow_->name.setText(name_);
    attachedWindow_->sizeRow.setText(sizeCaption_ + " " + size_);
    attachedWindow_->sizeRow.setVisible(!size_.isEmpty());
    attachedWindow_->dateRow.setText(QStringLiteral("Modified: ") + date_);
    attachedWindow_->dateRow.setVisible(!date_.isEmpty());
    resizeToContent();
}

void PanelController::resizeToContent() {
    if (!attachedWindow_) return;
    // With neither row the height is fixed at 30. Otherwise a content of 200 by 40 gives 210 by
    // 55, and the width never falls below 165.
    const bool rows = !size_.isEmpty() || !date_.isEmpty();
    // The size hint must reflect the texts and row visibility that were just set.
    attachedWindow_->layout()->activate();
    const QSize content = attachedWindow_->layout()->sizeHint();
    const QSize wanted(std::max(165, content.width() + 10), rows ? content.height() + 15 : 30);
    if (wanted != panelSize_) {
        panelSize_ = wanted;
        attachedWindow_->resize(wanted);
        ++lookApplications_;
        attachedWindow_->update();
    }
    // Needed even when the size is unchanged.
    placeWindow();
}

void PanelController::setFrameTopLeftPoint(QPointF screenPoint, double distance) {
    mPos_ = screenPoint;
    distance_ = distance;
    // Without a window the point is only remembered, and the next showPanel uses it.
    placeWindow();
}

void PanelController::placeWindow() {
    if (!attachedWindow_) return;
    // Right of the point, vertically centred on it.
    attachedWindow_->move(QPoint(static_cast<int>(mPos_.x() + distance_),
                                 static_cast<int>(mPos_.y() - attachedWindow_->height() / 2.0)));
}

void PanelController::showPanel() {
    if (attachedWindow_) return;
    attachedWindow_ = std::make_unique<HintPanelWindow>(window2Attach_.data());
    distance_ = 14;
    // An invalid size never equals the wanted one, so a new window is always resized at least
    // once.
    panelSize_ = {};
    resizeToContent();
    attachedWindow_->show();
}

void PanelController::hidePanel() {
    if (attachedWindow_) {
        attachedWindow_->hide();
        attachedWindow_.reset();
    }
    // Cleared so that the next showPanel does not size an empty window for the old rows.
    name_.clear();
    size_.clear();
    date_.clear();
}
