#pragma once

// The main menu's items whose target is the main window: scanning, the report export, the
// favourites and recents, the results' segment, the chart, the diagram's way up, the news
// setting, the preferences, the promotion windows and full screen. Each item is validated from one state record of the window (menu_validation.h),
// the full-screen item by the window itself, when a menu opens and before a shortcut is looked
// up, and checked once more when it fires.
//
// The items and the window must outlive this object; the window owns it. Main thread only.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/menu_validation.h"

class MainWindow;
class PromotionWindows;
class QAction;
struct MainMenuItems;

class MainWindowCommands : public QObject {
public:
    struct Parts {
        // Whether the user has accepted the privacy policy.
        std::function<bool()> isConsentAccepted{};
        std::string homeFolder{};
        // The stand-in that opens nothing when none.
        std::shared_ptr<PromotionWindows> promotion{};
    };

    MainWindowCommands(const MainMenuItems& items, MainWindow& window, Parts parts);
    ~MainWindowCommands() override;

    MainMenuState state() const;
    void validateAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QPointer<QAction> item;
        MenuCommand command;
        std::function<void()> perform;
    };
    void add(QAction* item, MenuCommand command, std::function<void()> perform);
    void apply(const Row& row, const MainMenuState& state);

    MainWindow& window_;
    Parts parts_;
    std::vector<Row> rows_;
    QPointer<QAction> fullScreen_;
};
