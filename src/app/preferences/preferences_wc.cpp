/*
 * Keeps the application's preferences window behind one lazily made controller and routes showing,
 * keys and sheets through it. Both show functions reach show() by way of shared(), and show()
 * selects a tab only when the window was hidden. The constructor creates the views before it calls
 * windowDidLoad(), which styles them and connects the close button. A key press reaches the
 * controller's shortcuts first, then the Escape rule, then the base window class.
 */
#include "app/preferences/preferences_wc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/window_placement.h"
#include "VXCommonCocoaControls/preferences/preferences_shortcuts.h"
#include "design_tokens/figma_color.h"
#include "widgets/views/older_core_views.h"

namespace {

// The slot starts empty and becomes empty again on reset, so the next shared() builds a new
// controller and window.
std::unique_ptr<PreferencesWC>& sharedController() {
    static std::unique_ptr<PreferencesWC> controller;
    return controller;
}

constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 400;

}  // namespace

PreferencesWindow::PreferencesWindow(PreferencesWC* controller)
    : WindowWithCustomControlsCanBecomeKeyWindow(0), controller_(controller) {}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
    if (controller_ && controller_->keyDown(event)) {
        event->accept();
        return;
    }
    // Escape that no control took closes the window, as the close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && controller_) {
        event->accept();
        controller_->mainView()->onPressCloseButton();
        return;
    }
    passKeyOn(event);
}

PreferencesWC& PreferencesWC::shared() {
    auto& controller = sharedController();
    if (!controller) {
        // The slot stays empty until the constructor returns, so code reached from the constructor
        // must not call shared(): it would start building another controller. The constructor is
        // private, which rules out std::make_unique here.
        controller.reset(new PreferencesWC);
        // Widgets must go before the application object does: the window leaves with the loop.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { sharedController().reset(); });
    }
    return *controller;
}

void PreferencesWC::resetSharedForTesting() { sharedController().reset(); }

PreferencesWC::PreferencesWC() : window_(std::make_unique<PreferencesWindow>(this)) {
    // What the interface file holds: the main view over the whole window, the toolbar's band
    // and the separator under the title bar.
    QWidget* content = window_->contentView();
    mainView_ = new PreferencesMainView(content);
    addToContainer(mainView_, content);
    toolbarBackgroundView_ = new ColoredView(mainView_->toolBarContainerView());
    // lower() puts the band at the bottom of its parent's stack, so the container's other children
    // paint over it. The second call repeats this after the layout step, whatever that step did to
    // the order.
    toolbarBackgroundView_->lower();
    addToContainer(toolbarBackgroundView_, mainView_->toolBarContainerView());
    toolbarBackgroundView_->lower();
    separatorView_ = new ColoredView(mainView_);
    // The line starts one unit above the title bar's lower edge and is one unit high, so it fills
    // the title bar's last row instead of covering the pane below.
    activateConstraints({equalConstraint(separatorView_, LayoutAttribute::left, mainView_),
                         equalConstraint(separatorView_, LayoutAttribute::width, mainView_),
                         equalConstraint(separatorView_, LayoutAttribute::top, mainView_,
                                         PreferencesMainView::kTitleBarHeight - 1),
                         fixedConstraint(separatorView_, LayoutAttribute::height, 1)});
    window_->resize(kWindowWidth, kWindowHeight);
    // Must come last: it dereferences all three views. Being a virtual call from a constructor, it
    // runs this class's own version.
    windowDidLoad();
}

PreferencesWC::~PreferencesWC() = default;

void PreferencesWC::windowDidLoad() {
    toolbarBackgroundView_->setBackgroundColor(FigmaColor::color(997));
    toolbarBackgroundView_->setCornerRadius(4);
    separatorView_->setBackgroundColor(FigmaColor::color(996));
    disableTitledFor10_14(window_.get());
    mainView_->loadPanesDefaultInformation();
    window_->setControlsTop(18);
    window_->setControlsLeading(24);
    // Capturing this holds because the controller owns window_, and so the window goes no later
    // than the controller.
    window_->setTarget(WindowButtonKind::close, mainView_, [this](QObject*) { mainView_->onPressCloseButton(); });
    setAccessibilityIdentifier(window_.get(), "preferences.window");
    setAccessibilityIdentifier(mainView_, "preferences.main.view");
}

void PreferencesWC::showPreferences(QObject*) { shared().show(PreferencesMainViewTab::general, true); }

void PreferencesWC::showPreferencesFullDiskAccess() { shared().show(PreferencesMainViewTab::grantAccess, false); }

bool PreferencesWC::isVisible() {
    const PreferencesWC& controller = shared();
    return controller.window_ && controller.window_->isVisible();
}

bool PreferencesWC::isShown() {
    const auto& controller = sharedController();
    return controller && controller->window_ && controller->window_->isVisible();
}

void PreferencesWC::show(PreferencesMainViewTab tab, bool setsIdentifier) {
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    // It opens over the main window (else the active one), not where the window system puts it.
    QWidget* over = nullptr;
    // The loop does not stop at a match, so the last visible window with that name wins.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("MainWindow")) over = top;
    if (!over) over = QApplication::activeWindow();
    // Placed before show(), so the window does not first appear elsewhere and then jump. With no
    // window to go over, its position is left alone.
    if (over && over != window_.get()) placeInTheCenterOfTheWindow(window_.get(), over);
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (setsIdentifier) setAccessibilityIdentifier(window_.get(), "preferences.window");
    mainView_->selectTab(tab);
}

QRectF PreferencesWC::windowWillPositionSheet(const QRectF& proposed) const {
    const double height = window_->frameGeometry().height();
    // With y counted upwards, a frame 400 high and a title bar of 89 give y = 311. The proposed x
    // and size pass through unchanged.
    return {proposed.x(), height - mainView_->titleBarHeight(), proposed.width(), proposed.height()};
}

void PreferencesWC::beginSheet(QWidget* sheet, std::function<void()> completion) {
    // The sheet layer centres a sheet and moves it up by the offset; this offset puts its top
    // where the window says.
    const double height = window_->frameGeometry().height();
    const double top = windowWillPositionSheet(QRectF(0, 0, sheet->width(), sheet->height())).y();
    // A centred sheet's top lies at half the sum of both heights. For a frame of 400 and a sheet
    // of 120 that is 260, so reaching 311 takes an offset of 51 upwards.
    const double offset = top - (height + sheet->frameGeometry().height()) / 2;
    vx_beginSheet(window_.get(), sheet, offset, std::move(completion));
}

bool PreferencesWC::keyDown(QKeyEvent* event) {
    if (!isCommandModifierPresent(event)) return false;
    const std::optional<int> digit = mainRowDigitNumber(*event);
    // An empty optional differs from both numbers, so a key that is no digit also leaves here and
    // the dereference below always has a value.
    if (digit != 1 && digit != 2) return false;
    shared().mainView()->selectTab(*digit == 1 ? PreferencesMainViewTab::general : PreferencesMainViewTab::grantAccess);
    return true;
}
