#include "app/window/main_window_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/controller/rq_tree_controller.h"
#include "app/menu/main_menu_bar.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/promotion_windows.h"
#include "diagram/radial_controller.h"
#include "foundation/cached_settings.h"

MainWindowCommands::MainWindowCommands(const MainMenuItems& items, MainWindow& window, Parts parts)
    : QObject(&window), window_(window), parts_(std::move(parts)) {
    if (!parts_.promotion) parts_.promotion = std::make_shared<PromotionWindows>();
    RQTreeController& tree = window.treeController();
    RightPanelPresenter& panel = window.rightPanel();
    PromotionWindows& promotion = *parts_.promotion;
    add(items.scanMenuItem, MenuCommand::toggleStartStopScan, [&tree] { tree.toggleStartStopScan(); });
    add(items.scanCustomFolderMenuItem, MenuCommand::actionScanFolder, [&tree] { tree.actionScanFolder(); });
    add(items.exportReportMenuItem, MenuCommand::exportReportAction, [&tree] { tree.generateResultsReport(); });
    add(items.addFolderFavoritesMenuItem, MenuCommand::actionAddToFavorites, [&tree] { tree.actionAddToFavorites(); });
    add(items.removeFromFavoritesMenuItem, MenuCommand::actionRemoveFolder, [&tree] { tree.actionRemoveFolder(); });
    add(items.foldersOutlineMenuItem, MenuCommand::switchToOutline, [&panel] { panel.switchToOutline(); });
    add(items.biggestFilesMenuItem, MenuCommand::switchToBiggest, [&panel] { panel.switchToBiggest(); });
    add(items.showHidePieChart, MenuCommand::switchPieChartDisplaying, [&panel] {
        panel.isDiagramCollapsed()->setValue(!panel.isDiagramCollapsed()->value());
    });
    for (QAction* news : {items.showNewsAutomaticallyMenuItem, items.showNewsAutomaticallyAlternateMenuItem}) {
        add(news, MenuCommand::changeNeedShowNewsAutomatically,
            [] { setIsNeedShowNewsAutomatically(!isNeedShowNewsAutomatically()); });
    }
    add(items.showPreferencesMenuItem, MenuCommand::other, [] { PreferencesWC::showPreferences(); });
    add(items.aboutMenuItem, MenuCommand::promotionWindow, [&promotion] { promotion.showAboutScreen(); });
    add(items.newsMenuItem, MenuCommand::promotionWindow, [&promotion] { promotion.openNewsWindow(); });
    add(items.helpMenuItem, MenuCommand::promotionWindow, [&promotion] { promotion.openHelp(); });
    add(items.contactUsMenuItem, MenuCommand::promotionWindow, [&promotion] { promotion.openContactUsWindow(); });
    // The title band's help-desk button opens the same window.
    add(items.helpDeskMenuItem, MenuCommand::promotionWindow, [&promotion] { promotion.showOptimizationTools(); });
    RadialController& radial = panel.radialViewController();
    add(items.goToParentFolderMenuItem, MenuCommand::diagramCommand,
        [&radial] { radial.moveUpToParentFolderDiskStructure(); });
    add(items.goToRootFolderMenuItem, MenuCommand::diagramCommand, [&radial] { radial.showDiskStructure(); });
    fullScreen_ = items.fullScreenMenuItem;
    if (fullScreen_)
        connect(fullScreen_, &QAction::triggered, this, [this] { window_.customToggleFullScreen(fullScreen_); });

    std::vector<QAction*> validated;
    for (const Row& row : rows_) validated.push_back(row.item);
    if (fullScreen_) validated.push_back(fullScreen_);
    for (QAction* item : validated)
        for (QObject* menu : item->associatedObjects())
            if (auto* asMenu = qobject_cast<QMenu*>(menu))
                connect(asMenu, &QMenu::aboutToShow, this, &MainWindowCommands::validateAll, Qt::UniqueConnection);
    qApp->installEventFilter(this);
    validateAll();
}

MainWindowCommands::~MainWindowCommands() { qApp->removeEventFilter(this); }

void MainWindowCommands::add(QAction* item, MenuCommand command, std::function<void()> perform) {
    if (!item) return;
    rows_.push_back({item, command, std::move(perform)});
    connect(item, &QAction::triggered, this, [this, index = rows_.size() - 1] {
        const Row& row = rows_[index];
        const MainMenuState now = state();
        apply(row, now);
        if (row.item && row.item->isEnabled()) row.perform();
    });
}

MainMenuState MainWindowCommands::state() const {
    MainMenuState state;
    state.consentAccepted = parts_.isConsentAccepted && parts_.isConsentAccepted();
    state.homeFolder = parts_.homeFolder;
    window_.treeController().fillMenuState(state);
    const RightPanelPresenter& panel = window_.rightPanel();
    state.canDisplayPieChart = panel.canDisplayPieChart();
    state.isPieChartDisplaying = panel.isPieChartDisplaying();
    state.selectedSegment = panel.selectedSegment();
    state.preferencesVisible = PreferencesWC::isShown();
    state.needShowNewsAutomatically = isNeedShowNewsAutomatically();
    // Both of the diagram's items of the menu go up from the diagram's root; they agree.
    state.diagramAnswer = panel.radialViewController().validateMenuItem(RadialController::MenuAction::showDiskStructure);
    // The document controller enables every item that has a target; these all have one.
    state.documentAnswer = true;
    state.promotionWindowsAvailable = parts_.promotion->canShowWindows();
    return state;
}

void MainWindowCommands::apply(const Row& row, const MainMenuState& state) {
    if (!row.item) return;
    const MenuItemLook look = validateMenuCommand(row.command, state);
    row.item->setEnabled(look.enabled);
    if (look.hidden) row.item->setVisible(!*look.hidden);
    if (look.title) row.item->setText(QString::fromStdString(*look.title));
    if (look.checked) {
        row.item->setCheckable(true);
        row.item->setChecked(*look.checked);
    }
}

void MainWindowCommands::validateAll() {
    const MainMenuState now = state();
    for (const Row& row : rows_) apply(row, now);
    if (fullScreen_) window_.validateFullScreenItem(fullScreen_);
}

// Qt fires a shortcut from the item's enabled state: the state is read again first.
bool MainWindowCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched == QGuiApplication::focusObject()) validateAll();
    return QObject::eventFilter(watched, event);
}
