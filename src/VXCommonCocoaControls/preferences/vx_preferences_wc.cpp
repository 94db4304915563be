/*
 * Connects a preferences window to an app-supplied toolbar and configurator, and turns the
 * window's events into tab shortcuts, refreshes and a closing callback. Construction creates the
 * window, fills it with stacked views, wakes it, and then starts filtering its events. Activation
 * installs the key monitor and updates the selected tab; deactivation or closing removes the
 * monitor. A digit shortcut goes through keyDown to selectTab, which changes the selection on the
 * toolbar controller; no tab index is kept here.
 */
#include "VXCommonCocoaControls/preferences/vx_preferences_wc.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include <iostream>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/preferences/preferences_shortcuts.h"

VXPreferencesWC::VXPreferencesWC() : window_(std::make_unique<VXPreferencesWindow>()) {
    buildViews();
    window_->awakeFromNib();
    windowDidLoad();
}

// Members are destroyed after this body, and onWillCloseAction_ and keyDownMonitor_ go before
// window_, being declared later. The filter therefore comes off here, or an event sent while the
// window is torn down would reach handlers that use dead members.
VXPreferencesWC::~VXPreferencesWC() {
    removeKeyDownMonitor();
    if (window_) window_->removeEventFilter(this);
    // The toolbar's view is the app's: it leaves before the window takes its children with it.
    if (mainView_) mainView_->setToolBar(nullptr);
}

void VXPreferencesWC::buildViews() {
    QWidget* content = window_->contentView();
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both views share grid cell 0,0, so they overlap at full size; the background container is
    // added first and so lies beneath the main view.
    backgroundViewContainer_ = new QWidget;
    stack->addWidget(backgroundViewContainer_, 0, 0);
    mainView_ = new VXPreferencesMainView;
    stack->addWidget(mainView_, 0, 0);
    window_->resize(600, 420);
}

void VXPreferencesWC::windowDidLoad() {
    window_->installEventFilter(this);
    applyConfigurator();
}

void VXPreferencesWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

void VXPreferencesWC::applyConfigurator() {
    // During construction no configurator is stored yet, so this returns at once. Setting an empty
    // one later also ends here and leaves the settings applied earlier in place.
    if (!configurator_ || !window_) return;
    const Configurator& c = *configurator_;
    if (c.backgroundView != backgroundView_) {
        // Detaching does not delete the old view. Comparing pointers keeps an unchanged view where
        // it is, and a null one just removes its predecessor.
        if (backgroundView_) backgroundView_->setParent(nullptr);
        backgroundView_ = c.backgroundView;
        if (backgroundView_) {
            addSubviewWithInsets(backgroundViewContainer_, backgroundView_);
            backgroundView_->lower();
            backgroundView_->show();
        }
    }
    mainView_->setConfigurator(c.preferencesMainViewUIConfigurator);
    if (appProvidedToolBarController_ && c.toolbarItemStateConfigurator) {
        appProvidedToolBarController_->setItemConfigurator(c.toolbarItemStateConfigurator);
    }
    if (c.toolbarHorizontalPadding) {
        toolbarHorizontalPadding_ = *c.toolbarHorizontalPadding;
        // The margin drops the fraction: a padding of 12.7 gives 12 on each side, while
        // toolbarHorizontalPadding() still answers 12.7.
        const int padding = int(toolbarHorizontalPadding_);
        mainView_->toolBarContainerView()->setContentsMargins(padding, 0, padding, 0);
    }
}

void VXPreferencesWC::setToolBarController(std::shared_ptr<SignedIconsToolBarViewController> toolBar) {
    if (appProvidedToolBarController_) {
        std::cout << "Warning: Toolbar controller is being set multiple times to VXPreferencesWC." << std::endl;
        return;
    }
    appProvidedToolBarController_ = std::move(toolBar);
    // The main view gets a bare pointer; the shared pointer held here keeps the controller alive
    // until the destructor has detached it.
    mainView_->setToolBar(appProvidedToolBarController_.get());
}

void VXPreferencesWC::selectTab(int index) {
    if (!appProvidedToolBarController_) {
        std::cout << "Warning: Attempting to select tab before toolbar is set." << std::endl;
        return;
    }
    const std::size_t count = appProvidedToolBarController_->items().size();
    if (index < 0 || std::size_t(index) >= count) {
        std::cout << "Warning: Attempting to select tab at invalid index " << index << " for " << count << " items."
                  << std::endl;
        return;
    }
    appProvidedToolBarController_->setSelectedIndex(index);
}

PreferencesViewProtocol* VXPreferencesWC::selectedTabViewController() const {
    if (!appProvidedToolBarController_) return nullptr;
    const std::optional<int> index = appProvidedToolBarController_->selectedIndex();
    const auto& items = appProvidedToolBarController_->items();
    if (!index || *index < 0 || std::size_t(*index) >= items.size()) return nullptr;
    return items[std::size_t(*index)].tabVC.get();
}

std::function<void(int)> VXPreferencesWC::onTabSelectionChanged() const {
    return mainView_ ? mainView_->onTabSelectionChanged() : nullptr;
}

void VXPreferencesWC::setOnTabSelectionChanged(std::function<void(int)> action) {
    if (mainView_) mainView_->setOnTabSelectionChanged(std::move(action));
}

void VXPreferencesWC::windowDidBecomeKey() {
    installKeyDownMonitor();
    if (PreferencesViewProtocol* tab = selectedTabViewController()) tab->updateData();
}

void VXPreferencesWC::windowDidResignKey() { removeKeyDownMonitor(); }

void VXPreferencesWC::windowWillClose() {
    removeKeyDownMonitor();
    if (onWillCloseAction_) onWillCloseAction_();
}

bool VXPreferencesWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get()) {
        switch (event->type()) {
            case QEvent::WindowActivate: windowDidBecomeKey(); break;
            case QEvent::WindowDeactivate: windowDidResignKey(); break;
            // The filter runs before the window handles the event, so the close action fires ahead
            // of the window's own closing.
            case QEvent::Close: windowWillClose(); break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void VXPreferencesWC::installKeyDownMonitor() {
    // A second activation without a deactivation would otherwise overwrite the token, and the
    // first monitor could no longer be removed.
    if (keyDownMonitor_) return;
    QPointer<VXPreferencesWC> self(this);
    keyDownMonitor_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
        eventMaskFor(event_type::keyDown),
        [self](const LocalEvent& event) { return self ? self->keyDown(event) : EventFate::pass; });
}

void VXPreferencesWC::removeKeyDownMonitor() {
    if (!keyDownMonitor_) return;
    LocalEventMonitors::removeMonitor(*keyDownMonitor_);
    keyDownMonitor_.reset();
}

EventFate VXPreferencesWC::keyDown(const LocalEvent& event) {
    if (!window_ || QApplication::activeWindow() != window_.get()) return EventFate::pass;
    const auto* key = static_cast<const QKeyEvent*>(event.event);
    if (!key->modifiers().testFlag(Qt::ControlModifier)) return EventFate::pass;
    const std::optional<int> number = mainRowDigitNumber(*key);
    // The number counts from one: with three items Ctrl+3 selects index 2, while Ctrl+4 passes on
    // without selectTab's warning.
    if (!number || !appProvidedToolBarController_ ||
        std::size_t(*number) > appProvidedToolBarController_->items().size()) {
        return EventFate::pass;
    }
    selectTab(*number - 1);
    return EventFate::swallow;
}
