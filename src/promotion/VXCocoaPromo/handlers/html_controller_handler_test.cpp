/*
 * Drives both page handlers with a fake page and a recording workspace, and checks the decision
 * given for each URL along with its side effects: copied text, opened links, link reports, stored
 * values and scripts run. Each test starts with the page loaded from the content folder, which is
 * what makes one local file the page's own and the other foreign.
 */
#include "promotion/VXCocoaPromo/handlers/html_controller_handler.h"

#include <gtest/gtest.h>

#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/handlers/html_controller_handler_imp.h"
#include "web/bridge/web_bridge_test_support.h"
#include "web/page/fake_web_page_test_support.h"

namespace {

// What a handler told the page: "use", "ignore", or "" for no decision.
std::string decision(HTMLControllerHandler& handler, WebPage* page, const QString& url) {
    // Appended rather than assigned, so a handler that answered twice would show as "useuse" and
    // fail the comparison.
    std::string told;
    handler.webViewDecidePolicyForNavigationAction(page, url, true,
                                                   {[&] { told += "use"; }, [&] { told += "ignore"; }});
    return told;
}

class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.dir.write("content/page.html", "<p>page</p>");
        env.dir.write("elsewhere.html", "<p>elsewhere</p>");
        page.loadFile((env.dir.path() / "content/page.html").string());
    }
    QString fileURL(const std::string& relative) const {
        return QUrl::fromLocalFile(QString::fromStdString((env.dir.path() / relative).string())).toString();
    }

    // Declared before the page, so it is destroyed after it and the folder and workspace outlive
    // the page.
    PageTestEnvironment env;
    FakeWebPage page;
};

TEST_F(HandlerTest, DefaultHandlerLoadsItsOwnPagesAndAnswersCopyAndClose) {
    HTMLControllerHandlerImpBase handler;
    struct Case {
        QString url;
        std::string told;
        std::vector<QString> copied;
        std::vector<QString> opened;
    };
    // An empty expected decision means that the listener heard nothing, which differs from
    // "ignore". The two copy URLs without a value must leave the copied list empty too, and the
    // ftp link must not reach the opened list.
    const std::vector<Case> cases {
        {"about:blank", "use", {}, {}},
        {fileURL("content/page.html"), "use", {}, {}},
        {fileURL("elsewhere.html"), "", {}, {}},
        {"app://copy?key=abc", "use", {"abc"}, {}},
        {"app://copy", "", {}, {}},
        {"app://copy?key", "", {}, {}},
        {"app://close", "", {}, {}},
        {"app://other", "", {}, {}},
        {"APP://close", "", {}, {}},
        {"https://example.org/news", "", {}, {"https://example.org/news"}},
        {"ftp://example.org/file", "", {}, {}},
    };
    for (const Case& c : cases) {
        // The workspace records across cases, so both lists are emptied to compare what this URL
        // alone did.
        env.workspace->copied.clear();
        env.workspace->opened.clear();
        EXPECT_EQ(decision(handler, &page, c.url), c.told) << c.url.toStdString();
        EXPECT_EQ(env.workspace->copied, c.copied) << c.url.toStdString();
        EXPECT_EQ(env.workspace->opened, c.opened) << c.url.toStdString();
    }

    int closes = 0;
    handler.setCloseBlock([&] { ++closes; });
    // The scheme is matched by exact case, so the upper-case form must not run the block.
    EXPECT_EQ(decision(handler, &page, "APP://close"), "");
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(decision(handler, &page, "app://close"), "");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(handler.analyticsConsent(), true);
}

TEST_F(HandlerTest, OlderHandlerReportsALinkThenOpensItWithCampaignItems) {
    auto handler = std::make_shared<HTMLControllerHandlerImp>();
    handler->setIdentifier("tools");
    std::vector<std::string> log;
    handler->setLinkReporter([&](const std::string& url, const std::optional<std::string>& identifier) {
        // How many links had left by then: the report comes first.
        log.push_back("reported " + url + " from " + identifier.value_or("-") + " after " +
                      std::to_string(env.workspace->opened.size()));
    });

    // The older handler says "ignore" where the default one stays silent; the link still leaves
    // through the workspace.
    EXPECT_EQ(decision(*handler, &page, "https://velmora.com/tools"), "ignore");
    EXPECT_EQ(log, std::vector<std::string> {"reported https://velmora.com/tools from tools after 0"});
    // The identifier "tools" comes back as utm_medium, while the report above carries the URL
    // without the added items.
    EXPECT_EQ(env.workspace->opened,
              std::vector<QString> {"https://velmora.com/tools?utm_source=ORXAP_5_2&utm_medium=tools"});

    EXPECT_EQ(decision(*handler, &page, fileURL("content/page.html")), "use");
    EXPECT_EQ(decision(*handler, &page, fileURL("elsewhere.html")), "ignore");
    EXPECT_EQ(decision(*handler, &page, "about:blank"), "use");
    EXPECT_EQ(decision(*handler, &page, "app://unknownAction"), "ignore");
    EXPECT_EQ(decision(*handler, &page, ""), "");
    // Six URLs were decided and five reported: the web link, two files, about:blank and the
    // unknown action. The empty one returns before the report.
    EXPECT_EQ(log.size(), 5U);

    int closes = 0;
    // The bridge already exists from the decisions above, so this also shows that a close block
    // set late takes effect.
    handler->setCloseBlock([&] { ++closes; });
    EXPECT_EQ(decision(*handler, &page, "app://close"), "ignore");
    EXPECT_EQ(closes, 1);
}

TEST_F(HandlerTest, OlderHandlerMovesPageValuesWithALaterIdentifier) {
    auto handler = std::make_shared<HTMLControllerHandlerImp>();
    // An empty reporter switches reporting off, so these navigations do not reach the help-desk
    // analytics.
    handler->setLinkReporter({});
    // No identifier is set yet, so the value is stored under "undefined". The later one goes under
    // "news", and the first must remain unchanged.
    decision(*handler, &page, "app://saveValue?seen=1");
    handler->setIdentifier("news");
    decision(*handler, &page, "app://saveValue?seen=2");
    const auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults->stringForKey("VXCocoaPackageHTMLControllerHandlerImp_undefined_seen"), "1");
    EXPECT_EQ(defaults->stringForKey("VXCocoaPackageHTMLControllerHandlerImp_news_seen"), "2");
    EXPECT_EQ(handler->htmlControllerHandler()->identifier(), "news");
}

TEST_F(HandlerTest, OlderHandlerRunsTheLoadScriptsInThePageEachLoad) {
    auto handler = std::make_shared<HTMLControllerHandlerImp>();
    handler->webViewDidFinishLoadForFrame(&page, true);
    handler->webViewDidFinishLoadForFrame(&page, true);
    ASSERT_EQ(page.scripts.size(), 2U);
    EXPECT_TRUE(page.scripts[0].contains("onViewLoaded(\"com.velmora.ordwell\", \"5.2\", \"1042\")"));

    auto gone = std::make_unique<FakeWebPage>();
    // This load report replaces the bridge's script block with one tied to the second page. The
    // request below comes from the first page, yet its answer follows the latest block, so the
    // first page's count stays at two.
    handler->webViewDidFinishLoadForFrame(gone.get(), true);
    gone.reset();
    decision(*handler, &page, "app://getValue?key=k");  // its answer has no page left: dropped
    EXPECT_EQ(page.scripts.size(), 2U);
}

}  // namespace
