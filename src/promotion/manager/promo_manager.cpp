#include "promotion/manager/promo_manager.h"

#include <sys/utsname.h>

#include <iostream>

#include "foundation/app_info.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"

namespace {

PromoManager::SubIdSource& subIdSource() {
    static PromoManager::SubIdSource source;
    return source;
}

std::optional<std::string> nonEmpty(const std::function<std::optional<std::string>()>& read) {
    if (!read) return std::nullopt;
    auto value = read();
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string infoText(const char* key) { return platform::Bundle::main().stringForInfoKey(key).value_or(""); }

// The full-width ampersand: a plain one would cut a mailto query short in some mail programs.
std::string withWideAmpersands(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            result += "\xEF\xBC\x86";
        else
            result += c;
    }
    return result;
}

}  // namespace

void PromoManager::setSubIdSource(SubIdSource source) { subIdSource() = std::move(source); }

PromoManager& PromoManager::getInstance() {
    static auto* manager = new PromoManager;  // kept to the end of the run
    return *manager;
}

std::string PromoManager::getAppName() {
    return MainBundleExtensionObj::appNameWithRemovedProSuffix().value_or("Spanwick");
}

std::string PromoManager::getAppNameWithMarks() { return getAppName() + " Pro"; }

std::optional<std::string> PromoManager::bundleIdentifier() { return platform::Bundle::main().bundleIdentifier(); }

std::string PromoManager::getAppReleaseVersion() { return infoText("CFBundleShortVersionString"); }

std::string PromoManager::getAppBuildVersion() { return infoText("CFBundleVersion"); }

std::string PromoManager::getAppBuildVersionDisplayable() { return infoText("VX_USER_DISPLAYABLE_BUILD_NUMBER"); }

std::optional<std::string> PromoManager::subIdForUserDisplay() { return nonEmpty(subIdSource().forUserDisplay); }

std::optional<std::string> PromoManager::subIdForNewsUsage() { return nonEmpty(subIdSource().forNewsUsage); }

std::string PromoManager::getAppBuildVersionWithSubId() {
    const std::string build = getAppBuildVersionDisplayable();
    const auto subId = subIdForUserDisplay();
    return subId ? build + "." + *subId : build;
}

std::string PromoManager::getAppReleaseVersionWithBuildNumber() {
    const std::string release = getAppReleaseVersion();
    const std::string build = getAppBuildVersionWithSubId();
    if (release.empty() || build.empty() || release == build) return release;
    return release + " (" + build + ")";
}

std::string PromoManager::getAppReleaseVersionWithBuildNumberWithMarks() {
    const std::string release = getAppReleaseVersion();
    const std::string build = getAppBuildVersionWithSubId();
    const std::string version = release.empty() || build.empty() ? release : release + " (" + build + ")";
    return version + " Pro";
}

std::string PromoManager::architectureNameOfMachine(const std::string& machine) {
    if (machine == "aarch64") return "arm64";
    for (const char* known : {"i386", "ppc", "x86_64", "arm64", "ppc64"})
        if (machine == known) return machine;
    return "unknown";
}

std::string PromoManager::machineArchitectureDescription() {
    struct utsname name {};
    if (::uname(&name) != 0) return "unknown";
    return architectureNameOfMachine(name.machine);
}

std::string PromoManager::emailInformationBlock() {
    return getAppName() + " " + getAppReleaseVersionWithBuildNumberWithMarks() + "\n" +
           bundleIdentifier().value_or("") + "\n" + "OS X " + MailDraftSender::operatingSystemVersionString() + " (" +
           machineArchitectureDescription() + ")\n";
}

MailDraft PromoManager::emailDraftOfType(const std::optional<std::string>& type,
                                         const std::optional<std::string>& body) {
    std::string subject = getAppNameWithMarks();
    if (type) subject += " " + *type;
    const std::string text = body.value_or("") + "\n\n" + "Sent from:\n" + emailInformationBlock();
    return {MailDraftSender::supportAddress(), withWideAmpersands(subject), withWideAmpersands(text)};
}

void PromoManager::createEmailOfType(const std::optional<std::string>& type, const std::optional<std::string>& body) {
    const MailDraft draft = emailDraftOfType(type, body);
    if (!MailDraftSender::open(draft, VXWorkspace::launcher().get()))
        std::cerr << "ordwell: no mail program could open the support e-mail to " << draft.recipient << "\n";
}
