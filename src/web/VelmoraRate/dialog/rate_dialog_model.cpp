/*
 * Keeps the star dialog's pointer state and builds what a rating leads to, with no widget
 * involved. The view reports each pointer entry, then reads back how many stars to light; the
 * entry count and the lit count are the only state. The static functions depend only on their
 * arguments, the bundle, the system and the user defaults, and give either a web link or a mail
 * draft.
 */
#include "web/VelmoraRate/dialog/rate_dialog_model.h"

#include "foundation/app_info.h"
#include "platform/user_defaults.h"

namespace {

std::string replacingAll(std::string text, std::string_view tag, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself holds the tag cannot
    // make the loop endless.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

void RateDialogModel::onMouseEntered(int star) {
    mouseEnterID_ += 1;
    litStars_ = star;
}

bool RateDialogModel::exitDelayPassed(float notedEnterID) {
    // Each entry raises the count, so an exit noted at 1 no longer matches once the next star has
    // made it 2, and the stars stay lit.
    if (notedEnterID != mouseEnterID_) return false;
    litStars_ = 0;
    return true;
}

std::string RateDialogModel::replaceVersionTag(std::string text, const std::string& version) {
    return replacingAll(std::move(text), "#version#", version);
}

std::string RateDialogModel::appName(const platform::Bundle& bundle) {
    return BundleExtension::appNameWithRemovedProSuffix(bundle).value_or("Spanwick");
}

std::optional<QUrl> RateDialogModel::rateTheAppLink() {
    const auto stored = platform::UserDefaults::standard()->stringForKey(kRateTheAppLinkKey);
    if (!stored || stored->empty()) return std::nullopt;
    QUrl url(QString::fromStdString(*stored));
    // Text without a scheme, or with one such as file or mailto, is turned down here.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) return std::nullopt;
    return url;
}

MailDraft RateDialogModel::concernDraft(const platform::Bundle& bundle) {
    const std::string name = appName(bundle);
    std::string body = "\n\nSent from:" + name + " v#appversion#\n#bundleidentifier#\nOS X #osversion# (#cpuinfo#)\n";
    // A value the bundle lacks becomes empty text, so its tag does not show up in the draft.
    body = replacingAll(body, "#appversion#", bundle.stringForInfoKey("CFBundleVersion").value_or(""));
    body = replacingAll(body, "#bundleidentifier#", bundle.bundleIdentifier().value_or(""));
    body = replacingAll(body, "#osversion#", MailDraftSender::operatingSystemVersionString());
    body = replacingAll(body, "#cpuinfo#", MailDraftSender::executableArchitectureDescription());
    return {MailDraftSender::supportAddress(), name + " Concern", body};
}
