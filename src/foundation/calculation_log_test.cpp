/*
 * Checks which stored values turn the log on and that the first answer is kept. The fixture clears
 * the defaults and the kept answer before and after each test, since both are shared by the whole
 * process.
 */
#include "foundation/calculation_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

class CalculationLogTest : public ::testing::Test {
protected:
    CalculationLogTest() {
        platform::UserDefaults::resetForTesting();
        CalculationLog::resetForTesting();
    }
    ~CalculationLogTest() override {
        platform::UserDefaults::resetForTesting();
        CalculationLog::resetForTesting();
    }
    void store(const std::optional<platform::PlistValue>& value) {
        platform::UserDefaults::standard()->setObject(value, std::string(CalculationLog::kDefaultsKey));
    }
    // As a member it exists before the constructor's body and until after the destructor's, so
    // both resets run while it is in place.
    testsupport::ScopedHome home_;
};

TEST_F(CalculationLogTest, NumbersReadAsBooleansAndAnythingElseAsOff) {
    // 0.5 counts as on, so a number is not cut to 0 first; the text "YES" and an array holding
    // true stay off.
    const struct {
        std::optional<platform::PlistValue> value;
        bool on;
    } cases[] = {
        {std::nullopt, false},
        {platform::PlistValue(true), true},
        {platform::PlistValue(false), false},
        {platform::PlistValue(1), true},
        {platform::PlistValue(0), false},
        {platform::PlistValue(0.5), true},
        {platform::PlistValue("YES"), false},
        {platform::PlistValue(platform::PlistValue::Array{platform::PlistValue(true)}), false},
    };
    for (const auto& c : cases) {
        store(c.value);
        // Without this, every case would get the answer kept from the first one.
        CalculationLog::resetForTesting();
        EXPECT_EQ(CalculationLog::IS_NEED_SHOW_CALCULATION_LOG(), c.on)
            << (c.value ? platform::describe(*c.value) : std::string("none"));
    }
}

TEST_F(CalculationLogTest, ReadOncePerRun) {
    store(platform::PlistValue(true));
    EXPECT_TRUE(CalculationLog::IS_NEED_SHOW_CALCULATION_LOG());
    // Stored without a reset, so the kept true must still be the answer.
    store(platform::PlistValue(false));
    EXPECT_TRUE(CalculationLog::IS_NEED_SHOW_CALCULATION_LOG());
}

}  // namespace
