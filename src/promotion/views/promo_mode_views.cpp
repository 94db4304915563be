/*
 * Connects the shared promotion manager to the main window and draws the test-mode marker.
 * Installing hands the manager its feed switch and alert window, then adds two window actions that
 * call back into it. The menu item and the marker are made only if test mode is on at the time of
 * the call.
 */
#include "promotion/views/promo_mode_views.h"

#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>

#include <memory>

#include "VXCocoaPackage/views/color_generator.h"
#include "VXCocoaPackage/windows/update_to_10000_manager.h"
#include "promotion/mode/promo_mode_manager.h"

namespace {

// The kit's switch, under the manager's key prefix.
class KitUpdateFeedSwitch final : public PromoUpdateFeedSwitch {
public:
    explicit KitUpdateFeedSwitch(const std::string& keysPrefix) : manager_(keysPrefix) {}
    bool isEnabled() const override { return manager_.isEnabled(); }
    std::optional<std::string> mappedURL(const std::string& baseURL) const override { return manager_.mappedURL(baseURL); }
    void reset() override { manager_.reset(); }
    UpdateTo10000Manager& manager() { return manager_; }

private:
    UpdateTo10000Manager manager_;
};

QAction* hiddenAction(QWidget& window, const char* title, Qt::Key key) {
    auto* action = new QAction(QString::fromUtf8(title), &window);
    // Control, Shift and Command: Meta, Shift and Ctrl here.
    action->setShortcut(QKeySequence(Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier | key));
    // Makes the shortcut work whichever of the application's windows is active.
    action->setShortcutContext(Qt::ApplicationShortcut);
    window.addAction(action);
    return action;
}

}  // namespace

PromoModeActions addShortcutsTo(QWidget& window, PromoModeManager& manager) {
    PromoModeActions actions;
    actions.testMode = hiddenAction(window, "Promo Test Mode", Qt::Key_T);
    actions.resetData = hiddenAction(window, "Reset Promo Data", Qt::Key_R);
    // The window is the connection's context, so the connection ends with it. The manager is
    // captured by reference and must outlive the window.
    QObject::connect(actions.testMode, &QAction::triggered, &window, [&manager] { manager.onTestModeStateChange(); });
    QObject::connect(actions.resetData, &QAction::triggered, &window, [&manager] { manager.resetTestModeData(); });
    return actions;
}

PromoModeActions installPromoModeManager(QWidget& mainWindow) {
    PromoModeManager& manager = PromoModeManager::shared();
    manager.setUpdateTo10000Manager(std::make_shared<KitUpdateFeedSwitch>(manager.keysPrefix()));
    // The manager may keep this callable after the window is gone; the QPointer then yields null
    // instead of a dangling pointer.
    manager.setAlertWindow([window = QPointer<QWidget>(&mainWindow)]() -> QObject* { return window.data(); });
    return addShortcutsTo(mainWindow, manager);
}

void addUpdateTo10000MenuItemBelow(QAction* item, PromoModeManager& manager) {
    if (!manager.isTestMode() || !manager.feedURLBaseStirng()) return;
    // Only the kit's switch has a menu item to offer. A null switch or one of another kind fails
    // the cast, and nothing is added.
    if (auto* feedSwitch = dynamic_cast<KitUpdateFeedSwitch*>(manager.updateTo10000Manager())) {
        feedSwitch->manager().addMenuItemBelow(item);
    }
}

QWidget* addTestModeMark(QWidget& view, const PromoModeManager& manager) {
    if (!manager.isTestMode()) return nullptr;
    auto* mark = new PromoTestModeMark(view);
    mark->show();
    return mark;
}

PromoTestModeMark::PromoTestModeMark(QWidget& parent) : QWidget(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    parent.installEventFilter(this);
    place();
}

QRect PromoTestModeMark::frameIn(int parentWidth, Qt::LayoutDirection direction) {
    // In a parent 200 wide the dot sits at 200 - 22 - 4 = 174, or at 22 when the layout runs right
    // to left.
    const int x = direction == Qt::RightToLeft ? kInset : parentWidth - kInset - kSide;
    return {x, kInset, kSide, kSide};
}

bool PromoTestModeMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)) {
        place();
    }
    // The event is only observed; the parent still handles it.
    return QWidget::eventFilter(watched, event);
}

void PromoTestModeMark::place() {
    if (QWidget* parent = parentWidget()) {
        setGeometry(frameIn(parent->width(), parent->layoutDirection()));
        // Keeps the dot above siblings added since it was last placed.
        raise();
    }
}

void PromoTestModeMark::paintEvent(QPaintEvent*) {
    const std::optional<Color> grey = colorWithHexString("D3D3D3");
    if (!grey) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appropriateAppearance_cgColor(*grey));
    // A radius of 2 is half the side of 4, which turns the square into a circle.
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
}
