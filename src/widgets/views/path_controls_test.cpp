#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

#include "foundation/workspace_helpers.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/views/path_controls.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> titles(const PathBar& bar) {
    std::vector<std::string> result;
    for (const PathBarCell& cell : bar.pathComponentCells()) result.push_back(cell.title);
    return result;
}

std::vector<std::string> paths(const PathBar& bar) {
    std::vector<std::string> result;
    for (const PathBarCell& cell : bar.pathComponentCells()) result.push_back(cell.path.value_or("-"));
    return result;
}

struct Handler : GoToFolderHandler {
    bool accepts = true;
    std::vector<std::pair<std::string, bool>> went;
    bool canGoToFolderWithPath(const std::string&) override { return accepts; }
    void goToFolderWithPath(const std::string& path, bool deselect) override { went.emplace_back(path, deselect); }
};

struct Preview : QuickLookTarget {
    std::vector<std::string> items;
    bool visible = false;
    int shown = 0;
    void setFileItemByPath(const std::string& path) override { items.push_back(path); }
    bool isPreviewPanelVisible() const override { return visible; }
    void showPreviewPanel() override { ++shown; }
};

struct Collection : PathControlCollection {
    Preview* preview = nullptr;
    QuickLookTarget* treeController() const override { return preview; }
};

struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::vector<std::string>> shown, properties;
    bool propertiesAnswer = true;
    bool showItems(const std::vector<std::string>& uris) override {
        shown.push_back(uris);
        return true;
    }
    bool showItemProperties(const std::vector<std::string>& uris) override {
        properties.push_back(uris);
        return propertiesAnswer;
    }
    bool spawnDetached(const std::vector<std::string>&) override { return true; }
};

QAction* entry(QMenu* menu, const std::string& title) {
    for (QAction* action : menu->actions())
        if (action->text().toStdString() == title) return action;
    return nullptr;
}

// A temporary home whose folder is named as the current user, so the name rules apply to it.
struct Home {
    testsupport::TempDir root;
    fs::path home = root.path() / currentUserName();
    testsupport::ScopedEnv env{"HOME", home.string()};
    Home() { fs::create_directories(home / "Documents" / "R"); }
};

}  // namespace

TEST(PathControlsTest, ACellPerComponentWithItsDisplayName) {
    Home home;
    fs::create_directories(home.home / "a<&" / "caf\xe9");
    const std::string deep = (home.home / "a<&" / "caf\xe9").string();
    VXPathControl control;
    control.updateWithUrl(deep);
    const fs::path deepPath(deep);
    const auto depth = static_cast<std::size_t>(std::distance(deepPath.begin(), deepPath.end()));  // "/" and each name
    ASSERT_EQ(control.pathComponentCells().size(), depth);
    EXPECT_EQ(paths(control).front(), "/");
    EXPECT_EQ(paths(control).back(), deep);
    EXPECT_EQ(titles(control)[depth - 2], "a<&");
    EXPECT_EQ(titles(control).back(), "caf\xef\xbf\xbd");  // invalid UTF-8 decoded lossily
    EXPECT_FALSE(control.pathComponentCells().back().image.isNull());

    PathControlWithoutIcons plain;
    plain.updateWithUrl(deep);
    EXPECT_EQ(titles(plain), titles(control));
    for (const PathBarCell& cell : plain.pathComponentCells()) EXPECT_TRUE(cell.image.isNull());

    // A vanished item keeps its cell and path, without a title.
    control.updateWithUrl((home.home / "gone").string());
    EXPECT_EQ(titles(control).back(), "");
    EXPECT_EQ(paths(control).back(), (home.home / "gone").string());

    // No components: the bar builds from the URL itself (nothing for an empty path).
    control.updateWithUrl("");
    EXPECT_TRUE(control.pathComponentCells().empty());
}

TEST(PathControlsTest, FromABaseTheBaseCellAndTheComponentsBelowIt) {
    Home home;
    const std::string base = home.home.string();
    const std::string inside = (home.home / "Documents" / "R").string();
    struct Case {
        std::string url;
        std::vector<std::string> paths;
    };
    for (const Case& c : {Case{inside, {base, base + "/Documents", inside}}, Case{base, {base}},
                          Case{home.root.str(), {base}}}) {
        VXPathControl control;
        control.updateWithUrl(c.url, base);
        EXPECT_EQ(paths(control), c.paths) << c.url;
    }
}

TEST(PathControlsTest, TheRowPathDropsTheUserAndTheVolumeBeforeKnownFolders) {
    const std::string user = currentUserName();
    ASSERT_FALSE(user.empty());
    struct Case {
        std::vector<std::string> in, out;
    };
    for (const Case& c : {Case{{user, "Documents"}, {"Documents"}},
                          Case{{user, "Downloads", "x"}, {"Downloads", "x"}},
                          Case{{user, "Other"}, {user, "Other"}},
                          Case{{"Data", "Applications", "Tool"}, {"Applications", "Tool"}},
                          Case{{user + "-not", "Documents"}, {user + "-not", "Documents"}},
                          Case{{user}, {user}}}) {
        PathWithoutIconsAndNotClickableView view;
        std::vector<PathBarCell> cells;
        for (const std::string& t : c.in) cells.push_back(PathBarCell{t, std::nullopt, Image()});
        view.setPathComponentCells(cells);
        view.trimLeadingComponent();
        EXPECT_EQ(titles(view), c.out) << c.in.front() << "/" << c.in.back();
    }
}

TEST(PathControlsTest, TheRowPathOfAFolderInDocumentsIsDocumentsAndItsName) {
    Home home;
    PathWithoutIconsAndNotClickableView view;
    view.updateWithUrl((home.home / "Documents" / "R").string());
    EXPECT_EQ(titles(view), (std::vector<std::string>{"Documents", "R"}));
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(view.handlesClicks());
}

TEST(PathControlsTest, TheRowPathLetsItsRightClickGoToTheTable) {
    struct Table : QWidget {
        int menus = 0;
        void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
    } table;
    auto* view = new PathWithoutIconsAndNotClickableView(&table);
    view->setGeometry(0, 0, 200, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view, &event);
    EXPECT_EQ(table.menus, 1);
}

TEST(PathControlsTest, TheMenuOnACellAndTheDefaultMenuElsewhere) {
    Home home;
    QWidget window;
    auto* control = new VXPathControl(&window);
    QMenu fallback;
    control->setDefaultMenu(&fallback);
    const std::string folder = (home.home / "Documents").string();
    control->updateWithUrl(folder, home.home.string());
    control->setGeometry(0, 0, 400, 24);
    const std::vector<QRectF> frames = control->cellFrames();
    EXPECT_EQ(control->menuAt(QPointF(frames.back().right() + 30, 10)), &fallback);

    QMenu* menu = control->menuAt(frames.back().center());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu, &fallback);
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Show in File Manager", "Properties", "Preview", "-", "Copy Path",
                                               "-", "Go to Folder"}));
    EXPECT_EQ(entry(menu, "Copy Path")->data().toUrl().toLocalFile().toStdString(), folder);

    // A cell without a path has no menu of its own.
    control->setPathComponentCells({PathBarCell{"plain", std::nullopt, Image()}});
    EXPECT_EQ(control->menuAt(control->cellFrames().front().center()), &fallback);
}

TEST(PathControlsTest, GoToFolderNeedsAHandlerThatAccepts) {
    Home home;
    QWidget window;
    auto* control = new VXPathControl(&window);
    control->updateWithUrl(home.home.string(), home.home.string());
    control->setGeometry(0, 0, 400, 24);
    auto goTo = [&] { return entry(control->menuAt(control->cellFrames().front().center()), "Go to Folder"); };
    EXPECT_FALSE(goTo()->isEnabled());
    auto handler = std::make_shared<Handler>();
    handler->accepts = false;
    control->setGoToFolderHandler(handler);
    EXPECT_FALSE(goTo()->isEnabled());
    handler->accepts = true;
    QAction* item = goTo();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(handler->went.size(), 1u);
    EXPECT_EQ(handler->went[0], std::make_pair(home.home.string(), true));

    // The handler gone: disabled, and the action does nothing.
    item = goTo();
    handler.reset();
    EXPECT_FALSE(control->validateMenuItem(item));
    item->trigger();
}

TEST(PathControlsTest, TheActionsReachTheirTargetsAndNeedAFileURL) {
    Home home;
    auto launcher = std::make_shared<RecordingLauncher>();
    VXWorkspace::setLauncherForTesting(launcher);

    QWidget window;
    auto* control = new VXPathControl(&window);
    const std::string folder = (home.home / "Documents").string();
    const std::string uri = VXWorkspace::fileURIForPath(folder);
    control->updateWithUrl(folder, folder);
    control->setGeometry(0, 0, 400, 24);
    QMenu* menu = control->menuAt(control->cellFrames().front().center());

    entry(menu, "Copy Path")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), folder);
    entry(menu, "Show in File Manager")->trigger();
    EXPECT_EQ(launcher->shown, (std::vector<std::vector<std::string>>{{uri}}));
    entry(menu, "Properties")->trigger();
    EXPECT_EQ(launcher->properties, (std::vector<std::vector<std::string>>{{uri}}));
    launcher->propertiesAnswer = false;  // no properties window: the item is shown instead
    entry(menu, "Properties")->trigger();
    EXPECT_EQ(launcher->shown.size(), 2u);

    // Quick Look through the collection's controller; nothing without one.
    entry(menu, "Preview")->trigger();
    auto collection = std::make_shared<Collection>();
    control->setCollection(collection);
    entry(menu, "Preview")->trigger();
    Preview preview;
    collection->preview = &preview;
    entry(menu, "Preview")->trigger();
    preview.visible = true;
    entry(menu, "Preview")->trigger();
    EXPECT_EQ(preview.items, (std::vector<std::string>{folder, folder}));
    EXPECT_EQ(preview.shown, 1);

    // A represented object that is not a file URL does nothing.
    QGuiApplication::clipboard()->setText("before");
    for (const QVariant& data : {QVariant(QString::fromStdString(folder)), QVariant(QUrl("https://example.org/x")), QVariant()}) {
        QAction foreign;
        foreign.setData(data);
        control->copyPathname(&foreign);
        control->showInFinder(&foreign);
        control->getInformation(&foreign);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "before");
    EXPECT_EQ(launcher->shown.size(), 2u);
    EXPECT_EQ(launcher->properties.size(), 2u);

    // Without a window, Show in File Manager does nothing.
    VXPathControl alone;
    alone.updateWithUrl(folder, folder);
    QAction item;
    item.setData(QUrl::fromLocalFile(QString::fromStdString(folder)));
    alone.showInFinder(&item);
    EXPECT_EQ(launcher->shown.size(), 2u);
    VXWorkspace::setLauncherForTesting(nullptr);
}

TEST(PathControlsTest, Screenshots) {
    Home home;
    const std::string folder = (home.home / "Documents" / "R").string();
    for (const auto& look : kScreenshotLooks) {
        QWidget window;
        window.setPalette(look.appearance == Appearance::dark ? QPalette(QColor(40, 40, 40)) : QPalette(QColor(246, 246, 246)));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        auto* location = new VXPathControl(&window);
        location->updateWithUrl(folder);
        column->addWidget(location);
        auto* plain = new PathControlWithoutIcons(&window, PathCellStyle::element);
        plain->updateWithUrl(folder, home.home.string());
        column->addWidget(plain);
        auto* row = new PathWithoutIconsAndNotClickableView(&window);
        row->updateWithUrl(folder);
        column->addWidget(row);
        window.resize(520, 100);
        window.show();
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), "widgets/path_controls", look.suffix));
    }
}
