#include "promotion/manager/corvane_manager.h"

#include <sys/stat.h>

#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "promotion/manager/desktop_entry.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/manager/promo_settings.h"
#include "web/downloader/html_downloader.h"

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> CorvaneManagerObjcHelper::findUrlToCorvaneApp() {
    if (auto entry = DesktopEntry::pathForId(kCorvaneBundleIdentifier)) return entry;
    if (auto entry = DesktopEntry::pathForName(kCorvaneAppName)) return entry;
    const std::string& applications = PathsGenerator::GetInstance().buildUserApplicationsDirectory();
    if (applications.empty()) return std::nullopt;
    return StringExtension::appendingPathComponent(applications, kCorvaneAppName);
}

bool CorvaneManagerObjcHelper::isCorvaneInstalled() {
    const auto path = findUrlToCorvaneApp();
    return path && exists(*path);
}

std::string CorvaneManagerObjcHelper::launchArgument() {
    return "launcher::" + platform::Bundle::main().bundleIdentifier().value_or(kDefaultOwnIdentifier);
}

bool CorvaneManagerObjcHelper::launchCorvane() {
    const auto path = findUrlToCorvaneApp();
    if (!path) return false;
    const auto entry = DesktopEntry::read(*path);
    auto arguments = entry ? entry->arguments() : std::nullopt;
    if (!arguments) return false;
    arguments->push_back(launchArgument());
    return VXWorkspace::launcher()->spawnDetached(*arguments);
}

std::shared_ptr<HTMLDownloader> ExtraToolsDownloaderFactory::createExtraToolsEndOfInitNotificationName(
    const std::string& endOfInitNotificationName, const std::string& htmlChangedNotificationName,
    const std::string& embedded_file_name) {
    auto data = std::make_shared<HTMLDownloaderInitData>();
    data->endOfInitNotificationName = endOfInitNotificationName;
    data->htmlChangedNotificationName = htmlChangedNotificationName;
    data->embedded_file_name = embedded_file_name;
    PromoUserDefaults::initExtraToolsDownloaderData(*data);
    data->usePromotionManifestElements();
    data->width->setEmbeddedIntValue(1032);
    data->height->setEmbeddedIntValue(712);
    data->seconds_between_update = 86400;
    data->xml_url = PromoSettings::getExtraToolsXMLWebURL().value_or(QUrl());
    data->xml_root_tag = "extra_tools";
    data->file_name_to_load = "extraTools.html";
    data->cache_folder_path = PromoManager::promoCacheFolderPath();
    data->html_folder_prefix = "ExtraTools_v";
    return HTMLDownloader::initUsingData(std::move(data));
}

CorvaneManager& CorvaneManager::shared() {
    static auto* manager = new CorvaneManager;  // kept to the end of the run
    return *manager;
}

CorvaneManager::CorvaneManager() : privateIsCorvaneInstalled_(CorvaneManagerObjcHelper::isCorvaneInstalled()) {}

const std::shared_ptr<HTMLDownloader>& CorvaneManager::downloader() {
    if (!downloader_) {
        // Its manifest's address comes from the promotion settings the manager loads.
        PromoManager::getInstance();
        downloader_ = ExtraToolsDownloaderFactory::createExtraToolsEndOfInitNotificationName(
            corvaneAdvertisementHtmlChangedNotificationName, corvaneAdvertisementHtmlChangedNotificationName,
            privateIsCorvaneInstalled_ ? kEmbeddedPageWithCorvane : kEmbeddedPageWithoutCorvane);
    }
    return downloader_;
}

void CorvaneManager::updateInstalledState() { privateIsCorvaneInstalled_ = CorvaneManagerObjcHelper::isCorvaneInstalled(); }
