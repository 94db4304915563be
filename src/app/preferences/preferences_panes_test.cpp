// The panes and the toolbar's look: the General pane's settings and link, the toolbar
// configurator's colour tables, and the skip-list pane's table, drops, open button and hover.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <vector>

#include "app/preferences/preferences_skip_list_view.h"
#include "app/preferences/preferences_test_support.h"
#include "app/preferences/preferences_toolbar_generator.h"
#include "foundation/app_settings.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "design_tokens/figma_color.h"
#include "foundation/workspace_helpers.h"
#include "platform/notification_center.h"
#include "testsupport/screenshot.h"

namespace {

class RecordingLauncher final : public WorkspaceLauncher {
public:
    bool showItems(const std::vector<std::string>& uris) override {
        calls.push_back("show " + uris.front());
        return true;
    }
    bool spawnDetached(const std::vector<std::string>& argv) override {
        calls.push_back(argv.front() + " " + argv.back());
        return true;
    }
    std::vector<std::string> calls;
};

struct Launcher {
    std::shared_ptr<RecordingLauncher> recorder = std::make_shared<RecordingLauncher>();
    Launcher() { VXWorkspace::setLauncherForTesting(recorder); }
    ~Launcher() { VXWorkspace::setLauncherForTesting(nullptr); }
};

struct Pane {
    std::shared_ptr<RecordedProgramme> programme = std::make_shared<RecordedProgramme>();
    PreferencesGeneralView view{nullptr, programme};
    Pane() {
        view.resize(560, 330);
        view.updateData();
    }
};

bool isOn(const KitButton* button) { return button->state() == control_state::on; }

TEST_F(PreferencesTest, withNothingStoredTheHintShowsOnAndHiddenFilesOff) {
    Pane pane;
    EXPECT_TRUE(isOn(pane.view.showHintForSelectedItemCheckbox()));
    EXPECT_FALSE(isOn(pane.view.allowRemovingHiddenFiles()));
    EXPECT_FALSE(isOn(pane.view.sendAnonymousDataCheckbox()));
    EXPECT_EQ(pane.view.showHintCheckboxTopConstraint().constant, 91);
    EXPECT_EQ(pane.view.showHintForSelectedItemCheckbox()->geometry().top(), 91);
}

TEST_F(PreferencesTest, thePopupShowsTheStoredModeAndAnOutOfRangeOneAsDark) {
    const std::pair<std::int64_t, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& [stored, index] : cases) {
        AppSettings(platform::UserDefaults::standard()).setAppAppearanceTypeValue(stored);
        Pane pane;
        EXPECT_EQ(pane.view.appearanceBtn()->indexOfSelectedItem(), index) << stored;
        EXPECT_TRUE(pane.view.appearanceBtn()->isEnabled()) << stored;
    }
    Pane pane;
    EXPECT_EQ(pane.view.appearanceBtn()->titleLabel()->attributedString().string(), "Dark");
}

TEST_F(PreferencesTest, eachControlWritesItsSettingAndHiddenFilesAnnouncesEveryClickOnce) {
    Pane pane;
    int announced = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "allowRemovingHiddenFilesChanged", nullptr, [&](const platform::Notification&) { ++announced; });
    QTest::mouseClick(pane.view.allowRemovingHiddenFiles(), Qt::LeftButton);
    EXPECT_TRUE(allowRemovingHiddenFiles());
    EXPECT_EQ(announced, 1);
    QTest::mouseClick(pane.view.allowRemovingHiddenFiles(), Qt::LeftButton);
    EXPECT_FALSE(allowRemovingHiddenFiles());
    EXPECT_EQ(announced, 2);

    QTest::mouseClick(pane.view.showHintForSelectedItemCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(showHintForSelectedItem());
    QTest::mouseClick(pane.view.sendAnonymousDataCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(pane.programme->participating);

    pane.view.appearanceBtn()->selectItem(1);
    pane.view.onAppearanceModeValuePopUpButtonChanged(pane.view.appearanceBtn());
    EXPECT_EQ(AppAppearanceManager::shared().mode(), AppAppearanceType::light);
    pane.view.appearanceBtn()->selectItem(2);
    pane.view.onAppearanceModeValuePopUpButtonChanged(pane.view.appearanceBtn());
    EXPECT_EQ(AppSettings(platform::UserDefaults::standard()).appAppearanceTypeValue(), 2);
}

// The runs of the description that carry a link.
std::vector<QString> linkedWords(const VXTextViewContainer& container) {
    std::vector<QString> words;
    const AttributedString& text = container.text();
    for (const auto& run : text.runs()) {
        if (run.attributes.link) words.push_back(text.text().mid(run.start, run.length));
    }
    return words;
}

TEST_F(PreferencesTest, learnMoreOpensTheConsentHelpWithXdgOpenAndWithoutAnAddressIsPlainWords) {
    Launcher launcher;
    Pane pane;
    VXTextViewContainer* description = pane.view.sendAnonymousDataTextView();
    EXPECT_TRUE(description->text().string().ends_with("Learn more"));
    EXPECT_EQ(linkedWords(*description), std::vector<QString>{"Learn more"});
    EXPECT_EQ(description->linkTextAttributes().foregroundColor, FigmaColor::color(942));
    EXPECT_EQ(description->linkTextAttributes().cursor, Qt::PointingHandCursor);
    const QUrl help("https://velmora.com/help/spanwick?utm_medium=from_settings#consent-mode");
    EXPECT_TRUE(description->clickedOnLink(help));
    EXPECT_EQ(launcher.recorder->calls, std::vector<std::string>{"xdg-open " + help.toString().toStdString()});

    platform::UserDefaults::standard()->setObject(platform::PlistValue("exa mple.org"), VelmoraSite::kHostKey);
    pane.view.updateData();
    EXPECT_TRUE(description->text().string().ends_with("Learn more")) << description->text().string();
    EXPECT_TRUE(linkedWords(*description).empty()) << description->text().string();
}

using State = SignedIconsToolBarItem::State;

TEST_F(PreferencesTest, theToolbarColoursFollowTheTablesOfEveryState) {
    // pressed, in key window, hovered, selected: caption; in key window, hovered, pressed:
    // background (0 = clear), as designed.
    struct Row {
        bool key, hovered, pressed;
        FigmaColor::RawValue captionSelected, captionNot, backgroundSelected, backgroundNot;
    };
    const Row rows[] = {
        {true, true, true, 988, 987, 982, 983},   {true, true, false, 988, 989, 984, 986},
        {true, false, true, 988, 987, 985, 986},  {true, false, false, 988, 989, 985, 0},
        {false, true, true, 988, 987, 982, 983},  {false, true, false, 987, 989, 985, 986},
        {false, false, true, 988, 987, 982, 986}, {false, false, false, 989, 990, 986, 0},
    };
    const PreferencesToolBarGenerator::Configurator look;
    const auto colour = [](FigmaColor::RawValue raw) { return raw ? FigmaColor::color(raw) : Color(); };
    for (const Row& r : rows) {
        for (bool selected : {true, false}) {
            const State state{selected, r.key, r.hovered, r.pressed, false};
            SCOPED_TRACE(testing::Message() << "key " << r.key << " hovered " << r.hovered << " pressed " << r.pressed
                                            << " selected " << selected);
            EXPECT_EQ(look.titleColor(state), colour(selected ? r.captionSelected : r.captionNot));
            EXPECT_EQ(look.iconColor(state), look.titleColor(state));
            EXPECT_EQ(look.backgroundColor(state), colour(selected ? r.backgroundSelected : r.backgroundNot));
            EXPECT_EQ(look.borderColor(state), Color());
        }
    }
}

TEST_F(PreferencesTest, theToolbarHasTheGeneralAndDiskAccessItems) {
    auto toolBar = PreferencesToolBarGenerator::makeToolBar();
    ASSERT_EQ(toolBar->items().size(), 2u);
    EXPECT_EQ(toolBar->items()[0].title, "General");
    EXPECT_EQ(toolBar->items()[1].title, "Disk Access");
    EXPECT_FALSE(toolBar->items()[0].templateIcon.isNull());
    EXPECT_FALSE(toolBar->items()[1].templateIcon.isNull());
    EXPECT_EQ(toolBar->minItemWidth(), 102);
    EXPECT_EQ(toolBar->spacing(), 12);
}

TEST_F(PreferencesTest, theSkipListShowsNoRowsWhateverIsAddedRemovedOrDropped) {
    PreferencesSkipListView pane;
    pane.resize(400, 300);
    pane.setOpenPanelRunner([] { return std::vector<std::string>{"/tmp/a", "/tmp/b"}; });
    pane.onAddButtonPressed();
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    pane.onRemoveBtnPressed();
    EXPECT_EQ(pane.tableView()->model()->rowCount(), 0);
    EXPECT_EQ(pane.heightOfRow(0), 30);
    EXPECT_EQ(pane.rowViewForRow(0)->objectName(), "SkipListPathRowView");
    EXPECT_NE(pane.viewForRow(0), nullptr);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/srv/music"), QUrl("https://example.org/x")});
    EXPECT_EQ(PreferencesSkipListView::droppedPaths(data), std::vector<std::string>{"/srv/music"});
    pane.setOpenPanelRunner([] { return std::nullopt; });  // cancelled
    pane.onAddButtonPressed();
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    pane.draggingEnded(&data);  // the pointer is not over the pane
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
}

TEST_F(PreferencesTest, theOpenButtonRevealsTheCellsPathAndWithoutOneDoesNothing) {
    Launcher launcher;
    QWidget window;
    auto* cell = new SkipListPathCellView(&window);
    cell->onOpenButtonPressed();
    EXPECT_TRUE(launcher.recorder->calls.empty());
    EXPECT_TRUE(cell->openBtn()->isHidden());
    cell->setUp("/srv/music");
    EXPECT_EQ(cell->pathLabel()->text(), "/srv/music");
    cell->onOpenButtonPressed();
    EXPECT_EQ(launcher.recorder->calls, std::vector<std::string>{"show file:///srv/music"});
    cell->updateTrackingAreas();  // not hovered: the button stays hidden
    EXPECT_TRUE(cell->openBtn()->isHidden());
}

TEST_F(PreferencesTest, TheSkipListPaneAndAHoveredRow) {
    PreferencesSkipListView pane;
    pane.resize(420, 200);
    pane.show();
    QApplication::processEvents();
    const int width = pane.tableView()->viewport()->width();
    SkipListPathRowView* row = pane.rowViewForRow(0);
    row->setGeometry(0, 0, width, 30);
    row->setSelected(true);
    auto* cell = pane.viewForRow(0);
    ASSERT_NE(cell, nullptr);
    cell->setParent(row);
    cell->setGeometry(0, 0, width, 30);
    cell->setUp(home_.home().string());
    row->show();
    cell->show();
    QApplication::processEvents();
    cell->openBtn()->show();  // as the pointer over the row shows it
    EXPECT_TRUE(saveScreenshot(pane.grab().toImage(), "preferences/skip_list"));
}

}  // namespace
