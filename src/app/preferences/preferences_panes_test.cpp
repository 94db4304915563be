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
#ifdef ORDWELL_HAVE_HANG_FUSE
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <thread>

#include "platform/qt_run_loop.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#endif

namespace {

// Stands in for the desktop, so a test can read what would have been launched. Both methods answer
// true, which callers take as success, and both call front() on their argument, so an empty list
// must not reach them.
class RecordingLauncher final : public WorkspaceLauncher {
public:
    bool showItems(const std::vector<std::string>& uris) override {
        calls.push_back("show " + uris.front());
        return true;
    }
    bool spawnDetached(const std::vector<std::string>& argv) override {
        // Keeps the program and its last argument: {"xdg-open", url} is recorded as "xdg-open
        // url". Arguments in between are left out.
        calls.push_back(argv.front() + " " + argv.back());
        return true;
    }
    std::vector<std::string> calls;
};

// Installs the recorder for its own lifetime and passes null at the end, so a later test does not
// write into this record. Declare it before the pane or cell under test, so that it is in place
// before something can be launched.
struct Launcher {
    std::shared_ptr<RecordingLauncher> recorder = std::make_shared<RecordingLauncher>();
    Launcher() { VXWorkspace::setLauncherForTesting(recorder); }
    ~Launcher() { VXWorkspace::setLauncherForTesting(nullptr); }
};

// Members are built in declaration order, and view is handed programme, so programme must stay
// first. The constructor ends with updateData(), so settings stored beforehand show in the
// controls; a test that stores one afterwards calls updateData() again.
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
    // The constraint's number and the laid-out position are both held to 91, so a constraint that
    // no longer moves the checkbox fails here.
    EXPECT_EQ(pane.view.showHintCheckboxTopConstraint().constant, 91);
    EXPECT_EQ(pane.view.showHintForSelectedItemCheckbox()->geometry().top(), 91);
}

TEST_F(PreferencesTest, thePopupShowsTheStoredModeAndAnOutOfRangeOneAsDark) {
    // Pairs of stored number and expected popup index; 7 lies outside the three modes and has to
    // land on 2.
    const std::pair<std::int64_t, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& [stored, index] : cases) {
        // Stored before the Pane is built, since its constructor fills the popup.
        AppSettings(platform::UserDefaults::standard()).setAppAppearanceTypeValue(stored);
        Pane pane;
        EXPECT_EQ(pane.view.appearanceBtn()->indexOfSelectedItem(), index) << stored;
        EXPECT_TRUE(pane.view.appearanceBtn()->isEnabled()) << stored;
    }
    // The loop's last write, 7, is still stored, so this title also comes from the out-of-range
    // value.
    Pane pane;
    EXPECT_EQ(pane.view.appearanceBtn()->titleLabel()->attributedString().string(), "Dark");
}

TEST_F(PreferencesTest, eachControlWritesItsSettingAndHiddenFilesAnnouncesEveryClickOnce) {
    Pane pane;
    int announced = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "allowRemovingHiddenFilesChanged", nullptr, [&](const platform::Notification&) { ++announced; });
    // The two clicks go from off to on and back, with the count read after each: a click that
    // posted twice would already give 2 at the first check.
    QTest::mouseClick(pane.view.allowRemovingHiddenFiles(), Qt::LeftButton);
    EXPECT_TRUE(allowRemovingHiddenFiles());
    EXPECT_EQ(announced, 1);
    QTest::mouseClick(pane.view.allowRemovingHiddenFiles(), Qt::LeftButton);
    EXPECT_FALSE(allowRemovingHiddenFiles());
    EXPECT_EQ(announced, 2);

    // The hint starts on and the programme starts off, so one click has to move them in opposite
    // directions.
    QTest::mouseClick(pane.view.showHintForSelectedItemCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(showHintForSelectedItem());
    QTest::mouseClick(pane.view.sendAnonymousDataCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(pane.programme->participating);

    pane.view.appearanceBtn()->selectItem(1);
    // The handler is called directly once the selection is set, so no menu has to be opened. Index
    // 1 is checked in the shared manager and index 2 in the stored number, which covers both
    // places a choice must reach.
    pane.view.onAppearanceModeValuePopUpButtonChanged(pane.view.appearanceBtn());
    EXPECT_EQ(AppAppearanceManager::shared().mode(), AppAppearanceType::light);
    pane.view.appearanceBtn()->selectItem(2);
    pane.view.onAppearanceModeValuePopUpButtonChanged(pane.view.appearanceBtn());
    EXPECT_EQ(AppSettings(platform::UserDefaults::standard()).appAppearanceTypeValue(), 2);
}

// The runs of the description that carry a link.
std::vector<QString> linkedWords(const VXTextViewContainer& container) {
    // Gives one entry for each linked run, in text order. A link split over two runs would come
    // back as two entries and fail the comparison with the single "Learn more".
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
    // The address has a query and a fragment, and the whole of it is compared below, so losing
    // either on the way to xdg-open fails the test.
    const QUrl help("https://velmora.com/help/spanwick?utm_medium=from_settings#consent-mode");
    EXPECT_TRUE(description->clickedOnLink(help));
    EXPECT_EQ(launcher.recorder->calls, std::vector<std::string>{"xdg-open " + help.toString().toStdString()});

    // The space makes this host unusable in an address. The refreshed text must keep its words but
    // carry no linked run.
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
        // The eight rows cover the 2 x 2 x 2 combinations of these flags; with selected and not
        // selected that makes 16 checked states.
        bool key, hovered, pressed;
        FigmaColor::RawValue captionSelected, captionNot, backgroundSelected, backgroundNot;
    };
    // For example, {false, true, false, 987, 989, 985, 986} is a hovered, unpressed item outside
    // the key window: caption 987 when selected and 989 when not, background 985 and 986.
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
            // State is filled by position and starts with selected, while Row starts with key.
            // They are plain flags, so a swapped pair would compile and test the wrong state.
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
    // An ASSERT, because the lines below index both items.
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
    // The runner takes the dialog's place, so Add returns at once instead of waiting in a modal
    // loop.
    pane.setOpenPanelRunner([] { return std::vector<std::string>{"/tmp/a", "/tmp/b"}; });
    pane.onAddButtonPressed();
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    pane.onRemoveBtnPressed();
    EXPECT_EQ(pane.tableView()->model()->rowCount(), 0);
    EXPECT_EQ(pane.heightOfRow(0), 30);
    // The table has no row 0; both view methods ignore the number they are given and still hand
    // out a view.
    EXPECT_EQ(pane.rowViewForRow(0)->objectName(), "SkipListPathRowView");
    EXPECT_NE(pane.viewForRow(0), nullptr);

    QMimeData data;
    // One local file and one web address: the second has no local path and must be dropped from
    // the result.
    data.setUrls({QUrl::fromLocalFile("/srv/music"), QUrl("https://example.org/x")});
    EXPECT_EQ(PreferencesSkipListView::droppedPaths(data), std::vector<std::string>{"/srv/music"});
    pane.setOpenPanelRunner([] { return std::nullopt; });  // cancelled
    // A cancelled choice is nullopt, not an empty list, and leaves the earlier two paths in place.
    pane.onAddButtonPressed();
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    // Had this drop been read, lastPaths() would now hold "/srv/music", so the unchanged pair
    // shows that it was ignored.
    pane.draggingEnded(&data);  // the pointer is not over the pane
    EXPECT_EQ(pane.lastPaths(), (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
}

TEST_F(PreferencesTest, theOpenButtonRevealsTheCellsPathAndWithoutOneDoesNothing) {
    Launcher launcher;
    QWidget window;
    // The window is the cell's parent and deletes it at the end of the test.
    auto* cell = new SkipListPathCellView(&window);
    cell->onOpenButtonPressed();
    EXPECT_TRUE(launcher.recorder->calls.empty());
    // isHidden() tells an explicit hide apart; isVisible() would be false here in either case,
    // because the window is not shown.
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
    // Read after the events have run, when the layout has given the table its size.
    const int width = pane.tableView()->viewport()->width();
    // With no rows the table asks for no views, so a row is laid over the viewport by hand for the
    // picture.
    SkipListPathRowView* row = pane.rowViewForRow(0);
    row->setGeometry(0, 0, width, 30);
    row->setSelected(true);
    auto* cell = pane.viewForRow(0);
    ASSERT_NE(cell, nullptr);
    cell->setParent(row);
    cell->setGeometry(0, 0, width, 30);
    cell->setUp(home_.home().string());
    // A child made after its parent was shown starts hidden, and setParent() hides the cell, so
    // both need show() before the grab.
    row->show();
    cell->show();
    QApplication::processEvents();
    cell->openBtn()->show();  // as the pointer over the row shows it
    EXPECT_TRUE(saveScreenshot(pane.grab().toImage(), "preferences/skip_list"));
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// Polls `done` about every 10 ms while events keep running, so timers and queued answers arrive
// during the wait. The condition is tested just before the clock, so one that came true in the
// last round still counts. A condition that stays false makes this a plain timed wait.
bool runUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Looks through the dialog's descendants for a message box on screen; null means that none is up.
QMessageBox* shownNote(QWidget* dialog) {
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
        if (box->isVisible()) return box;
    return nullptr;
}

// In Add's dialog a click picks a folder of a mount that stopped answering: the click is let go
// at once, the folder is named over the dialog, and its late answer changes nothing.
TEST_F(PreferencesTest, InTheAddDialogAFolderThatDoesNotAnswerIsNamedAndItsLateAnswerChangesNothing) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    platform::QtRunLoopAttachment attachment;
    testsupport::TempDir dir;
    const std::string flag = dir.str() + "/stalled";
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());

    PreferencesSkipListView pane;
    pane.resize(420, 240);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    // Declared outside the timer's lambda because an ASSERT in there leaves just the lambda. The
    // test can then still join the thread; destroying a joinable std::thread ends the process.
    std::thread answerAgain;
    bool shown = false;
    bool noted = false;
    qint64 clickTook = -1;
    QString current;
    QFileDialog::FileMode modeAfter = QFileDialog::AnyFile;
    QTimer driver;
    driver.setInterval(30);
    // The click on Add does not return while the dialog is up, so the dialog is driven from this
    // timer, which fires inside its modal loop. It tries every 30 ms until the dialog is there,
    // then runs once.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel || shown) return;
        shown = true;
        driver.stop();
        QObject::connect(panel, &QFileDialog::currentChanged, [&](const QString& path) { current = path; });
        // The list or the detail view, whichever the dialog shows.
        QAbstractItemView* list = nullptr;
        for (const char* name : {"listView", "treeView"}) {
            auto* view = panel->findChild<QAbstractItemView*>(QLatin1String(name));
            if (view && view->isVisible()) list = view;
        }
        ASSERT_NE(list, nullptr);
        panel->setDirectory(QString::fromStdString(mount.path()));
        // The listing has to finish while the mount still answers, so the stall is switched on
        // further down.
        ASSERT_TRUE(runUntil([&] { return list->model()->rowCount(list->rootIndex()) >= 5; }, 5000));
        QModelIndex ok1;
        // Found by name, so the dialog's sort order does not matter.
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex entry = list->model()->index(row, 0, list->rootIndex());
            if (entry.data().toString() == QStringLiteral("ok1")) ok1 = entry;
        }
        ASSERT_TRUE(ok1.isValid());
        ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
        // The old code held the key until the mount answered again: never past this.
        answerAgain = std::thread([flag] {
            std::this_thread::sleep_for(std::chrono::seconds(4));
            hangfuse::Mount::stall(flag, false);
        });
        QElapsedTimer clock;
        clock.start();
        // Only the click is timed. If it waited for the mount, it would take about 4 s, well over
        // the 1000 ms allowed at the end.
        testsupport::click(list->viewport(), list->visualRect(ok1).center());
        clickTook = clock.elapsed();
        // The 3 s limit ends before the mount answers again at 4 s, so the note has to come from
        // the stall itself.
        noted = runUntil([&] { return shownNote(panel) != nullptr; }, 3000);
        if (noted) {
            QMessageBox* note = shownNote(panel);
            EXPECT_EQ(note->text().toStdString(), "Information about some folders cannot be obtained");
            EXPECT_EQ(note->informativeText(), current + " — did not answer within 1 s");
            testsupport::click(note->button(QMessageBox::Ok));
        }
        // The join waits for the mount to be released, and the second of event handling after it
        // lets a late answer arrive. Reading the mode earlier would prove nothing.
        answerAgain.join();
        (void)runUntil([] { return false; }, 1000);
        modeAfter = panel->fileMode();
        // Escape cancels the dialog, which ends the modal loop and lets the click on Add return.
        testsupport::keyClick(panel, Qt::Key_Escape);
    });
    driver.start();
    testsupport::click(pane.addBtn());
    driver.stop();
    if (answerAgain.joinable()) answerAgain.join();
    ASSERT_TRUE(shown) << "Add showed no dialog";
    // The starting value -1 would pass the upper limit below, so this line proves that the click
    // took place.
    EXPECT_GE(clickTook, 0);
    EXPECT_EQ(current.toStdString(), mount.path() + "/ok1");
    EXPECT_LT(clickTook, 1000) << "the click waited for the mount";
    EXPECT_TRUE(noted) << "no one said which entry did not answer";
    EXPECT_EQ(modeAfter, QFileDialog::ExistingFiles) << "the late answer made the dialog take folders";
    EXPECT_TRUE(pane.lastPaths().empty());
}
#endif

}  // namespace
