/*
 * Runs the suite decision against a temporary application bundle and user defaults, and checks
 * both the answer and what is left in the defaults. start() lays out one situation and forgets the
 * decision made before it, so a test can call it repeatedly.
 */
#include "promotion/VXCocoaPromo/suite_mamanger.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

using platform::PlistValue;

class SuiteMamangerTest : public ::testing::Test {
protected:
    // The main bundle, the defaults and the remembered decision are process-wide and outlive a
    // fixture. This body runs before home_ and apps_ are destroyed, so the resets happen while the
    // temporary folders still exist.
    ~SuiteMamangerTest() override {
        platform::Bundle::restoreMainForTesting();
        platform::UserDefaults::resetForTesting();
        SuiteMamanger::resetForTesting();
    }
    // A bundle whose Info.plist holds `entry` under the key, and defaults holding `stored`.
    void start(const std::optional<PlistValue>& entry, const std::optional<PlistValue>& stored) {
        PlistValue::Dictionary info {{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")}};
        if (entry) info.emplace(SuiteMamanger::kKey, *entry);
        apps_.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
        platform::Bundle::setMainForTesting((apps_.path() / "Ordwell.app").string());
        platform::UserDefaults::resetForTesting();
        // An empty optional has to leave nothing under the key, since the "neither" row expects to
        // read nothing back.
        platform::UserDefaults::standard()->setObject(stored, SuiteMamanger::kKey);
        // Without this the second row of the table would still get the first row's answer, as the
        // decision is kept across calls.
        SuiteMamanger::resetForTesting();
    }
    static std::optional<PlistValue> stored() { return platform::UserDefaults::standard()->objectForKey(SuiteMamanger::kKey); }

    testsupport::ScopedHome home_;
    testsupport::TempDir apps_;
};

TEST_F(SuiteMamangerTest, TheBundleWinsAndIsCopiedElseTheDefaultsElseFalse) {
    struct Case {
        const char* what;
        std::optional<PlistValue> inBundle, inDefaults;
        bool expected;
        // The bundle's boolean when it has one, else what the defaults held before: a text in the
        // bundle must not be copied over them.
        std::optional<PlistValue> defaultsAfter;
    };
    const Case cases[] = {
        {"the bundle's true", PlistValue(true), PlistValue(false), true, PlistValue(true)},
        {"the bundle's false", PlistValue(false), PlistValue(true), false, PlistValue(false)},
        {"the defaults", std::nullopt, PlistValue(true), true, PlistValue(true)},
        {"neither", std::nullopt, std::nullopt, false, std::nullopt},
        {"a text in the bundle", PlistValue("YES"), PlistValue(true), true, PlistValue(true)},
        {"a number in the defaults", std::nullopt, PlistValue(std::int64_t {1}), false, PlistValue(std::int64_t {1})},
    };
    for (const Case& c : cases) {
        start(c.inBundle, c.inDefaults);
        EXPECT_EQ(SuiteMamanger::isCovey(), c.expected) << c.what;
        // Read after isCovey(), because the copy from the bundle is made inside that call.
        EXPECT_EQ(stored(), c.defaultsAfter) << c.what;
    }
}

TEST_F(SuiteMamangerTest, DecidedOnceAndSetForThisRunOnly) {
    start(std::nullopt, PlistValue(true));
    EXPECT_TRUE(SuiteMamanger::isCovey());
    // With the stored true gone, a second decision would give false, so the true expected next can
    // come only from the remembered answer.
    platform::UserDefaults::standard()->removeObjectForKey(SuiteMamanger::kKey);
    EXPECT_TRUE(SuiteMamanger::isCovey()) << "read once";
    platform::UserDefaults::standard()->setObject(PlistValue(true), SuiteMamanger::kKey);
    // The value set here is the opposite of the stored one, so a write to the defaults would show
    // in the last check.
    SuiteMamanger::setIsCovey(false);
    EXPECT_FALSE(SuiteMamanger::isCovey());
    EXPECT_EQ(stored(), PlistValue(true)) << "nothing stored";
}

}  // namespace
