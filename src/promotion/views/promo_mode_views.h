#pragma once

// The promotion test mode on screen: its two hidden shortcuts and the marker dot.
//
// - "Promo Test Mode" (Meta+Shift+Ctrl+T) and "Reset Promo Data" (Meta+Shift+Ctrl+R) are actions
//   of the main window, in no menu: Qt fires no shortcut of a hidden menu item, and an action
//   that is in no menu is seen nowhere yet still fires. Their shortcuts work in every window of
//   the application.
// - The marker is a 4 x 4 grey dot 22 points below the top and inside the trailing edge of a
//   view, shown only in test mode; it follows the view's size.
// - Main thread only.

#include <QAction>
#include <QWidget>

class PromoModeManager;

struct PromoModeActions {
    QAction* testMode = nullptr;
    QAction* resetData = nullptr;
};

// The two hidden actions, added to `window` and aimed at `manager`.
PromoModeActions addShortcutsTo(QWidget& window, PromoModeManager& manager);

// Makes the shared manager's alerts sheets of `mainWindow`, hands it the kit's update-feed
// switch and adds the two actions; once, when the main window is made.
PromoModeActions installPromoModeManager(QWidget& mainWindow);

// In test mode with an update feed in the bundle, the feed switch's item below `item`; else
// nothing.
void addUpdateTo10000MenuItemBelow(QAction* item, PromoModeManager& manager);

// In test mode, the marker dot on `view` (answered); in normal mode nothing (nullptr).
QWidget* addTestModeMark(QWidget& view, const PromoModeManager& manager);

// The dot itself, placed against its parent's top and trailing edge.
class PromoTestModeMark : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSide = 4;
    static constexpr int kInset = 22;

    explicit PromoTestModeMark(QWidget& parent);
    // Its frame in a parent of that width, in the parent's layout direction.
    static QRect frameIn(int parentWidth, Qt::LayoutDirection direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
};
