/*
 * Runs the one preview window, which shows the current item of a controller it does not own. A
 * change of controller goes through reloadData and the arrows through setCurrentPreviewItemIndex;
 * both end in showCurrent, which asks the controller afresh and refreshes header and content. The
 * panel's place is worked out on opening, again once the window manager's frame is known, and
 * saved on hiding or destruction. Events other than a plain Escape press are offered to the
 * controller before Qt handles them.
 */
#include "preview/preview_panel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/color.h"
#include "foundation/image.h"
#include "platform/appearance_service.h"
#include "platform/user_defaults.h"
#include "preview/preview_content_view.h"
#include "preview/preview_item.h"
#include "preview/preview_panel_placement.h"
#include "preview/quick_look_controller.h"

namespace {

// The QPointer turns null when the panel is deleted, for instance along with its parent, so the
// next request builds a new panel instead of returning a dangling pointer.
QPointer<PreviewPanel>& sharedPanel() {
    static QPointer<PreviewPanel> panel;
    return panel;
}

// Two sets of components for each colour: a pale header with dark ink, then a dark header with
// pale ink. Change them in pairs, or the text may lose its contrast in one look.
const Color kHeader({0.92, 0.92, 0.93, 1}, {0.21, 0.21, 0.22, 1});
const Color kHeaderInk({0.1, 0.1, 0.12, 1}, {0.92, 0.92, 0.94, 1});

QToolButton* arrowButton(QWidget* parent, std::initializer_list<const char*> icons, const QString& tip) {
    auto* button = new QToolButton(parent);
    ensureIconTheme();
    button->setIcon(themeIcon(icons));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Keys belong to the window behind the panel, never to a button of it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// The parent counts only in the call that creates the panel; later calls return the existing one
// whatever parent they pass.
PreviewPanel* PreviewPanel::sharedPreviewPanel(QWidget* parent) {
    if (!sharedPanel()) sharedPanel() = new PreviewPanel(parent);
    return sharedPanel();
}

PreviewPanel* PreviewPanel::existingPreviewPanel() { return sharedPanel(); }

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("previewPanel"));
    setWindowTitle(tr("Preview"));
    setFocusPolicy(Qt::StrongFocus);
    resize(640, 560);
    setMinimumSize(320, 260);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("previewPanelHeader"));
    header->setAutoFillBackground(true);
    // The title is centred on the whole header, whether the arrows show or not.
    auto* headerLayout = new QGridLayout(header);
    headerLayout->setContentsMargins(10, 6, 10, 6);
    previous_ = arrowButton(header, {"go-previous-symbolic", "go-previous"}, tr("Previous"));
    next_ = arrowButton(header, {"go-next-symbolic", "go-next"}, tr("Next"));
    counter_ = new QLabel(header);
    title_ = new QLabel(header);
    // File names are shown as they are; otherwise a name that looks like HTML would be rendered as
    // rich text.
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    // Lets the label be narrower than its text, so a long title cannot force the panel wider.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(2);
    arrows->addWidget(previous_);
    arrows->addWidget(next_);
    arrows->addSpacing(6);
    arrows->addWidget(counter_);
    arrows->addStretch(1);
    // Title and arrows share cell 0, 0 and lie over each other; in columns of their own, the title
    // would be centred only in the space the arrows leave.
    headerLayout->addWidget(title_, 0, 0);
    headerLayout->addLayout(arrows, 0, 0);
    content_ = new PreviewContentView(this);
    content_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : content_->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(header);
    layout->addWidget(content_, 1);
    // No bounds check is needed here, since setCurrentPreviewItemIndex ignores an index off either
    // end.
    connect(previous_, &QToolButton::clicked, this, [this] { setCurrentPreviewItemIndex(index_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setCurrentPreviewItemIndex(index_ + 1); });
    // Uses both the header and content_, so it has to follow their creation.
    applyLook();
    // Open while the look changes, it takes the new look at once.
    connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, this,
            &PreviewPanel::applyLook);
    showCurrent();
}

PreviewPanel::~PreviewPanel() {
    // Still open as the program ends: it opens there next time.
    if (isVisible()) saveFrame();
    if (controller_) controller_->endPreviewPanelControl(this);
}

// The saved place holds the frame's corner and the inside's size: the window manager's frame
// around it may differ between runs.
void PreviewPanel::placeForOpening() {
    // What the window manager adds around the inside: a frame of 642 by 590 around 640 by 560
    // gives 2 by 30. It is added to the sizes before placing and taken off again for resize, which
    // sets the inside only.
    const QSize margins = frameGeometry().size() - size();
    // Before its first showing the frame around it is not known yet: placed as if it had none, it
    // may stand past the screen's edge and open elsewhere the next time. It is placed again once
    // the frame is known.
    placedWithoutFrame_ = margins.isEmpty();
    std::optional<QRect> saved;
    if (const auto text = platform::UserDefaults::standard()->stringForKey(kFrameKey)) {
        if (auto frame = previewPanelFrameFromText(QString::fromStdString(*text))) {
            saved = QRect(frame->topLeft(), frame->size() + margins);
        }
    }
    std::optional<QRect> mainWindow;
    if (QWidget* owner = parentWidget()) mainWindow = owner->window()->frameGeometry();
    std::vector<QRect> screens;
    // The primary screen leads the list, and the loop skips it so that it is not entered twice.
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) screens.push_back(screen->availableGeometry());
    }
    const QRect frame = previewPanelFrame(size() + margins, saved, mainWindow, screens);
    resize((frame.size() - margins).expandedTo(minimumSize()));
    move(frame.topLeft());
}

void PreviewPanel::saveFrame() const {
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(platform::PlistValue(previewPanelFrameText(QRect(pos(), size())).toStdString()), kFrameKey);
    defaults->synchronize();
}

void PreviewPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closing with Escape and orderOut both hide the window and so lead here.
    saveFrame();
}

void PreviewPanel::applyLook() {
    // Found by the name given in the constructor and used without a check, so the name must be
    // changed in both places together.
    auto* header = findChild<QWidget*>(QStringLiteral("previewPanelHeader"));
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, kHeader.qColor());
    palette.setColor(QPalette::WindowText, kHeaderInk.qColor());
    palette.setColor(QPalette::ButtonText, kHeaderInk.qColor());
    header->setPalette(palette);
    content_->applyLook();
}

void PreviewPanel::takeController(QuickLookController* controller) {
    if (controller == controller_ || !controller || !controller->acceptsPreviewPanelControl(this)) return;
    // The old controller is let go before the new one begins, so two are never in control at once.
    // controller_ is set before beginPreviewPanelControl, so calls made back into the panel from
    // there already reach the new one.
    if (controller_) controller_->endPreviewPanelControl(this);
    controller_ = controller;
    controller_->beginPreviewPanelControl(this);
    reloadData();
}

void PreviewPanel::releaseController(QuickLookController* controller) {
    // A late release from a controller that has been replaced is ignored and cannot push out its
    // successor.
    if (!controller || controller != controller_) return;
    controller_->endPreviewPanelControl(this);
    controller_ = nullptr;
    reloadData();
}

void PreviewPanel::reloadData() {
    const int count = controller_ ? controller_->numberOfPreviewItemsInPreviewPanel(this) : 0;
    // Keeps the position where it can: index 7 in a list shrunk to 5 items becomes 4. Zero items
    // are handled apart because clamp needs an upper bound no lower than its lower one, and count
    // - 1 would be -1.
    index_ = count == 0 ? 0 : std::clamp(index_, 0, count - 1);
    current_.reset();
    showCurrent();
}

void PreviewPanel::setCurrentPreviewItemIndex(int index) {
    const int count = controller_ ? controller_->numberOfPreviewItemsInPreviewPanel(this) : 0;
    // Asking for the index already shown does nothing; when the items themselves have changed,
    // reloadData is the call that refreshes them.
    if (index < 0 || index >= count || index == index_) return;
    index_ = index;
    current_.reset();
    showCurrent();
}

void PreviewPanel::showCurrent() {
    const int count = controller_ ? controller_->numberOfPreviewItemsInPreviewPanel(this) : 0;
    // A controller with no items is still asked for index 0; a null answer leads to the cleared
    // panel below.
    current_ = controller_ ? controller_->previewPanelPreviewItemAtIndex(this, index_) : nullptr;
    previous_->setVisible(count > 1);
    next_->setVisible(count > 1);
    previous_->setEnabled(index_ > 0);
    next_->setEnabled(index_ + 1 < count);
    counter_->setVisible(count > 1);
    // The index counts from 0 and the label from 1, so index 2 of 5 items reads as 3 of 5.
    counter_->setText(tr("%1 of %2").arg(index_ + 1).arg(count));
    if (!current_) {
        title_->clear();
        setWindowTitle(tr("Preview"));
        content_->clear();
        return;
    }
    const QString title = QString::fromStdString(current_->previewItemTitle().value_or(std::string()));
    title_->setText(title);
    title_->setToolTip(title);
    setWindowTitle(title.isEmpty() ? tr("Preview") : title);
    content_->showFile(current_->previewItemURL(), title);
}

void PreviewPanel::placeAgainInItsFrame() {
    // Runs on every move and resize, so it returns unless the last placing lacked the frame, the
    // panel is showing and the frame now adds to its size. Without the flag it would undo the
    // user's own moves.
    if (!placedWithoutFrame_ || !isVisible() || frameGeometry().size() == size()) return;
    placeForOpening();
}

void PreviewPanel::makeKeyAndOrderFront() {
    applyLook();  // light or dark may have changed since the last show
    // A panel already showing stays where the user has put it and is only brought forward.
    if (!isVisible()) placeForOpening();
    show();
    // Tries again from the event loop, in case the frame becomes known without a move or resize.
    // The timer is bound to the panel and does not fire if the panel is gone by then.
    if (placedWithoutFrame_) QTimer::singleShot(0, this, &PreviewPanel::placeAgainInItsFrame);
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void PreviewPanel::orderOut() { hide(); }

bool PreviewPanel::event(QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placeAgainInItsFrame();
    // The panel's own key, as the desktops close a viewer; every other key goes to the controller.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier is not taken here and goes on to the controller like other keys.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            close();
            return true;
        }
    }
    // The controller is offered events of other types too, not just keys. Returning true ends the
    // handling, so Qt's default does not run for them.
    if (controller_ && controller_->previewPanelHandleEvent(this, event)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
