/*
 * Writes the settings file that makes the application treat consent as already given. The call
 * without arguments finds the configuration folder from the environment and hands it to the other,
 * which creates the file and refuses to replace one.
 */
#include "testsupport/stored_consent.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {
constexpr const char* kDomain = "com.velmora.ordwell";
}  // namespace

std::filesystem::path storeConsent() {
    // An empty variable counts as unset, here and for HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return storeConsent(config);
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("storeConsent: neither XDG_CONFIG_HOME nor HOME is set");
    return storeConsent(std::filesystem::path(home) / ".config");
}

std::filesystem::path storeConsent(const std::filesystem::path& configHome) {
    namespace fs = std::filesystem;
    const fs::path folder = configHome / kDomain;
    const fs::path file = folder / (std::string(kDomain) + ".plist");
    if (fs::exists(file)) throw std::runtime_error("storeConsent: " + file.string() + " exists already");
    fs::create_directories(folder);
    // The defaults read a folder only while nobody else may write to it.
    fs::permissions(folder, fs::perms::owner_all);
    {
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n"
               "\t<key>PrivacyPolicyWindow_UserAcceptedPrivacyPolicy</key>\n\t<true/>\n"
               "\t<key>VelmoraDownloadServerHost</key>\n\t<string>127.0.0.1:9</string>\n"
               "</dict>\n</plist>\n";
        // Flushed by hand because the destructor would hide a failed write. A file that could not
        // be opened ends here too, as the stream has already failed.
        if (!out.flush()) throw std::runtime_error("storeConsent: cannot write " + file.string());
    }
    // Set after the block above has closed the file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return file;
}

}  // namespace testsupport
