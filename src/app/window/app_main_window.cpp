#include "app/window/app_main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "VXCocoaPackage/controls/reading_order_focus.h"
#include "VXCocoaPackage/sheets/window_behaviours.h"
#include "VXCocoaPackage/views/appearance_follower.h"
#include "VXCocoaPackage/views/color_generator.h"
#include "VXCocoaPackage/windows/window_placement.h"
#include "app/window/title_band_menu_bar.h"
#include "design_tokens/figma_color.h"
#include "localization/main_menu_controller_localizable.h"
#include "widgets/views/app_main_window_listener.h"
#include "widgets/views/path_controls.h"

namespace {

bool isPathBar(const QWidget* widget) { return qobject_cast<const VXPathControl*>(widget) != nullptr; }

// Room between the title band's groups: the menu, the support buttons, the window's buttons.
constexpr int kMenuBarGap = 12;

// The bar lies on the window's body: no panel of its own, its titles in the body's text colour.
void styleMenuBar(QMenuBar& bar) {
    const Color text = FigmaColor::color(636);
    setAppearancePalette(bar, {{QPalette::Window, Color()},
                               {QPalette::Button, Color()},
                               {QPalette::WindowText, text},
                               {QPalette::ButtonText, text}});
    bar.setAutoFillBackground(false);
}

}  // namespace

AppMainWindow::AppMainWindow(QWidget* parent) : WindowWithCustomControlsImpl(
    window_style::titled | window_style::closable | window_style::miniaturizable | window_style::resizable, parent) {
    disableTitledFor10_14(this);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setControlsType(ControlsType::modern);
    setControlsLeading(kControlsInset);
    setControlsTop(kControlsInset);
    setTitleBandHeight(kTitleBandHeight);
    focusGuard_ = connect(qApp, &QApplication::focusChanged, this, &AppMainWindow::keepFocusOffPathBar);
    // Not in the window's layout: it floats over the content view, next to the buttons.
    menuBar_ = new TitleBandMenuBar(this);
    styleMenuBar(*menuBar_);
    trailingTitleBarContainer_ = new QWidget(this);
    trailingTitleBarContainer_->setObjectName(QStringLiteral("MainWindow.trailingTitleBar"));
    trailingTitleBarContainer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    supportBtnsContainer_ = new QWidget(this);
    supportBtnsContainer_->setObjectName(QStringLiteral("MainWindow.supportButtons"));
    // F10 opens the first menu, as on the desktops (a global menu is the desktop's to open).
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // A menu's item, chosen by the keyboard, leaves the focus in the menu bar: it goes back where
    // it was, as after Escape.
    connect(menuBar_, &QMenuBar::triggered, this, [this] { QTimer::singleShot(0, this, &AppMainWindow::focusOffMenuBar); });
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (menuBar_->isNativeMenuBar()) return;
        for (QAction* title : menuBar_->actions()) {
            if (!title->isVisible() || !title->isEnabled()) continue;
            menuBar_->setActiveAction(title);
            // The first item is chosen, as the desktops' F10 does, so Return takes it at once.
            if (QMenu* menu = title->menu()) {
                for (QAction* item : menu->actions()) {
                    if (item->isSeparator() || !item->isVisible() || !item->isEnabled()) continue;
                    menu->setActiveAction(item);
                    break;
                }
            }
            return;
        }
    });
}

// The widget's own teardown moves the focus: this part of the window must not hear it.
AppMainWindow::~AppMainWindow() { disconnect(focusGuard_); }

void AppMainWindow::resizeEvent(QResizeEvent* event) {
    WindowWithCustomControlsImpl::resizeEvent(event);
    placeMenuBar();
}

void AppMainWindow::showEvent(QShowEvent* event) {
    WindowWithCustomControlsImpl::showEvent(event);
    placeMenuBar();
}

void AppMainWindow::placeMenuBar() {
    // The base window places its buttons while this window is still being made.
    if (!menuBar_) return;
    const QRect buttons(stackView()->mapTo(this, QPoint()), stackView()->size());
    const int support = kSupportButtonsSize.width();
    const int supportRight = (buttons.width() > 0 ? buttons.left() - kMenuBarGap : width() - static_cast<int>(kControlsInset));
    const int supportLeft = supportRight - support;
    supportBtnsContainer_->setGeometry(supportLeft, buttons.top() + (buttons.height() - kSupportButtonsSize.height()) / 2,
                                       support, kSupportButtonsSize.height());
    const int trailing = width() - static_cast<int>(kControlsInset);
    trailingTitleBarContainer_->setGeometry(trailing - kTrailingTitleBarWidth, 0, kTrailingTitleBarWidth, kTitleBandHeight);
    // A new content view is laid over what the window had.
    supportBtnsContainer_->raise();
    if (menuBar_->isNativeMenuBar()) return;
    const int left = static_cast<int>(kControlsInset);
    const int height = menuBar_->sizeHint().height();
    const int top = buttons.top() + (buttons.height() - height) / 2;
    menuBar_->setGeometry(left, top, std::max(0, supportLeft - kMenuBarGap - left), height);
    menuBar_->raise();
}

void AppMainWindow::keyPressEvent(QKeyEvent* event) {
    if (auto listener = listener_.lock(); listener && listener->appMainWindowWithHandle(event)) {
        event->accept();
        return;
    }
    WindowWithCustomControlsImpl::keyPressEvent(event);
}

bool AppMainWindow::focusNextPrevChild(bool next) {
    if (focusNextInReadingOrder(this, next)) return true;
    return WindowWithCustomControlsImpl::focusNextPrevChild(next);
}

void AppMainWindow::validateFullScreenItem(QAction* item) const {
    using L = MainMenuControllerLocalizable;
    const std::string title = hasFullScreenMask(this) ? L::exitFullScreen() : L::enterFullScreen();
    item->setText(QString::fromStdString(title));
    item->setEnabled(true);
}

bool AppMainWindow::makeFirstResponder(QWidget* responder) {
    if (isPathBar(responder)) return false;
    if (!responder) {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        return true;
    }
    responder->setFocus(Qt::OtherFocusReason);
    return true;
}

void AppMainWindow::focusOffMenuBar() {
    // The item may have brought up a window of its own: the focus kept for this one counts. While
    // a title is highlighted the user is still in the menus.
    if (focusWidget() != menuBar_ || menuBar_->activeAction()) return;
    if (focusBeforeMenu_ && focusBeforeMenu_->window() == this) {
        focusBeforeMenu_->setFocus(Qt::OtherFocusReason);
    } else {
        menuBar_->clearFocus();
    }
}

void AppMainWindow::changeEvent(QEvent* event) {
    WindowWithCustomControlsImpl::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &AppMainWindow::focusOffMenuBar);
}

// Whatever gave the path bar the focus (a click, a tab, a call), the focus goes back.
void AppMainWindow::keepFocusOffPathBar(QWidget* old, QWidget* now) {
    if (now && now == menuBar_ && old != menuBar_) focusBeforeMenu_ = old;
    if (!isPathBar(now) || now->window() != this) return;
    if (old && old->window() == this && !isPathBar(old))
        old->setFocus(Qt::OtherFocusReason);
    else
        now->clearFocus();
}

MainWindowContentView::MainWindowContentView(QWidget* parent) : NSViewWindowDraggable(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    updateBorderWidth();
}

double MainWindowContentView::borderWidthFor(std::optional<double> devicePixelRatio) {
    return !devicePixelRatio || *devicePixelRatio > 1 ? 0.5 : 1;
}

void MainWindowContentView::updateBorderWidth() {
    std::optional<double> ratio;
    QWindow* handle = window()->windowHandle();
    if (QScreen* screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen())
        ratio = screen->devicePixelRatio();
    const double width = borderWidthFor(ratio);
    if (width == borderWidth_) return;
    borderWidth_ = width;
    update();
}

void MainWindowContentView::showEvent(QShowEvent* event) {
    NSViewWindowDraggable::showEvent(event);
    followScreenOf(window()->windowHandle());
}

// Each time the view is in a window again it follows that window's screen.
void MainWindowContentView::followScreenOf(QWindow* handle) {
    if (handle != observedWindow_) {
        disconnect(screenChanged_);
        observedWindow_ = handle;
        if (handle) screenChanged_ = connect(handle, &QWindow::screenChanged, this, [this] { updateBorderWidth(); });
    }
    updateBorderWidth();
}

void MainWindowContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = borderWidth_ / 2;
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath body;
    body.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    painter.fillPath(body, appropriateAppearance_cgColor(FigmaColor::varTokenGlobal9.color()));
    painter.setPen(QPen(appropriateAppearance_cgColor(FigmaColor::varAppStroke.color()), borderWidth_));
    painter.drawPath(body);
}
