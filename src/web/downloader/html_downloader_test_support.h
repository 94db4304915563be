#pragma once

// A downloader configuration as the system's owners fill one in, and a recorder of assertions.

#include "web/downloader/html_downloader_assertion.h"
#include "web/downloader/html_downloader_init_data.h"

#include "platform/user_defaults.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace downloader_testing {

// Every check passes: keys from "P:", elements of the system's manifests, no embedded page.
inline std::shared_ptr<HTMLDownloaderInitData> validData(const std::string& cache = "/tmp/cache",
                                                         const QUrl& xml = QUrl("https://example.invalid/m.xml")) {
    auto d = std::make_shared<HTMLDownloaderInitData>();
    d->configureKeysWithPrefix("P:");
    d->seconds_between_update = 86400;
    d->xml_url = xml;
    d->xml_root_tag = "Tools";
    d->xml_content_url_tag = "url";
    d->file_name_to_load = "index.html";
    d->cache_folder_path = cache;
    d->html_folder_prefix = "Prefix";
    d->version->xmlTag = "version";
    d->majorVersion->xmlTag = "majorVersion";
    d->width->xmlTag = "width";
    d->height->xmlTag = "height";
    d->customData->xmlTag = "data";
    d->localizationIdentifier->xmlTag = "locale";
    return d;
}

// A manifest with the given entries below <Tools>.
inline std::vector<std::uint8_t> manifest(const std::string& entries) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest><Tools>" + entries + "</Tools></manifest>";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Records the reports while it lives.
class AssertionRecorder {
public:
    AssertionRecorder() {
        HTMLDownloaderAssertion::setHandler([this](const std::string& file, const std::string& description) {
            std::lock_guard lock(mutex_);
            reports_.push_back(file + ": " + description);
        });
    }
    ~AssertionRecorder() { HTMLDownloaderAssertion::setHandler({}); }
    std::vector<std::string> reports() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> reports_;
};

}  // namespace downloader_testing
