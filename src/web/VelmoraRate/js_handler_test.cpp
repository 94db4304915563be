/*
 * Checks how script answers, arguments and time limits turn into a Boolean, then two neighbours of
 * the rate page: the version source and the lookup of the resource bundle. The scripts are short
 * literals run in a real engine. Tests that change the standard user defaults or the main bundle
 * undo it at their end, since both are shared by the process.
 */
#include "web/VelmoraRate/js_handler.h"

#include <gtest/gtest.h>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"
#include "web/VelmoraRate/rate_sources.h"
#include "web/VelmoraRate/velmora_rate_bundle.h"

namespace {

using json = nlohmann::json;

TEST(JSHandler, AnswersTheScriptLanguagesTruthOfTheResult) {
    // The first group pins truthy and falsy results, the next ones a throw, a name that is no
    // function, a missing function and a syntax error.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"function shouldDisplay() { return 1; }", true},
        {"function shouldDisplay() { return 'x'; }", true},
        {"function shouldDisplay() { return {}; }", true},
        {"function shouldDisplay() { return 0; }", false},
        {"function shouldDisplay() { return ''; }", false},
        {"function shouldDisplay() { }", false},
        {"function shouldDisplay() { return null; }", false},
        {"function shouldDisplay() { return NaN; }", false},
        {"function shouldDisplay() { throw new Error('no'); }", false},
        {"var shouldDisplay = 1;", false},
        {"function other() { return true; }", false},
        {"syntax error (", false},
        // An error while the script runs is ignored; the function it defined still answers.
        {"function shouldDisplay() { return true; } undefinedName();", true},
        {"function shouldDisplay() { return typeof console === 'undefined' && typeof require === 'undefined'; }",
         true},
    };
    JSHandler handler;
    for (const auto& [script, expected] : cases) EXPECT_EQ(handler.callShouldDisplay(script, {}), expected) << script;
}

// The script compares with ===, so a value of the wrong script type fails the test even where a
// loose comparison would pass.
TEST(JSHandler, PassesTheLogsAndTheTimeAsScriptValues) {
    const json logs = json::parse(R"({"launch": {"actions": [{"timeStamp": 5, "version": "7"}], "count": 1},
                                      "rate": {}, "flag": true, "none": null})");
    const std::string script = R"(
        function shouldDisplay(logs, now) {
            return logs.launch.actions[0].version === "7" && logs.launch.count === 1 && now === 1234.5 &&
                   Array.isArray(logs.launch.actions) && logs.flag === true && logs.none === null &&
                   Object.keys(logs.rate).length === 0;
        })";
    // The braces turn 1234.5 into a JSON number, which arrives as the second parameter.
    EXPECT_TRUE(JSHandler().callShouldDisplay(script, {logs, 1234.5}));
}

// The byte 0xFF occurs nowhere in UTF-8, and here it stands in a script comment. The script would
// otherwise answer true, so false can only come from the decoding check.
TEST(JSHandler, BytesThatAreNotUtf8AreNotEvaluated) {
    // Evaluating would define the function; the bad byte must stop it before that.
    EXPECT_FALSE(JSHandler().callShouldDisplay("function shouldDisplay() { return true; } // \xff", {}));
}

TEST(JSHandler, EveryCallHasAFreshEngine) {
    JSHandler handler;
    // Leaves a global variable behind. A shared engine would still have it on the next call, and
    // that call would then answer true.
    EXPECT_FALSE(handler.callShouldDisplay("var seen = 1; function shouldDisplay() { return false; }", {}));
    EXPECT_FALSE(handler.callShouldDisplay("function shouldDisplay() { return typeof seen !== 'undefined'; }", {}));
}

TEST(JSHandler, AScriptThatRunsPastTheLimitAnswersFalse) {
    platform::UserDefaults::standard()->setDouble(0.2, JSHandler::kTimeLimitKey);
    // Made without a limit of its own, so it reads the setting at each use and the same object
    // follows the changes below.
    JSHandler handler;
    EXPECT_DOUBLE_EQ(handler.timeLimit(), 0.2);
    // Here the time runs out inside the function call.
    EXPECT_FALSE(handler.callShouldDisplay("function shouldDisplay() { while (true) {} }", {}));
    // Here it runs out during evaluation. Function declarations exist before the first statement
    // runs, so "shouldDisplay" can be called although the loop never ended; the answer must be
    // false all the same.
    EXPECT_FALSE(handler.callShouldDisplay("while (true) {} function shouldDisplay() { return true; }", {}));
    platform::UserDefaults::standard()->setDouble(-1, JSHandler::kTimeLimitKey);
    EXPECT_DOUBLE_EQ(handler.timeLimit(), JSHandler::kDefaultTimeLimit);
    // Tests both the missing setting and leaves the defaults as they were for later tests.
    platform::UserDefaults::standard()->removeObjectForKey(JSHandler::kTimeLimitKey);
    EXPECT_DOUBLE_EQ(handler.timeLimit(), JSHandler::kDefaultTimeLimit);
}

TEST(RateSources, TheVersionIsTheBuildNumberElseUnknown) {
    testsupport::TempDir dir;
    dir.write("With.app/Contents/Info.plist",
              platform::PlistValue(platform::PlistValue::Dictionary{{"CFBundleVersion", "512"}}).toXml());
    // The same build number, but stored as an integer and not as text, which the version source
    // does not accept.
    dir.write("Without.app/Contents/Info.plist",
              platform::PlistValue(platform::PlistValue::Dictionary{{"CFBundleVersion", 512}}).toXml());
    platform::Bundle::setMainForTesting((dir.path() / "With.app").string());
    EXPECT_EQ(VersionSourceImp().version(), "512");
    platform::Bundle::setMainForTesting((dir.path() / "Without.app").string());
    EXPECT_EQ(VersionSourceImp().version(), "Unknown");
    platform::Bundle::restoreMainForTesting();
}

TEST(VelmoraRateBundle, IsFoundInTheResourcesThenBesideThem) {
    testsupport::TempDir dir;
    dir.write("A.app/Contents/Info.plist", platform::PlistValue(platform::PlistValue::Dictionary{}).toXml());
    const platform::Bundle app((dir.path() / "A.app").string());
    EXPECT_FALSE(VelmoraRateBundle::lookUp(app));
    // A bundle without a path has nowhere to search.
    EXPECT_FALSE(VelmoraRateBundle::lookUp(platform::Bundle()));

    // Writing a file creates the folder, and that is enough for the lookup. This place lies beside
    // Contents, directly in the application.
    dir.write("A.app/VelmoraRate_VelmoraRate.bundle/x", "");
    ASSERT_TRUE(VelmoraRateBundle::lookUp(app));
    EXPECT_EQ(VelmoraRateBundle::lookUp(app)->bundlePath(), (dir.path() / "A.app/VelmoraRate_VelmoraRate.bundle").string());

    // Now both places hold the bundle, so the result shows that the resources folder wins.
    dir.write("A.app/Contents/Resources/VelmoraRate_VelmoraRate.bundle/x", "");
    EXPECT_EQ(VelmoraRateBundle::lookUp(app)->bundlePath(),
              (dir.path() / "A.app/Contents/Resources/VelmoraRate_VelmoraRate.bundle").string());
}

}  // namespace
