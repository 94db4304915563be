// ordwell-content MANIFEST-URL ROOT PREFIX CACHE
//
// Makes one content downloader (manifest elements "version", "majorVersion", "url", "width",
// "height", "data"; main file "index.html"; keys from PREFIX in the standard user defaults;
// folders in CACHE), forces one check, waits for it and prints the content in use.

#include "web/downloader/html_downloader.h"

#include "platform/notification_center.h"
#include "platform/run_loop.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string text(const std::optional<std::string>& value) { return value ? *value : "(none)"; }

std::string path(const QUrl& url) { return url.isEmpty() ? "(none)" : url.toLocalFile().toStdString(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: ordwell-content MANIFEST-URL ROOT PREFIX CACHE\n");
        return 2;
    }
    auto data = std::make_shared<HTMLDownloaderInitData>();
    data->xml_url = QUrl(QString::fromLocal8Bit(argv[1]));
    data->xml_root_tag = argv[2];
    data->configureKeysWithPrefix(argv[3]);
    data->html_folder_prefix = argv[3];
    data->cache_folder_path = argv[4];
    data->seconds_between_update = 86400;
    data->xml_content_url_tag = "url";
    data->file_name_to_load = "index.html";
    data->version->xmlTag = "version";
    data->majorVersion->xmlTag = "majorVersion";
    data->width->xmlTag = "width";
    data->height->xmlTag = "height";
    data->customData->xmlTag = "data";
    const std::string endOfUpdate = std::string("ordwell-content.endOfUpdate.") + argv[3];
    data->endOfUpdateNotificationName = endOfUpdate;

    int checksEnded = 0;
    platform::ObserverToken token =
        platform::NotificationCenter::defaultCenter().addObserver(endOfUpdate, nullptr, [&](const auto&) { ++checksEnded; });
    auto downloader = HTMLDownloader::initUsingData(data);
    if (!downloader->isSetUp()) return 1;
    // The creation's own check may already be running; the forced one counts only before that.
    if (!downloader->stateManager().hasPerformedXMLDownloadSinceInitialization())
        downloader->stateManager().forceDownloadXMLWithCompletion([] {});
    const int wanted = checksEnded + 1;
    if (!platform::RunLoop::main().runUntil([&] { return checksEnded >= wanted; }, platform::Seconds(600))) {
        std::fprintf(stderr, "ordwell-content: the check did not end in time\n");
        return 1;
    }
    const auto content = downloader->contentData();
    std::printf("check: %s\n", downloader->stateManager().hasFailedDownloadXML() ? "manifest not fetched" : "done");
    std::printf("embedded: %s\n", content->embeddedContent ? "yes" : "no");
    std::printf("version: %d\nmajor version: %d\n", content->version, content->majorVersion);
    std::printf("locale: %s\n", text(content->localizationIdentifierValue).c_str());
    std::printf("size: %gx%g\n", content->contentSize.width, content->contentSize.height);
    std::printf("custom data: %s\n", text(content->customDataValue).c_str());
    std::printf("folder: %s\npage: %s\n", path(content->contentFolderURL).c_str(), path(content->htmlURL).c_str());
    return 0;
}
