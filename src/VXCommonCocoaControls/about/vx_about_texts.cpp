/*
 * Computes the about window's texts from values passed in; the exception is
 * copyAboutVersionDetails(), which reads a bundle and writes to the clipboard.
 * aboutCopyrightText() runs firstCopyrightYear() on both the localized line and the application's
 * entry, and replaces digits when the two years differ.
 */
#include "VXCommonCocoaControls/about/vx_about_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <charconv>

namespace {

// Compiled once and shared. The word boundaries reject digits inside a longer run: neither
// "120265" nor "x2024" holds a year.
const QRegularExpression& yearPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\b(19|20|21)\\d{2}\\b"));
    return pattern;
}

std::string entryText(const platform::PlistValue::Dictionary& info, const char* key) {
    const auto found = info.find(key);
    if (found == info.end()) return "—";
    // asString() gives no value for an entry of another type, so a build number stored as an
    // integer also reads as the dash.
    return found->second.asString().value_or("—");
}

// The search goes on after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string aboutAppName(const std::optional<std::string>& defaultAppName, const std::optional<std::string>& bundleName) {
    if (defaultAppName) return *defaultAppName;
    if (bundleName) return *bundleName;
    return "App Name";
}

std::optional<int> firstCopyrightYear(const std::string& text) {
    const QRegularExpressionMatch match = yearPattern().match(QString::fromStdString(text));
    if (!match.hasMatch() || match.capturedLength() == 0) return std::nullopt;
    const std::string digits = match.captured().toStdString();
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return year;
}

std::string aboutCopyrightText(const std::string& localized, const std::optional<platform::PlistValue>& humanReadableCopyright) {
    const auto year = firstCopyrightYear(localized);
    if (!year || !humanReadableCopyright) return localized;
    const auto appCopyright = humanReadableCopyright->asString();
    if (!appCopyright) return localized;
    const auto appYear = firstCopyrightYear(*appCopyright);
    // With 2019 in the line and 2026 in the entry, both years in "© 2019 … Since 2019" become 2026
    // below.
    if (!appYear || *appYear == *year) return localized;
    std::string text = localized;
    replaceAll(text, std::to_string(*year), std::to_string(*appYear));
    return text;
}

std::string aboutVersionDetails(const platform::PlistValue::Dictionary& info) {
    return "Version: " + entryText(info, "CFBundleShortVersionString") + "\nBuild: " + entryText(info, "CFBundleVersion") +
           "\nDisplay build: " + entryText(info, "VX_USER_DISPLAYABLE_BUILD_NUMBER") +
           "\nBranch: " + entryText(info, "VXBranchName") + "\nCommit: " + entryText(info, "VXCommitIdentifier");
}

void copyAboutVersionDetails(const platform::Bundle& bundle) {
    // The clipboard belongs to QGuiApplication, which must exist by now.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(aboutVersionDetails(bundle.infoDictionary())));
}
