/*
 * Drives the bridge through a fake page and checks the navigation decision, the scripts handed to
 * the page, the stored values and what reaches the desktop. The fixture loads a page from a
 * temporary folder and attaches the bridge; a test then navigates to app:, file: or web addresses
 * as the page would. Received scripts are replayed in a script engine, so tests compare the
 * resulting calls and not script text. The consent provider is shared by the whole process and is
 * therefore cleared around each test.
 */
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"

#include <QJSEngine>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <filesystem>

#include "analytics/settings/improvement_program_settings.h"
#include "analytics/settings/vx_analytics_shared_storage.h"
#include "platform/user_defaults.h"
#include "web/bridge/web_bridge_test_support.h"
#include "web/page/fake_web_page_test_support.h"

namespace {

using Decision = WebPage::NavigationDecision;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider is static and outlives a test. One that refers to a finished test's local
        // variables must not be left for attach to call.
        VXCocoaPackageHTMLControllerHandlerImp::registerConsentProvider({});
        env.dir.write("content/page.html", "<p>page</p>");
        env.dir.write("content/img/a.png", "png");
        env.dir.write("outside.html", "<p>outside</p>");
        // The link lies inside the page's folder but its target does not, so a check on the path
        // text alone would let it through.
        std::filesystem::create_symlink(env.dir.path() / "outside.html", env.dir.path() / "content/link.html");
        page.loadFile((env.dir.path() / "content/page.html").string());
        bridge.attach(page);
        bridge.setCloseWithBlock([this] { ++closes; });
        bridge.setAppActionWithBlock([this](const QString& action) { actions.push_back(action); });
    }
    void TearDown() override { VXCocoaPackageHTMLControllerHandlerImp::registerConsentProvider({}); }

    QString fileURL(const std::string& relative) const {
        return QUrl::fromLocalFile(QString::fromStdString((env.dir.path() / relative).string())).toString();
    }
    std::optional<std::string> stored(const std::string& key) const {
        return platform::UserDefaults::standard()->stringForKey(key);
    }
    // Runs the page's scripts in a script engine with the page functions defined, and answers
    // what they were called with.
    QStringList run(const std::vector<QString>& scripts) const {
        QJSEngine js;
        // typeof v is recorded beside the value, so the number 42 and the string 42 read
        // differently: number:42 and string:42.
        js.evaluate(QStringLiteral(
            "var calls = [];"
            "function onViewLoaded(a, b, c) { calls.push('loaded ' + a + ' ' + b + ' ' + c); }"
            "function onAppNotifyValueForKey(k, v) { calls.push('value ' + k + '=' + typeof v + ':' + v); }"
            "function onAppNotifyIsAppInstalled(k, v) { calls.push('installed ' + k + '=' + v); }"
            "function setAnalyticsConsent(v) { calls.push('consent ' + v); }"));
        for (const QString& script : scripts) {
            const QJSValue result = js.evaluate(script);
            // A script that does not parse, or calls an undefined function, gives an error value
            // here instead of throwing.
            EXPECT_FALSE(result.isError()) << script.toStdString() << ": " << result.toString().toStdString();
        }
        // With no calls, SkipEmptyParts gives an empty list and not one empty string. Expected
        // values must not contain '|', which would split them.
        return js.evaluate(QStringLiteral("calls.join('|')")).toString().split('|', Qt::SkipEmptyParts);
    }

    // Declared first, so the main bundle and the temporary folder exist before the page and the
    // bridge are built and outlast both.
    PageTestEnvironment env;
    FakeWebPage page;
    VXCocoaPackageHTMLControllerHandlerImp bridge;
    int closes = 0;
    std::vector<QString> actions;
};

TEST_F(BridgeTest, NavigationsLoadOnlyTheBlankPageAndThePagesOwnFiles) {
    bridge.setIdentifier("news");
    struct Case {
        QString url;
        Decision decision;
        QString opened;  // what leaves for the desktop, empty for nothing
    };
    const std::vector<Case> cases {
        {"about:blank", Decision::allow, ""},
        {"about:srcdoc", Decision::cancel, ""},
        {"page.html", Decision::cancel, ""},
        {"//velmora.com/x", Decision::cancel, ""},
        {fileURL("content/page.html"), Decision::allow, ""},
        {fileURL("content/img/a.png"), Decision::allow, ""},
        {fileURL("content/../outside.html"), Decision::cancel, ""},
        {fileURL("outside.html"), Decision::cancel, ""},
        {fileURL("content/link.html"), Decision::cancel, ""},
        {fileURL("content/missing.html"), Decision::cancel, ""},
        {fileURL("Test.app/Contents/Resources/bundled.html"), Decision::allow, ""},
        {"https://velmora.com/buy?utm_source=old&x=1", Decision::cancel,
         "https://velmora.com/buy?utm_source=ORXAP_5_2&x=1&utm_medium=news"},
        {"https://example.org/a?utm_source=old", Decision::cancel, "https://example.org/a?utm_source=old"},
        {"https://www.velmora.com/a", Decision::cancel, "https://www.velmora.com/a"},
        {"HTTP://velmora.com/a", Decision::cancel, "HTTP://velmora.com/a"},
        {"mailto:help@velmora.com?subject=Hi%20there&attach=/etc/passwd&Body=x", Decision::cancel,
         "mailto:help@velmora.com?subject=Hi%20there&Body=x"},
        {"smb://server/share", Decision::cancel, ""},
        {"javascript:alert(1)", Decision::cancel, ""},
    };
    for (const Case& c : cases) {
        env.workspace->opened.clear();
        EXPECT_EQ(page.navigate(c.url), c.decision) << c.url.toStdString();
        const std::vector<QString> expected = c.opened.isEmpty() ? std::vector<QString> {} : std::vector<QString> {c.opened};
        EXPECT_EQ(env.workspace->opened, expected) << c.url.toStdString();
    }
}

TEST_F(BridgeTest, AppMessagesAreCancelledAndActedOn) {
    bridge.setIdentifier("news");
    struct Case {
        QString url;
        int closes;
        std::vector<QString> actions;
        std::vector<QString> copied;
    };
    const std::vector<Case> cases {
        {"app://close", 1, {}, {}},
        {"app://close?x=1", 0, {"close?x=1"}, {}},
        {"app:foo", 0, {"o"}, {}},
        {"app:", 0, {}, {}},
        {"app://somethingElse/x", 0, {"somethingElse/x"}, {}},
        {"app://copy?key=a%20b&key=c", 0, {}, {"a b"}},
        {"app://copy", 0, {}, {}},
        {"app://copy?key", 0, {}, {}},
        {"app://launchApp", 0, {}, {}},
    };
    for (const Case& c : cases) {
        closes = 0;
        actions.clear();
        env.workspace->copied.clear();
        EXPECT_EQ(page.navigate(c.url), Decision::cancel) << c.url.toStdString();
        EXPECT_EQ(closes, c.closes) << c.url.toStdString();
        EXPECT_EQ(actions, c.actions) << c.url.toStdString();
        EXPECT_EQ(env.workspace->copied, c.copied) << c.url.toStdString();
    }
    // The loop does not clear these two lists, so this covers all its cases together, including
    // launchApp without a bundleId, which must start nothing.
    EXPECT_TRUE(env.workspace->opened.empty());
    EXPECT_TRUE(env.workspace->started.empty());
}

// A stored key joins the class name, the identifier and the item name with underscores. Until
// setIdentifier is called the middle part is "undefined"; names starting with shared_ leave it
// out, so they are common to all identifiers.
TEST_F(BridgeTest, PageValuesAreKeptPerIdentifierWithSharedNamesForAll) {
    page.navigate("app://saveValue?a=1&shared_b=2");
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_undefined_a"), "1");
    bridge.setIdentifier("news");
    page.navigate("app://saveValue?a=3&shared_b=4");
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_news_a"), "3");
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_shared_b"), "4");
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_undefined_a"), "1");

    // An item without a value removes its stored key; names the message does not mention keep
    // theirs.
    page.navigate("app://saveValue?a");
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_news_a"), std::nullopt);
    EXPECT_EQ(stored("VXCocoaPackageHTMLControllerHandlerImp_shared_b"), "4");
}

TEST_F(BridgeTest, ValuesReachThePageTypedAndAsValidScripts) {
    bridge.setIdentifier("news");
    page.finishLoad();
    page.scripts.clear();
    struct Case {
        QString stored;  // saved through the page; empty: never stored
        QString arrives;
    };
    // Characters that end or break a quoted script string when left unescaped: quotes, a
    // backslash, a newline and the separators U+2028 and U+2029.
    const QString odd = QStringLiteral("say \"hi\" \\ there\nnext ") + QChar(0x2028) + QChar(0x2029) + "'";
    // Plain decimals and true arrive typed, so -3.5 is a number, but 4e5 and "1." stay strings. A
    // key never stored arrives as the string "undefined", not as the undefined value.
    const std::vector<Case> cases {
        {"42", "number:42"},       {"-3.5", "number:-3.5"}, {"true", "boolean:true"}, {"4e5", "string:4e5"},
        {"1.", "string:1."},       {"", "string:undefined"}, {odd, "string:" + odd},
    };
    for (const Case& c : cases) {
        page.scripts.clear();
        // The cases share the key k; without this the never-stored case would read the value of
        // the case before it.
        platform::UserDefaults::standard()->removeObjectForKey("VXCocoaPackageHTMLControllerHandlerImp_news_k");
        if (!c.stored.isEmpty()) {
            QUrlQuery query;
            query.addQueryItem("k", c.stored);
            page.navigate("app://saveValue?" + query.toString(QUrl::FullyEncoded));
        }
        page.navigate("app://getValue?key=k");
        EXPECT_EQ(run(page.scripts), QStringList {"value k=" + c.arrives}) << c.stored.toStdString();
    }

    page.scripts.clear();
    page.navigate("app://getValue");
    EXPECT_TRUE(page.scripts.empty());

    // 1,048,576 quotes, each in need of an escape; once parsed, the literal must have exactly that
    // length again.
    const QString big(1 << 20, QChar('"'));
    QJSEngine js;
    EXPECT_EQ(js.evaluate(jsStringLiteral(big) + ".length").toInt(), 1 << 20);
}

TEST_F(BridgeTest, AnswersBeforeTheLoadFollowOnViewLoadedInOrder) {
    page.navigate("app://getValue?key=first");
    page.navigate("app://isAppInstalled?bundleId=com.example.other");
    page.navigate("app://isAppInstalled");
    EXPECT_TRUE(page.scripts.empty());
    // Three messages but two answers: isAppInstalled without a bundleId puts nothing in the queue.
    EXPECT_EQ(bridge.pendingScripts().size(), 2U);

    page.finishLoad();
    // onViewLoaded comes first, with the identifier, version and build written by
    // PageTestEnvironment, then the waiting answers in the order they were asked for.
    EXPECT_EQ(run(page.scripts), (QStringList {"loaded com.velmora.ordwell 5.2 1042", "value first=string:undefined",
                                               "installed com.example.other=false"}));
    EXPECT_TRUE(bridge.pendingScripts().empty());

    // After the load, answers go straight to the page.
    page.scripts.clear();
    page.navigate("app://getValue?key=second");
    EXPECT_EQ(run(page.scripts), QStringList {"value second=string:undefined"});
}

TEST_F(BridgeTest, OnlySiblingApplicationsAreStartedOrReportedInstalled) {
    const std::string sibling = *VXAnalyticsSharedStorage::siblingBundleIdentifiers()->begin();
    // The desktop has both applications, so com.example.other is left unstarted for not being a
    // sibling, not for being absent.
    env.workspace->installed = {sibling, "com.example.other"};
    page.finishLoad();
    page.scripts.clear();
    page.navigate(QString::fromStdString("app://launchApp?bundleId=" + sibling));
    page.navigate("app://launchApp?bundleId=com.example.other");
    page.navigate(QString::fromStdString("app://isAppInstalled?bundleId=" + sibling));
    // %22 decodes to a quote. Unescaped in the answer, it would end the string and call evil,
    // which the engine in run does not define, so run would record a failure.
    page.navigate("app://isAppInstalled?bundleId=com.example.other%22);evil(%22");
    EXPECT_EQ(env.workspace->started, std::vector<std::string> {sibling});
    EXPECT_EQ(run(page.scripts), (QStringList {QString::fromStdString("installed " + sibling + "=true"),
                                               "installed com.example.other\");evil(\"=false"}));
}

TEST_F(BridgeTest, ConsentReachesThePageBeforeItsScriptsAndOnEveryChange) {
    EXPECT_EQ(page.documentStartScript, "window.__vxAnalyticsConsent = true;");
    EXPECT_EQ(bridge.consentWebView(), &page);

    bool consent = false;
    // The lambda holds a reference, so changing consent later changes the answer without
    // registering again.
    VXCocoaPackageHTMLControllerHandlerImp::registerConsentProvider([&] { return consent; });
    EXPECT_EQ(bridge.earlyConsentJS(), "window.__vxAnalyticsConsent = false;");

    // Before the load only the page itself hears the change; after it, both ways (twice).
    platform::NotificationCenter::defaultCenter().post(ImprovementProgramSettings::didChangeNotificationName());
    EXPECT_EQ(run(page.scripts), QStringList {"consent false"});
    EXPECT_TRUE(bridge.pendingScripts().empty());

    page.finishLoad();
    page.scripts.clear();
    consent = true;
    platform::NotificationCenter::defaultCenter().post(ImprovementProgramSettings::didChangeNotificationName());
    EXPECT_EQ(run(page.scripts), (QStringList {"consent true", "consent true"}));
}

TEST_F(BridgeTest, APageGoneBeforeItsAnswerTakesNothing) {
    // Kept by pointer so that it can be destroyed while its bridge lives on; in the fixture the
    // bridge is destroyed before the page.
    auto gone = std::make_unique<FakeWebPage>();
    VXCocoaPackageHTMLControllerHandlerImp other;
    other.attach(*gone);
    gone->finishLoad();
    gone.reset();
    other.onConsentChanged();
    EXPECT_EQ(other.consentWebView(), nullptr);
    // The answer has nowhere to go and is dropped.
    other.webViewWithLoad("app://getValue?key=k", {}, {});
}

TEST_F(BridgeTest, WithoutABundleIdentifierThereIsNoOnViewLoaded) {
    // The identifier is taken away after attach, so it has to be looked up when the load finishes.
    // The waiting answer must still be delivered.
    platform::Bundle::restoreMainForTesting();
    page.navigate("app://getValue?key=k");
    page.finishLoad();
    EXPECT_EQ(run(page.scripts), QStringList {"value k=string:undefined"});
}

}  // namespace
