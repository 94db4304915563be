/*
 * Answers whether a bundle identifier is in a fixed table of system applications, and reads that
 * identifier from a bundle's Info.plist. Table and query are lower-cased by the same function, so
 * case doesn't matter. An unreadable identifier becomes nullopt, which the lookup answers with
 * true, so such a bundle is treated like a listed one.
 */
#include "search/background/bundle_exclude_list.h"

#include <algorithm>
#include <string_view>

#include "platform/plist_value.h"

namespace {

constexpr std::string_view kSystemBundleIds[] = {
    "com.apple.Photos", "com.apple.QuickTimePlayerX", "com.apple.Terminal", "com.apple.AddressBook",
    "com.apple.Notes", "com.apple.BluetoothFileExchange", "com.apple.mail", "com.apple.VoiceOverUtility",
    "com.apple.Console", "com.apple.iTunes", "com.apple.appstore", "com.apple.reminders", "com.apple.Safari",
    "com.apple.exposelauncher", "com.apple.audio.AudioMIDISetup", "com.apple.bootcampassistant",
    "com.apple.keychainaccess", "com.apple.FaceTime", "com.apple.iChat", "com.apple.gamecenter",
    "com.apple.PhotoBooth", "com.apple.SystemProfiler", "com.apple.ActivityMonitor", "com.apple.DVDPlayer",
    "com.apple.Maps", "com.apple.Stickies", "com.apple.MigrateAssistant", "com.apple.grapher", "com.apple.Grab",
    "com.apple.Preview", "com.apple.airport.airportutility", "com.apple.dashboardlauncher",
    "com.apple.Dictionary", "com.apple.systempreferences", "com.apple.Automator", "com.apple.FontBook",
    "com.apple.backup.launcher", "com.apple.DiskUtility", "com.apple.Chess", "com.apple.ColorSyncUtility",
    "com.apple.TextEdit", "com.apple.launchpad.launcher", "com.apple.Image_Capture", "com.apple.calculator",
    "com.apple.iCal", "com.apple.iBooksX", "com.apple.X11redirect", "com.apple.DigitalColorMeter",
    "com.apple.ScriptEditor2",
};
// The number must change together with the table; it catches a lost entry, but not a misspelt one.
static_assert(std::size(kSystemBundleIds) == 49);

// Identifiers are ASCII; other bytes stay as they are.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace

BundleExcludeList& BundleExcludeList::GetInstance() {
    // Built on the first call, which C++ makes thread-safe, and then shared by all callers.
    static BundleExcludeList list;
    return list;
}

BundleExcludeList::BundleExcludeList() {
    for (std::string_view id : kSystemBundleIds) m_pExcludeList[lowerAscii(std::string(id))] = true;
}

bool BundleExcludeList::isSystemBundleID(const std::optional<std::string>& bundleId) const {
    if (!bundleId) return true;
    // count() leaves the map unchanged, whereas operator[] would insert unknown identifiers and
    // can't be used in a const method.
    return m_pExcludeList.count(lowerAscii(*bundleId)) != 0;
}

std::optional<std::string> BundleExcludeList::bundleIdentifierAtPath(const std::string& bundlePath) {
    std::string path = bundlePath;
    // "/A/Big.app" and "/A/Big.app/" both lead to "/A/Big.app/Contents/Info.plist".
    if (path.empty() || path.back() != '/') path.push_back('/');
    const platform::PlistReadResult info = platform::PlistValue::readFile(path + "Contents/Info.plist");
    // A missing file and a malformed one end alike, without an identifier.
    if (!info.ok()) return std::nullopt;
    const platform::PlistValue* id = info.value->find("CFBundleIdentifier");
    return id ? id->asString() : std::nullopt;
}
