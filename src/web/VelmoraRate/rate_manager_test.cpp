/*
 * Runs the manager with a fake factory, unpacker and presenter, but with the script handler, the
 * logs and the dispatch queues the program uses. The fixture writes scripts into a temporary
 * folder, a removal starts a decision on its background queue, and the test runs the main loop
 * until an answer or a presenter call arrives. Checks then compare the presenter's list of calls
 * with the logs. Page actions need no waiting, since they are handed straight to the manager on
 * the test's thread.
 */
#include "web/VelmoraRate/rate_manager.h"

#include <gtest/gtest.h>

#include <QObject>

#include <atomic>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/dispatch.h"
#include "platform/run_loop.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/rate_loaders_test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// The fake unpacker only drops a "packed:" prefix.
class PrefixDecompressor : public RateDataDecompressor {
public:
    std::optional<std::string> decompress(std::string_view bytes) const override {
        // Counted before the prefix is looked at, so refused bytes count as well. The count is
        // atomic because decisions call this on their own queue while the test reads it.
        ++calls;
        if (bytes.substr(0, 7) != "packed:") return std::nullopt;
        return std::string(bytes.substr(7));
    }
    mutable std::atomic<int> calls{0};
};

class FakeFactory : public RateManagerFactory {
public:
    FakeFactory(std::string folder, std::string logs) : folder_(std::move(folder)), logs_(std::move(logs)) {}

    // For "in" the paths are in.html and in.cer in the test's folder, whether or not the files
    // exist. The loader is also kept by name, so a test can switch off the very object the manager
    // uses.
    std::shared_ptr<RateUniversalHTMLLoader> makeLoader(const std::string& raw) override {
        made.push_back(raw);
        auto loader = std::make_shared<FakeRateLoader>(raw, folder_ + "/" + raw + ".html", folder_ + "/" + raw + ".cer");
        loaders[raw] = loader;
        return loader;
    }
    WindowIdentifier initialWindow() const override { return WindowIdentifier::likeDislike; }
    // This order is the order of making that the first test expects.
    std::vector<WindowIdentifier> windows() const override {
        return {WindowIdentifier::likeDislike, WindowIdentifier::complaint, WindowIdentifier::rate,
                WindowIdentifier::rateFour};
    }
    std::shared_ptr<const RateDataDecompressor> decompressor() const override { return unpacker; }
    std::string logsDirectory() const override { return logs_; }

    std::vector<std::string> made;
    std::map<std::string, std::shared_ptr<FakeRateLoader>> loaders;
    std::shared_ptr<PrefixDecompressor> unpacker = std::make_shared<PrefixDecompressor>();

private:
    std::string folder_;
    std::string logs_;
};

// Writes down every call, and refuses a presentation while one is up, as the real one does.
class FakePresenter : public RateHTMLPresenter {
public:
    bool present(const std::shared_ptr<RateUniversalHTMLLoader>& loader, QObject* window) override {
        const bool accepted = !presented;
        calls.push_back("present " + loader->typeIdentifier() + (window ? " over window" : " without window") +
                        (accepted ? "" : " refused"));
        // A refused call leaves the first page up; only close() or the test itself clears the
        // flag.
        presented = presented || accepted;
        return accepted;
    }
    void close() override {
        calls.push_back("close");
        presented = false;
    }
    VXWeakObjects<RateHTMLPresenterListener>& listeners() override { return listeners_; }

    std::vector<std::string> calls;
    bool presented = false;

private:
    VXWeakObjects<RateHTMLPresenterListener> listeners_;
};

// The folder is declared before the factory, whose initializer takes its path, and is therefore
// removed after the manager has been released.
struct RateManagerTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<FakeFactory> factory =
        std::make_shared<FakeFactory>(dir.str(), (dir.path() / "Usage").string());
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    QObject window;
    std::shared_ptr<RateManager> manager;
    std::vector<bool> answers;

    // By default the first page says yes. A test may replace the script before or after make(),
    // since the file is read anew for each decision.
    RateManagerTest() {
        writeScript("in", "function shouldDisplay(logs, now) { return true; }");
        dir.write("in.html", "<p>in</p>");
    }

    void writeScript(const std::string& page, const std::string& script) {
        // The prefix is what PrefixDecompressor demands; a test for unpacked content writes the
        // file directly.
        dir.write(page + ".cer", "packed:" + script);
    }

    RateManager& make() {
        manager = RateManager::make(factory, presenter, RateManager::defaultSources(), JSHandler(1.0));
        // Through the main queue, which wakes the waiting loop.
        manager->setDecisionObserver([this](bool answer) {
            // This also keeps the vector on the main thread, so it needs no lock.
            platform::DispatchQueue::main().async([this, answer] { answers.push_back(answer); });
        });
        return *manager;
    }

    // The removal the collection reports after an operation without failures.
    void remove(bool canAutoShow = true) { manager->onRemoveCompletedWithSuccess(true, false, true, &window, canAutoShow); }

    // The count is the total since the fixture was made, not the answers since the last wait, so a
    // test with several decisions passes a growing number.
    bool waitForAnswers(std::size_t count) {
        return platform::RunLoop::main().runUntil([&] { return answers.size() >= count; }, platform::Seconds(10));
    }
    // Refused presentations and closings count too, as each adds an entry to the list.
    bool waitForCalls(std::size_t count) {
        return platform::RunLoop::main().runUntil([&] { return presenter->calls.size() >= count; }, platform::Seconds(10));
    }
    // What the queues hold so far, handed over before this read.
    RateDictionary logs() const { return manager->analyticsManager().dictionary(); }
    static std::int64_t count(const RateDictionary& log) { return log.value("count", std::int64_t{0}); }
};

TEST_F(RateManagerTest, MakingItPreparesEveryPageOnceAndListensToThePresenter) {
    make();
    EXPECT_EQ(factory->made, (std::vector<std::string>{"in", "cm", "rt", "rt_four"}));
    // Compares pointers: the manager must hand out the loader made during the preload, not an
    // equal one.
    EXPECT_EQ(manager->loader(WindowIdentifier::rate), factory->loaders["rt"]);
    EXPECT_EQ(factory->made.size(), 4u) << "a loader is never made twice";
    EXPECT_EQ(presenter->listeners().count(), 1);

    std::weak_ptr<RateManager> weak = manager;
    // The fixture held the only strong reference, so a presenter that kept its listeners strongly
    // would fail the next check.
    manager.reset();
    EXPECT_TRUE(weak.expired()) << "the presenter does not keep the manager alive";
}

TEST_F(RateManagerTest, ARemovalThatMayNotShowIsLoggedAndNothingElseHappens) {
    make();
    manager->onDidFinishLaunch();
    remove(false);
    // The path is asked for on the calling thread before any queue is made, so zero reads prove at
    // once, without waiting, that no decision began.
    EXPECT_EQ(factory->loaders["in"]->scriptPathReads, 0);
    const RateDictionary all = logs();
    EXPECT_EQ(count(all["remove"]), 1);
    EXPECT_EQ(all["remove"]["actions"][0]["success"], true);
    EXPECT_EQ(all["remove"]["actions"][0]["containsRegularFiles"], true);
    EXPECT_EQ(count(all["launch"]), 1);
    EXPECT_EQ(count(all["recovery"]), 0);
    EXPECT_TRUE(all["rate"].empty());
    EXPECT_TRUE(presenter->calls.empty());
}

TEST_F(RateManagerTest, AnInactiveFirstPageReadsNoScript) {
    make();
    // The loader itself is switched off after the preload, which works because the manager asks
    // isActive() at each removal.
    factory->loaders["in"]->active = false;
    remove();
    EXPECT_EQ(factory->loaders["in"]->scriptPathReads, 0);
    // The removal is logged before the page is checked, so it counts although no decision follows.
    EXPECT_EQ(count(logs()["remove"]), 1);
    EXPECT_TRUE(presenter->calls.empty());
}

TEST_F(RateManagerTest, ScriptsThatCannotSayYesShowNothing) {
    struct Case {
        const char* name;
        std::string stored;  // what lies in the script file; empty: no file
    };
    // The rows fail at successive steps: a missing or too large file at reading, the one without
    // the prefix at unpacking, the others in the script handler, where the endless loop is ended
    // by the time limit.
    const Case cases[] = {
        {"no script file", ""},
        {"not packed", "function shouldDisplay() { return true; }"},
        {"not UTF-8", std::string("packed:function shouldDisplay() { return true; } //\xff\xfe")},
        {"no shouldDisplay", "packed:function other() { return true; }"},
        {"throws", "packed:function shouldDisplay() { throw new Error('no'); }"},
        {"answers false", "packed:function shouldDisplay() { return false; }"},
        {"runs forever", "packed:function shouldDisplay() { for (;;) {} }"},
        // Refused before it is unpacked.
        {"larger than the cap", "packed:function shouldDisplay() { return true; } //" +
                                    std::string(RateDataDecompressor::kMaxScriptSize, 'x')},
    };
    make();
    std::size_t decisions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already written a script that says yes, and the previous row left its
        // own, so the old file must go or the "no script file" row would run it.
        fs::remove(dir.path() / "in.cer");
        if (!c.stored.empty()) dir.write("in.cer", c.stored);
        remove();
        // Answers pile up over the rows, so row three waits for a total of three and then looks at
        // the last.
        ASSERT_TRUE(waitForAnswers(++decisions));
        EXPECT_FALSE(answers.back());
    }
    // The condition is never true, so the loop runs for the whole tenth of a second and gives a
    // presentation queued by mistake the time to appear.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.1));
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_TRUE(logs()["rate"].empty());
    // Of eight rows, six reach the unpacker. The "not packed" row is among them, because it is
    // refused inside decompress().
    EXPECT_EQ(factory->unpacker->calls, static_cast<int>(std::size(cases)) - 2)
        << "neither a missing file nor one past the cap is unpacked";
}

TEST_F(RateManagerTest, TheScriptSeesTheLogsAndTheTime) {
    // Yes only when the removal just logged is there and the time is a number of seconds.
    writeScript("in",
                "function shouldDisplay(logs, now) { return logs.remove.count === 1 && logs.launch.count === 1 &&"
                " typeof logs.recovery.count === 'number' && typeof logs.rate === 'object' && now > 1.6e9; }");
    make();
    // The script also wants a launch count of 1, so the launch has to be logged before the removal
    // starts the decision.
    manager->onDidFinishLaunch();
    remove();
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_TRUE(answers.front());
}

TEST_F(RateManagerTest, AYesShowsTheFirstPageOverTheRemovalsWindowAndLogsIt) {
    make();
    remove();
    // Waits for the presenter, not for the answer: the observer's post enters the main queue ahead
    // of the presentation, so an answer alone does not mean that the page was shown.
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"present in over window"}));
    EXPECT_EQ(count(logs()["rate"]["in"]), 1);
}

TEST_F(RateManagerTest, TwoYesesShowOneDialogueAndLogOneShowing) {
    make();
    remove();
    // Neither decision knows of the other and both say yes; the presenter's refusal is what keeps
    // the dialogue single.
    remove();
    ASSERT_TRUE(waitForCalls(2));
    std::vector<std::string> calls = presenter->calls;
    // The accepted call is a prefix of the refused one and so sorts first.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"present in over window", "present in over window refused"}));
    // Both yeses reach presentInitialWindow(), but the refused one returns before logging, hence 1
    // and not 2.
    EXPECT_EQ(count(logs()["rate"]["in"]), 1);
}

TEST_F(RateManagerTest, PageActionsAreLoggedAndLeadToTheirPage) {
    struct Case {
        const char* page;
        const char* action;
        std::vector<std::string> calls;
    };
    // The page is matched before the action, so "action_in_like" sent by "rt_four" only closes.
    // Contact-us only closes here as no contact presenter is set, and the unknown page "zz" does
    // not even close.
    const Case cases[] = {
        {"in", "action_in_dislike", {"close", "present cm without window"}},
        {"in", "action_in_like", {"close", "present rt without window"}},
        {"in", "action_in_likeFour", {"close", "present rt_four without window"}},
        {"in", "action_in_remindLater", {"close"}},
        {"in", "action_in_somethingNew", {"close"}},
        {"cm", "action_cm_close", {"close"}},
        {"cm", "action_cm_contactus", {"close"}},
        {"rt", "action_rt_rate", {"close"}},
        {"rt_four", "action_rt_four_remindLater", {"close"}},
        {"rt_four", "action_in_like", {"close"}},
        {"zz", "action_in_like", {}},
    };
    for (const char* page : {"cm", "rt", "rt_four"}) dir.write(std::string(page) + ".html", "<p></p>");
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.action);
        presenter->calls.clear();
        // Each row starts with a page up. Were the next page presented before the closing, its
        // entry would end in "refused" and the row would fail.
        presenter->presented = true;
        // A loader from outside the container will do, because the manager takes nothing but the
        // type identifier from it.
        auto loader = std::make_shared<FakeRateLoader>(c.page, std::nullopt, std::nullopt);
        manager->didReceiveAction(c.action, loader);
        EXPECT_EQ(presenter->calls, c.calls);
        // Each row has its own pair of page and action, so its key, such as "in-action_in_like",
        // is counted once although the logs are kept across rows.
        EXPECT_EQ(count(logs()["rate"][std::string(c.page) + "-" + c.action]), 1);
    }
    // Bare page names are written only when a decision presents the first page, and no decision
    // runs in this test.
    const RateDictionary rate = logs()["rate"];
    EXPECT_FALSE(rate.contains("cm")) << "a page reached by an action is not logged as shown";
    EXPECT_FALSE(rate.contains("rt"));
    EXPECT_FALSE(rate.contains("zz"));
}

TEST_F(RateManagerTest, ContactUsClosesFirstAndThenRunsTheApplicationsAction) {
    make();
    // Writes into the presenter's own list, so that one comparison shows the order of closing and
    // contact-us.
    manager->setContactUsPresenter([this] { presenter->calls.push_back("contact us"); });
    manager->didReceiveAction("action_cm_contactus", std::make_shared<FakeRateLoader>("cm", std::nullopt, std::nullopt));
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"close", "contact us"}));
}

TEST_F(RateManagerTest, TheLikeActionOfAShownPageLeadsToTheRatingPageAndTheNextDecisionSeesIt) {
    // Yes only while the log holds no like action yet.
    writeScript("in", "function shouldDisplay(logs) { return !logs.rate['in-action_in_like']; }");
    dir.write("rt.html", "<p>rt</p>");
    make();
    remove();
    ASSERT_TRUE(waitForCalls(1));
    // Adds the key "in-action_in_like" that the script looks for. At the first decision it was
    // undefined, which the script's negation turned into a yes.
    manager->didReceiveAction("action_in_like", factory->loaders["in"]);
    EXPECT_EQ(presenter->calls,
              (std::vector<std::string>{"present in over window", "close", "present rt without window"}));
    // Takes the rating page down, as its user would, before the next removal.
    presenter->close();
    remove();
    // The first answer, a yes, is already counted or on its way, so the second decision is the
    // second entry.
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_FALSE(answers.back());
}

}  // namespace
