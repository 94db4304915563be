// The presenter over its own dialogue with fake pages: when it refuses, what it prints, the
// one-second sheet over the right parent, the ways back to idle, its listeners; the dialogue's
// page, bridge and window; a picture of the sheet over a window.

#include "web/VelmoraRate/window/rate_html_presenter_imp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>

#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/sheets_manager.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/rate_loaders_test_support.h"
#include "web/VelmoraRate/window/rate_window.h"
#include "web/VelmoraRate/window/rate_window_controller.h"
#include "web/bridge/web_bridge_test_support.h"
#include "web/page/fake_web_page_test_support.h"

namespace {

using VelmoraRate::RateWindowController;

// Several listeners write into the test's one vector, so it shows the order between them. The
// vector has to outlive them.
class RecordingListener : public RateHTMLPresenterListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}
    void didReceiveAction(const std::string& action, const std::shared_ptr<RateUniversalHTMLLoader>& loader) override {
        heard_.push_back(name_ + ": " + loader->typeIdentifier() + " " + action);
    }

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

// Members are destroyed in reverse order: the parent window goes before the presenter and the
// dialogue, and the temporary folder after them.
struct PresenterTest : ::testing::Test {
    platform::QtRunLoopAttachment attachment;
    PageTestEnvironment environment;
    testsupport::TempDir dir;
    std::shared_ptr<RateWindowController> dialogue;
    std::shared_ptr<RateHTMLPresenterImp> presenter;
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    // page() writes into dir, which is why dir is declared earlier.
    std::shared_ptr<FakeRateLoader> in = page("in");

    PresenterTest() {
        // Has to be set before the dialogue is built, because the controller makes its page in its
        // constructor.
        WebPage::setFactory([](QWidget* owner) { return std::make_unique<FakeWebPage>(owner); });
        dialogue = std::make_shared<RateWindowController>();
        presenter = std::make_shared<RateHTMLPresenterImp>(dialogue);
        parent->setObjectName("parent");
        parent->setGeometry(100, 100, 900, 560);
        parent->show();
    }
    ~PresenterTest() override {
        // The provider and the factory are static and outlive the test. A provider left behind
        // would still capture a fixture that is gone.
        RateHTMLPresenterImp::setMainWindowProvider({});
        WebPage::setFactory({});
    }

    // Writes a real file, since present() refuses a page whose file does not exist. The caller
    // must hold on to the loader if the page is to be shown, because presenter and dialogue keep
    // it weakly.
    std::shared_ptr<FakeRateLoader> page(const std::string& type, RateHTMLSize size = {500, 260}) {
        const std::string path = dir.write(type + ".html", "<p>" + type + "</p>").string();
        return std::make_shared<FakeRateLoader>(type, path, std::nullopt, size);
    }
    // Null when the dialogue has no page, so a test can assert on it before use.
    FakeWebPage* fakePage() const { return dynamic_cast<FakeWebPage*>(dialogue->wkWebView()); }
    // The dialogue's window is up as a sheet over `over`.
    static bool isSheetOver(QWidget* window, QWidget* over) {
        return window && window->isVisible() && window->parentWidget() == over;
    }
    bool waitForSheet(QWidget* over) {
        // Five seconds is a ceiling that leaves ample room for the one-second delay; the wait ends
        // as soon as the sheet is up.
        return QTest::qWaitFor([&] { return isSheetOver(dialogue->currentWindow(), over); }, 5000);
    }
    bool waitForNoSheet(QWidget* over) {
        // Zero means that the sheet layer holds nothing more for this parent, neither shown nor
        // waiting.
        return QTest::qWaitFor([&] { return SheetsManager::shared().queuedCount(over) == 0; }, 5000);
    }
};

TEST_F(PresenterTest, WithoutAnyParentWindowNothingIsPresented) {
    // No window is given, there was no earlier presentation to take a parent from, and no provider
    // is set, so all three choices fail.
    EXPECT_FALSE(presenter->present(in, nullptr));
    EXPECT_FALSE(presenter->isPresented());

    // The application's main window is the last resort.
    RateHTMLPresenterImp::setMainWindowProvider([this] { return parent.get(); });
    // The same presenter accepts this call, which also shows that the refusal left it idle.
    EXPECT_TRUE(presenter->present(in, nullptr));
    EXPECT_EQ(presenter->sheetParent(), parent.get());
}

TEST_F(PresenterTest, APageWithoutItsFilePrintsWhyAndChangesNothing) {
    auto noPage = std::make_shared<FakeRateLoader>("cm", std::nullopt);
    auto deleted = page("rt");
    // The loader goes on naming the path after the file is deleted. That separates the two
    // messages: no path at all, and a path with nothing behind it.
    std::filesystem::remove(*deleted->pathToHTML());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(presenter->present(noPage, parent.get()));
    EXPECT_FALSE(presenter->present(deleted, parent.get()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "App tried to present html for cm, but file not found\n"
              "App tried to present html for rt, but file at path \"" + *deleted->pathToHTML() + "\" does not exist\n");
    EXPECT_FALSE(presenter->isPresented());
    // The parent was passed in both calls, yet it is not remembered, because a refusal comes
    // before it is stored.
    EXPECT_EQ(presenter->sheetParent(), nullptr);
}

TEST_F(PresenterTest, ThePageLoadsAfterPresentReturnedAndTheSheetBeginsASecondLater) {
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(presenter->present(in, parent.get()));
    EXPECT_TRUE(presenter->isPresented());
    // The loader is handed over by a block on the main queue, which does not run inside present().
    EXPECT_EQ(fakePage()->loaded, QString()) << "nothing loads before present() returned";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fakePage()->loaded == QString::fromStdString(*in->pathToHTML()); }, 2000));
    // Loaded but not yet up: the second is counted from the moment the loader is handed over, so
    // the page has a head start on the sheet.
    EXPECT_FALSE(isSheetOver(dialogue->currentWindow(), parent.get()));
    EXPECT_EQ(dialogue->currentWindow()->size(), QSize(500, 260)) << "sized by the loader";

    ASSERT_TRUE(waitForSheet(parent.get()));
    // The bound sits 50 ms below the nominal second, so a timer that fires slightly early does not
    // fail the test.
    EXPECT_GE(clock.elapsed(), 950);

    // A second presentation while one is up is refused quietly.
    testing::internal::CaptureStderr();
    // This page has its file, so the call gets as far as the check for a running presentation,
    // which returns without printing.
    EXPECT_FALSE(presenter->present(page("cm"), parent.get()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    presenter->close();
    EXPECT_FALSE(presenter->isPresented());
    // Ending the sheet may take a moment, while the presenter itself is free as soon as close()
    // returns.
    ASSERT_TRUE(waitForNoSheet(parent.get()));
    EXPECT_TRUE(presenter->present(page("cm"), parent.get()));
}

TEST_F(PresenterTest, ClosingAndPresentingTheNextPageAtOnceShowsItOverTheSameParent) {
    ASSERT_TRUE(presenter->present(in, parent.get()));
    ASSERT_TRUE(waitForSheet(parent.get()));
    // Kept in a variable so that the loader is still alive when the queued block hands it to the
    // dialogue.
    auto rt = page("rt", {640, 300});
    presenter->close();
    // No window is given, so the parent comes from the first presentation.
    ASSERT_TRUE(presenter->present(rt, nullptr));
    EXPECT_EQ(presenter->sheetParent(), parent.get());
    // Both conditions must hold at once, because the first sheet could still satisfy the second
    // one while it is going away.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return fakePage() && fakePage()->loaded == QString::fromStdString(*rt->pathToHTML()) &&
                   isSheetOver(dialogue->currentWindow(), parent.get());
        },
        5000));
    EXPECT_EQ(dialogue->currentWindow()->size(), QSize(640, 300));
    EXPECT_EQ(SheetsManager::shared().queuedCount(parent.get()), 1) << "one sheet, not the old one behind the new";
}

TEST_F(PresenterTest, APresentationClosedBeforeItsSheetBeganShowsNothing) {
    ASSERT_TRUE(presenter->present(in, parent.get()));
    // Clears the presented flag. The queued blocks still run, but beginSheet() finds the flag down
    // and returns.
    presenter->close();
    // 1300 ms reaches past the one-second delay, so a sheet that was still going to appear would
    // be up by now.
    QTest::qWait(1300);
    EXPECT_FALSE(isSheetOver(dialogue->currentWindow(), parent.get()));
    EXPECT_EQ(SheetsManager::shared().queuedCount(parent.get()), 0);
}

TEST_F(PresenterTest, ASheetClosedAnotherWayFreesThePresenterAndItsParent) {
    ASSERT_TRUE(presenter->present(in, parent.get()));
    ASSERT_TRUE(waitForSheet(parent.get()));
    // Closes the window directly, without the presenter's close(). The news arrives through
    // dialogueWindowDidClose(), within this call, so the next line needs no wait.
    dialogue->currentWindow()->close();
    EXPECT_FALSE(presenter->isPresented());
    // The presenter ends the sheet itself in this case, since the window was closed but not
    // destroyed.
    ASSERT_TRUE(waitForNoSheet(parent.get())) << "the parent is not left covered";

    // The "cm" loader is a temporary, which is enough here: the sheet begins whether or not a page
    // was loaded.
    ASSERT_TRUE(presenter->present(page("cm"), nullptr));
    EXPECT_TRUE(waitForSheet(parent.get()));
}

TEST_F(PresenterTest, AParentThatWentBeforeTheSheetLeavesThePresenterIdle) {
    ASSERT_TRUE(presenter->present(in, parent.get()));
    // The presenter's pointer to the parent becomes null by itself when the widget is deleted.
    // beginSheet() then finds no parent and lowers the flag.
    parent.reset();
    QTest::qWait(1300);
    EXPECT_FALSE(presenter->isPresented());
}

// The listeners are added as first, gone, twice, twice and heard backwards. That gives two calls
// for "twice", none for "gone", whose object is dead, and then one for "first". Adding a listener
// twice is not merged into one entry.
TEST_F(PresenterTest, EveryLiveListenerHearsThePagesActionsLastAddedFirst) {
    std::vector<std::string> heard;
    auto first = std::make_shared<RecordingListener>("first", heard);
    auto twice = std::make_shared<RecordingListener>("twice", heard);
    auto gone = std::make_shared<RecordingListener>("gone", heard);
    presenter->listeners().append(first);
    presenter->listeners().append(gone);
    presenter->listeners().append(twice);
    presenter->listeners().append(twice);
    gone.reset();
    ASSERT_TRUE(presenter->present(in, parent.get()));
    // Actions are dropped while the dialogue has no loader, so the test waits for the hand-over
    // before it sends one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogue->loader() == in; }, 2000));

    // The page sends its action as an app message of the bridge.
    fakePage()->finishLoad();
    // The page sends its message as a navigation. It is cancelled, so the page stays where it is
    // while the listeners are told.
    EXPECT_EQ(fakePage()->navigate("app://action_in_like"), WebPage::NavigationDecision::cancel);
    EXPECT_EQ(heard, (std::vector<std::string>{"twice: in action_in_like", "twice: in action_in_like",
                                               "first: in action_in_like"}));
    // Four were added and one had died. The dead entry is removed after the listeners were called,
    // not when its object went.
    EXPECT_EQ(presenter->listeners().count(), 3) << "the dead entry is dropped";

    // A page whose loader went is not heard.
    heard.clear();
    // With no loader there is no page to name to the listeners, so the presenter returns before it
    // reaches them.
    dialogue->setLoader(nullptr);
    fakePage()->navigate("app://action_in_like");
    EXPECT_TRUE(heard.empty());
}

TEST_F(PresenterTest, TheDialogueHostsATransparentPageOfTheRateBridge) {
    EXPECT_EQ(dialogue->htmlControllerHandler().identifier(), std::optional<std::string>("rate"));
    ASSERT_TRUE(fakePage());
    EXPECT_TRUE(fakePage()->transparentBackground);
    EXPECT_FALSE(fakePage()->documentStartScript.isEmpty()) << "the consent reaches the page before its scripts";

    // A loader without a page shows the broken-page text.
    dialogue->setLoader(std::make_shared<FakeRateLoader>("in", std::nullopt));
    EXPECT_EQ(fakePage()->loaded, QString::fromUtf8(RateWindowController::kBrokenPageHTML));
    EXPECT_EQ(QByteArray(RateWindowController::kBrokenPageHTML).size(), 58);

    dialogue->setLoader(in);
    // Setting a loader only starts the load; the dialogue counts as loaded once the page reports
    // that it finished.
    EXPECT_FALSE(dialogue->isLoaded());
    fakePage()->finishLoad();
    EXPECT_TRUE(dialogue->isLoaded());
    // The page's own files load; its web links leave for the desktop.
    EXPECT_EQ(fakePage()->navigate(QUrl::fromLocalFile(QString::fromStdString(*in->pathToHTML())).toString()),
              WebPage::NavigationDecision::allow);
    // Cancelled in the page and handed to the workspace instead, where the next line finds it.
    EXPECT_EQ(fakePage()->navigate("https://example.com/store"), WebPage::NavigationDecision::cancel);
    EXPECT_EQ(environment.workspace->opened, std::vector<QString>{"https://example.com/store"});
}

TEST_F(PresenterTest, WithoutAPageTheDialogueShowsTheBrokenPageText) {
    // Without a factory the controller gets no web page. The window then has a plain label with
    // the same text that a page without its file shows.
    WebPage::setFactory({});
    RateWindowController bare;
    EXPECT_EQ(bare.wkWebView(), nullptr);
    auto* text = bare.window()->findChild<QLabel*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QString::fromUtf8(RateWindowController::kBrokenPageHTML));
}

// Uses the shared dialogue, which is built once in the process and stays. The count of 1 therefore
// relies on no earlier test having presented through it; the others in this fixture hand the
// presenter a dialogue of their own.
TEST_F(PresenterTest, TheRunsDialogueIsMadeOnlyWhenAPageIsFirstPresented) {
    int pagesMade = 0;
    WebPage::setFactory([&](QWidget* owner) {
        ++pagesMade;
        return std::make_unique<FakeWebPage>(owner);
    });
    auto shared = std::make_shared<RateHTMLPresenterImp>();
    // close() on a presenter that has no dialogue yet returns at once and does not create one.
    shared->close();
    EXPECT_EQ(pagesMade, 0) << "no page, and so no web engine, before the first presentation";
    ASSERT_TRUE(shared->present(in, parent.get()));
    EXPECT_EQ(&shared->dialogue(), RateHTMLPresenterImp::sharedDialogue().get());
    EXPECT_EQ(pagesMade, 1);
}

// The window is asked for with no flags, as a titled dialog and with a close button, and has to
// come out frameless and without a shadow each time. It is translucent to look at but still takes
// the mouse.
TEST(RateWindow, IsBorderlessClearAndCanBecomeKeyAndMainWhateverItIsAskedFor) {
    for (Qt::WindowFlags flags : {Qt::WindowFlags(), Qt::WindowFlags(Qt::Dialog | Qt::WindowTitleHint),
                                  Qt::WindowFlags(Qt::Window | Qt::WindowCloseButtonHint)}) {
        RateWindow window(nullptr, flags);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
        EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
        EXPECT_FALSE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(window.canBecomeKeyWindow());
        EXPECT_TRUE(window.canBecomeMainWindow());
    }
}

// The parent with its top-level sheets drawn where they stand.
QImage compose(QWidget* parent, QWidget* sheet) {
    // Grabbing the parent draws the widget and its children, but not a separate top-level window
    // such as the sheet. That one is grabbed by itself and painted on top.
    QImage image = parent->grab().toImage();
    QPainter painter(&image);
    // The offset is the distance between the two frames. A sheet at (270, 122) over a parent at
    // (100, 100) would be drawn at (170, 22).
    painter.drawPixmap(sheet->frameGeometry().topLeft() - parent->frameGeometry().topLeft(), sheet->grab());
    return image;
}

TEST_F(PresenterTest, Screenshot) {
    // The layout belongs to the parent window, and so do the labels added to it, so nothing here
    // has to be deleted by hand.
    auto* layout = new QVBoxLayout(parent.get());
    auto* title = new QLabel("Home — 212.4 GB used");
    title->setStyleSheet("font-size: 18px; font-weight: bold;");
    layout->addWidget(title);
    layout->addWidget(new QLabel("Downloads      31.2 GB\nLibrary      61.4 GB\nMovies      48.0 GB"), 1);
    // The parent must really be on screen before a sheet is placed over it and both are grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    // The dialogue holds its loader weakly: the test keeps it, as the manager's container does.
    const auto shown = page("in", {560, 300});
    ASSERT_TRUE(presenter->present(shown, parent.get()));
    ASSERT_TRUE(waitForSheet(parent.get()));
    // The size comes from the loader, not from the default of page().
    EXPECT_EQ(dialogue->currentWindow()->size(), QSize(560, 300));
    // Gives the sheet a moment to be drawn before it is grabbed.
    QTest::qWait(150);
    EXPECT_TRUE(saveScreenshot(compose(parent.get(), dialogue->currentWindow()), "rate/rate-sheet"));
}

}  // namespace
