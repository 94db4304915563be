#include "VXCocoaPackage/windows/window_with_custom_controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/windows/custom_control_button.h"

namespace {

constexpr WindowButtonKind kKeys[] = {WindowButtonKind::close, WindowButtonKind::miniaturize, WindowButtonKind::zoom};

std::function<void(QWindow*, Qt::Edges)>& testResizer() {
    static std::function<void(QWindow*, Qt::Edges)> resizer;
    return resizer;
}

struct ButtonIdentity {
    const char* identifier;
    const char* name;
};

ButtonIdentity identityOf(WindowButtonKind key) {
    switch (key) {
        case WindowButtonKind::close: return {"window.close.button", "Close"};
        case WindowButtonKind::miniaturize: return {"window.miniaturize.button", "Minimize"};
        case WindowButtonKind::zoom: return {"window.zoom.button", "Zoom"};
    }
    return {"", ""};
}

bool isModifierKey(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

}  // namespace

WindowStyleMask styleBitForButton(WindowButtonKind key) {
    switch (key) {
        case WindowButtonKind::close: return window_style::closable;
        case WindowButtonKind::miniaturize: return window_style::miniaturizable;
        case WindowButtonKind::zoom: return window_style::resizable;
    }
    return 0;
}

double controlsSpacing(ControlsType type) { return type == ControlsType::modern ? 9 : 8; }

ControlImageNames controlImageNames(WindowButtonKind key, ControlsType type, bool isKey, bool isFullScreen,
                                    bool optionHeld) {
    ControlImageNames names{"window_btn_0", "window_btn_0"};
    if (isKey) {
        switch (key) {
            case WindowButtonKind::close: names = {"window_btn_red", "window_btn_red_select"}; break;
            case WindowButtonKind::miniaturize:
                if (!isFullScreen) names = {"window_btn_yellow", "window_btn_yellow_select"};
                break;
            case WindowButtonKind::zoom:
                names = {"window_btn_green", isFullScreen ? "window_btn_green_select-2"
                                             : optionHeld ? "window_btn_green_select"
                                                          : "window_btn_green_select-1"};
                break;
        }
    }
    if (type == ControlsType::modern) {
        names.main = "m_" + names.main;
        names.hovered = "m_" + names.hovered;
    }
    return names;
}

WindowWithCustomControlsImpl::WindowWithCustomControlsImpl(WindowStyleMask styleMask, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), styleMask_(styleMask & ~window_style::fullScreen) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Pressing the background moves the window, unless a view inside says otherwise.
    setProperty(kMouseDownCanMoveWindowProperty, true);
    setMouseTracking(true);

    stackView_ = new QWidget;
    stackLayout_ = new QHBoxLayout(stackView_);
    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(static_cast<int>(controlsSpacing(controlsType_)));
    stackLayout_->setSizeConstraint(QLayout::SetFixedSize);
    for (WindowButtonKind key : kKeys) {
        CustomControlButton* made = makeButton(key);
        refreshImages(key);
        stackLayout_->addWidget(made);
    }

    frameLayout_ = new QVBoxLayout(this);
    frameLayout_->setContentsMargins(0, 0, 0, 0);
    setContentView(new QWidget);

    keyObserver_ = new WindowEventsObserver(
        {.resignKey = [this](QWidget*) { onWindowKeyStateChanged(false); },
         .becomeKey = [this](QWidget*) { onWindowKeyStateChanged(true); },
         .resized = nullptr},
        this);
    keyObserver_->observe(this);
}

WindowWithCustomControlsImpl::~WindowWithCustomControlsImpl() {
    // The base class closes the window and deletes the content view after this part of the
    // window is gone: neither may call back into it.
    keyObserver_->stop();
    if (contentView_) contentView_->removeEventFilter(this);
}

CustomControlButton* WindowWithCustomControlsImpl::makeButton(WindowButtonKind key) {
    auto* made = new CustomControlButton;
    const WindowStyleMask bit = styleBitForButton(key);
    made->setVisible(bit != 0 && (styleMask_ & bit) != 0);
    const ButtonIdentity identity = identityOf(key);
    setAccessibilityIdentifier(made, identity.identifier);
    made->setAccessibleName(QString::fromUtf8(identity.name));
    connect(made, &KitButton::actionSent, this, [this, key, made] { runAction(key, made); });
    buttons_[key] = made;
    return made;
}

void WindowWithCustomControlsImpl::runAction(WindowButtonKind key, CustomControlButton* sender) {
    if (auto it = targets_.find(key); it != targets_.end()) {
        const Target& target = it->second;
        if (target.action && (!target.hasTarget || target.target)) target.action(sender);
        return;
    }
    switch (key) {
        case WindowButtonKind::close: close(); break;
        case WindowButtonKind::miniaturize: miniaturize(sender); break;
        case WindowButtonKind::zoom: toggleFullScreen(sender); break;
    }
}

void WindowWithCustomControlsImpl::setControlsType(ControlsType type) {
    controlsType_ = type;
    updateControls();
}

void WindowWithCustomControlsImpl::setTarget(WindowButtonKind key, QObject* target, Action action) {
    if (!button(key)) return;
    targets_[key] = {QPointer<QObject>(target), target != nullptr, std::move(action)};
}

CustomControlButton* WindowWithCustomControlsImpl::button(WindowButtonKind key) const {
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void WindowWithCustomControlsImpl::setKeyEquivalent(WindowButtonKind key, const std::string& keyEquivalent) {
    if (CustomControlButton* found = button(key)) {
        found->setShortcut(QKeySequence(QString::fromStdString(keyEquivalent)));
    }
}

void WindowWithCustomControlsImpl::setControlsLeading(double leading) {
    controlsLeading_ = leading;
    placeStack();
}

void WindowWithCustomControlsImpl::setControlsTop(double top) {
    controlsTop_ = top;
    placeStack();
}

void WindowWithCustomControlsImpl::updateControls() {
    stackLayout_->setSpacing(static_cast<int>(controlsSpacing(controlsType_)));
    const WindowStyleMask mask = styleMask();
    for (const auto& [key, made] : buttons_) {
        const WindowStyleMask bit = styleBitForButton(key);
        made->setVisible(bit != 0 && (mask & bit) != 0 && shouldShowButton(key));
        refreshImages(key);
    }
}

bool WindowWithCustomControlsImpl::shouldShowButton(WindowButtonKind key) const {
    if (key != WindowButtonKind::miniaturize && key != WindowButtonKind::zoom) return true;
    return !vx_hasAnyParent(this);
}

std::map<WindowButtonKind, QAbstractButton*> WindowWithCustomControlsImpl::buttons() const {
    return {buttons_.begin(), buttons_.end()};
}

void WindowWithCustomControlsImpl::setContentView(QWidget* view) {
    if (!view || view == contentView_) return;
    QWidget* old = contentView_;
    contentView_ = view;
    frameLayout_->addWidget(view);
    installStack();
    if (old) {
        old->removeEventFilter(this);
        frameLayout_->removeWidget(old);
        old->deleteLater();
    }
}

void WindowWithCustomControlsImpl::installStack() {
    if (!contentView_ || stackView_->parentWidget() == contentView_) return;
    stackView_->setParent(contentView_);
    contentView_->installEventFilter(this);
    placeStack();
    stackView_->show();
    stackView_->raise();
}

void WindowWithCustomControlsImpl::placeStack() {
    stackView_->move(static_cast<int>(controlsLeading_), static_cast<int>(controlsTop_));
}

bool WindowWithCustomControlsImpl::eventFilter(QObject* watched, QEvent* event) {
    // Views added to the content later must not cover the buttons.
    if (watched == contentView_ && event->type() == QEvent::ChildAdded) stackView_->raise();
    return QWidget::eventFilter(watched, event);
}

WindowStyleMask WindowWithCustomControlsImpl::styleMask() const {
    return styleMask_ | (isFullScreen() ? window_style::fullScreen : 0);
}

void WindowWithCustomControlsImpl::setStyleMask(WindowStyleMask mask) {
    const WindowStyleMask before = styleMask();
    styleMask_ = mask & ~window_style::fullScreen;
    const bool fullScreen = (mask & window_style::fullScreen) != 0;
    if (fullScreen != isFullScreen()) setWindowState(windowState() ^ Qt::WindowFullScreen);
    if (styleMask() != before) updateControls();
}

void WindowWithCustomControlsImpl::miniaturize(QObject*) { showMinimized(); }

void WindowWithCustomControlsImpl::toggleFullScreen(QObject* sender) {
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) {
        zoom(sender);
        return;
    }
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void WindowWithCustomControlsImpl::zoom(QObject*) { setWindowState(windowState() ^ Qt::WindowMaximized); }

void WindowWithCustomControlsImpl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isFullScreen() != wasFullScreen_) {
        wasFullScreen_ = isFullScreen();
        updateControls();
    }
}

bool WindowWithCustomControlsImpl::optionHeld() const {
    if (flagsOption_) return *flagsOption_;
    return (QGuiApplication::keyboardModifiers() & Qt::AltModifier) != 0;
}

void WindowWithCustomControlsImpl::refreshImages(WindowButtonKind key) {
    CustomControlButton* found = button(key);
    if (!found) return;
    const ControlImageNames names = controlImageNames(key, controlsType_, isInKeyWindow(this),
                                                      (styleMask() & window_style::fullScreen) != 0, optionHeld());
    found->setMainImage(VXCocoaPackageBundle::image(names.main));
    found->setHoveredImage(VXCocoaPackageBundle::image(names.hovered));
}

void WindowWithCustomControlsImpl::refreshAllImages() {
    for (WindowButtonKind key : kKeys) refreshImages(key);
}

void WindowWithCustomControlsImpl::flagsChanged(QKeyEvent* event) {
    // The event of Alt itself may still (press) or already (release) carry the old modifiers.
    flagsOption_ = event->key() == Qt::Key_Alt || event->key() == Qt::Key_AltGr
                       ? event->type() == QEvent::KeyPress
                       : (event->modifiers() & Qt::AltModifier) != 0;
    refreshAllImages();
    flagsOption_.reset();
}

void WindowWithCustomControlsImpl::onWindowKeyStateChanged(bool becameKey) {
    if (becameKey) updateControls();
    refreshAllImages();
}

void WindowWithCustomControlsImpl::keyPressEvent(QKeyEvent* event) {
    if (isModifierKey(event->key())) flagsChanged(event);
    QWidget::keyPressEvent(event);
}

void WindowWithCustomControlsImpl::keyReleaseEvent(QKeyEvent* event) {
    if (isModifierKey(event->key())) flagsChanged(event);
    QWidget::keyReleaseEvent(event);
}

Qt::Edges WindowWithCustomControlsImpl::edgesAt(QPointF position) const {
    Qt::Edges edges;
    if ((styleMask() & (window_style::resizable | window_style::fullScreen)) != window_style::resizable ||
        isMaximized()) {
        return edges;
    }
    if (position.x() < kResizeMargin) edges |= Qt::LeftEdge;
    if (position.x() >= width() - kResizeMargin) edges |= Qt::RightEdge;
    if (position.y() < kResizeMargin) edges |= Qt::TopEdge;
    if (position.y() >= height() - kResizeMargin) edges |= Qt::BottomEdge;
    return edges;
}

void WindowWithCustomControlsImpl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !windowHandle()) return;
    if (const Qt::Edges edges = edgesAt(event->position())) {
        if (testResizer()) testResizer()(windowHandle(), edges);
        else windowHandle()->startSystemResize(edges);
        event->accept();
        return;
    }
    if (pressMayMoveWindow(this, event->position())) {
        move_.press(*event);
        event->accept();
    }
}

void WindowWithCustomControlsImpl::mouseReleaseEvent(QMouseEvent* event) {
    move_.release();
    QWidget::mouseReleaseEvent(event);
}

void WindowWithCustomControlsImpl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (move_.pending() && move_.follow(*event, this)) return;
    const Qt::Edges edges = edgesAt(event->position());
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void WindowWithCustomControlsImpl::setSystemResizerForTesting(std::function<void(QWindow*, Qt::Edges)> resizer) {
    testResizer() = std::move(resizer);
}
