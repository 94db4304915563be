#pragma once

// Tests only: one temporary home for the test program (the application's folders are found
// once per run), the built application as the main bundle, a download host that refuses, stored
// news content without a download, and recording fakes of the delegate and the news window.

#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"
#include "testsupport/temp_home.h"
#include "VXCommonCocoaControls/links/velmora_site.h"

namespace news_testing {

namespace fs = std::filesystem;

// Set, to the first process's settings folder, in the second process of a test that needs two
// applications.
inline constexpr const char* kHelperVariable = "ORDWELL_NEWS_TEST_HELPER";

class NewsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // A second process of a test shares the first one's settings (the variable names them).
        if (const QByteArray config = qgetenv(kHelperVariable); !config.isEmpty())
            qputenv("XDG_CONFIG_HOME", config);
        else
            home_ = std::make_unique<testsupport::ScopedHome>();
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    }
    void TearDown() override {
        platform::Bundle::restoreMainForTesting();
        home_.reset();
    }
    static std::unique_ptr<testsupport::ScopedHome> home_;
};
inline std::unique_ptr<testsupport::ScopedHome> NewsEnvironment::home_;

// Each test starts with empty defaults and data folders, and a download host nothing answers.
inline void freshState() {
    platform::UserDefaults::resetForTesting();
    std::error_code ec;
    fs::remove_all(NewsEnvironment::home_->configHome(), ec);
    fs::remove_all(NewsEnvironment::home_->dataHome(), ec);
    fs::remove_all(NewsEnvironment::home_->home() / ".local/share", ec);
    platform::UserDefaults::standard()->setObject(platform::PlistValue("127.0.0.1:9"),
                                                  VelmoraSite::kDownloadServerHostKey);
}

struct StoredNews {
    int majorVersion = 1;
    std::string customData{};
    int width = 380, height = 349;
    bool old = false;  // under the ":old" keys
};

// Stores content as a downloader would have installed it under `prefix`, in a folder of its own,
// with a check just made so that nothing is fetched.
inline std::string storeNews(platform::UserDefaults& defaults, const std::string& prefix, const StoredNews& news) {
    static int serial = 0;
    const fs::path folder = NewsEnvironment::home_->home() / ("news-content-" + std::to_string(++serial));
    fs::create_directories(folder);
    std::ofstream(folder / "news.html") << "<p>news " << news.majorVersion << "</p>";
    const auto key = [&](const std::string& name) { return prefix + name + (news.old ? ":old" : ""); };
    defaults.setObject(platform::PlistValue(std::int64_t(news.majorVersion)), key("version"));
    defaults.setObject(platform::PlistValue(std::int64_t(news.majorVersion)), key("major_version"));
    defaults.setObject(platform::PlistValue(folder.string()), key("folder_path"));
    defaults.setObject(platform::PlistValue((folder / "news.html").string()), key("file_path"));
    defaults.setObject(platform::PlistValue(double(news.width)), key("window_width"));
    defaults.setObject(platform::PlistValue(double(news.height)), key("window_height"));
    defaults.setObject(platform::PlistValue(news.customData), key("custom_data"));
    defaults.setObject(platform::PlistValue(std::string("en")), key("localeIdentifier"));
    defaults.setObject(platform::PlistValue(platform::PlistDate::fromTimePoint(std::chrono::system_clock::now())),
                       prefix + "last_update_date");
    defaults.synchronize();
    return (folder / "news.html").string();
}

// A check just made for a prefix, so that a downloader with its embedded page fetches nothing.
inline void markChecked(platform::UserDefaults& defaults, const std::string& prefix) {
    defaults.setObject(platform::PlistValue(platform::PlistDate::fromTimePoint(std::chrono::system_clock::now())),
                       prefix + "last_update_date");
}

class RecordingDelegate : public AbstractNewsManagerDelegate {
public:
    bool allow = true;
    int shown = 0;
    bool canNewsBeAutoShown(AbstractNewsManager&) override { return allow; }
    void newsWereShown(AbstractNewsManager&) override { ++shown; }
};

// The news window as the manager sees it: it records the calls, and "shows" by asking and
// telling its delegate as the real one does.
class FakeNewsWindow : public NewsDialogWCProtocol {
public:
    std::vector<std::string> calls;
    std::weak_ptr<NewsDialogWCDelegate> delegate;
    std::optional<HTMLDownloaderContentData> shownContent;

    void setBehaviorType(PromoWindowBehaviorType) override {}
    void setDelegate(std::weak_ptr<NewsDialogWCDelegate> d) override { delegate = std::move(d); }
    void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler>) override {}
    void showAtPosition(QPointF, QPointF) override { show("showAtPosition"); }
    void showWithPositionAccordingToSavedState() override { show("showWithPositionAccordingToSavedState"); }
    void showWindowAutomatically() override { show("showWindowAutomatically"); }
    void showAutomatically() override {
        calls.push_back("showAutomatically");
        if (auto d = delegate.lock(); d && d->newsDialogWCCanShowAutomatically(*this)) showWindowAutomatically();
    }
    void notifyThatNowCanShowAutomatically() override { showAutomatically(); }
    void hideItself() override { calls.push_back("hideItself"); }

private:
    void show(const std::string& call) {
        calls.push_back(call);
        if (auto d = delegate.lock()) {
            shownContent = d->newsDialogWCDownloaderContentData(*this);
            d->newsDialogWCWasPresented(*this);
        }
    }
};

// Installs a fake as the shared news window while it lives.
class ScopedFakeNewsWindow {
public:
    ScopedFakeNewsWindow() {
        NewsDialogWCProtocol::setSharedControllerProvider([this]() -> NewsDialogWCProtocol* { return &window; });
    }
    ~ScopedFakeNewsWindow() { NewsDialogWCProtocol::setSharedControllerProvider({}); }
    FakeNewsWindow window;
};

}  // namespace news_testing
