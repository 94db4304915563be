#include "foundation/user_defaults_entry.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"

using platform::PlistValue;

namespace {

struct WindowFrame {
    int width = 0;
    std::string title;
    bool operator==(const WindowFrame&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WindowFrame, width, title)

using UserDefaultTest = SettingsTest;

}  // namespace

TEST_F(UserDefaultTest, StrategyFollowsTheValueType) {
    EXPECT_EQ(UserDefault<bool>("a", false, standard()).storageStrategy(), StorageStrategy::simple);
    EXPECT_EQ(UserDefault<PlistValue::Data>("a", {}, standard()).storageStrategy(), StorageStrategy::simple);
    EXPECT_EQ(UserDefault<WindowFrame>("a", {}, standard()).storageStrategy(), StorageStrategy::codable);
    EXPECT_EQ(UserDefault<std::vector<int>>("a", {}, standard()).storageStrategy(), StorageStrategy::codable);
}

TEST_F(UserDefaultTest, CodableValueIsStoredAsJsonDataAndReadBack) {
    UserDefault<WindowFrame> frame("Frame", {100, "default"}, standard());
    EXPECT_EQ(frame.wrappedValue(), (WindowFrame{100, "default"}));
    EXPECT_EQ(standard()->objectForKey("Frame"), std::nullopt);  // reading never writes

    frame.setWrappedValue({640, "Main"});
    EXPECT_EQ(frame.wrappedValue(), (WindowFrame{640, "Main"}));

    UserDefault<PlistValue::Data> raw("Frame", {}, standard());
    const PlistValue::Data bytes = raw.wrappedValue();
    EXPECT_EQ(nlohmann::json::parse(bytes.begin(), bytes.end()), nlohmann::json({{"width", 640}, {"title", "Main"}}));

    // No synchronize is asked for: the file has nothing yet.
    EXPECT_EQ(onDisk(*standard(), "Frame"), std::nullopt);
    ASSERT_TRUE(standard()->synchronize());
    EXPECT_TRUE(onDisk(*standard(), "Frame")->isData());
}

TEST_F(UserDefaultTest, UnusableEntriesReadAsTheDefault) {
    const WindowFrame fallback{1, "fallback"};
    UserDefault<WindowFrame> frame("Frame", fallback, standard());

    standard()->setObject(PlistValue(std::int64_t{5}), "Frame");  // not data
    EXPECT_EQ(frame.wrappedValue(), fallback);
    standard()->setObject(PlistValue::data("{not json"), "Frame");
    EXPECT_EQ(frame.wrappedValue(), fallback);
    standard()->setObject(PlistValue::data(R"({"width":"wide","title":"x"})"), "Frame");  // wrong member type
    EXPECT_EQ(frame.wrappedValue(), fallback);

    UserDefault<bool> flag("Flag", true, standard());
    standard()->setObject(PlistValue("no"), "Flag");
    EXPECT_TRUE(flag.wrappedValue());
    standard()->setObject(PlistValue(std::int64_t{0}), "Flag");  // an exact number converts
    EXPECT_FALSE(flag.wrappedValue());
}

TEST_F(UserDefaultTest, ValueThatCannotBeEncodedLeavesTheOldEntry) {
    UserDefault<WindowFrame> frame("Frame", {}, standard());
    frame.setWrappedValue({2, "ok"});
    frame.setWrappedValue({3, "bad \xFF utf-8"});
    EXPECT_EQ(frame.wrappedValue(), (WindowFrame{2, "ok"}));
}

TEST_F(UserDefaultTest, SimpleValuesRoundTripThroughTheFile) {
    UserDefault<double>("Zoom", 1.0, standard()).setWrappedValue(1.5);
    UserDefault<std::string>("Name", "", standard()).setWrappedValue("Ordwell");
    ASSERT_TRUE(standard()->synchronize());
    platform::UserDefaults::resetForTesting();

    EXPECT_EQ(UserDefault<double>("Zoom", 1.0, standard()).wrappedValue(), 1.5);
    EXPECT_EQ(UserDefault<float>("Zoom", 1.0f, standard()).wrappedValue(), 1.5f);
    EXPECT_EQ(UserDefault<std::string>("Name", "", standard()).wrappedValue(), "Ordwell");
}
