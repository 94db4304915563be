#pragma once

// Per-user settings, one XML property list per domain:
//   $XDG_CONFIG_HOME/<main bundle identifier>/<main bundle identifier>.plist   (XDG_CONFIG_HOME defaults to $HOME/.config)
// and the suites the maker's programs share under $XDG_CONFIG_HOME/com.velmora.Common/ (suite()).
// (applicationDomain(id), another application's own domain: $XDG_CONFIG_HOME/<id>/<id>.plist.)
// The folder is made with mode 0700, the file with 0600; writes are atomic (temporary file in the
// same folder, fsync, rename) and serialized between processes by an flock on "<domain>.plist.lock".
//
// Reads answer, in order: the value this instance holds (read from the file when the instance was
// made, changed by set/remove, refreshed by synchronize), then the registration defaults.
// Changes stay in memory until synchronize() (or synchronizeAll()) writes them.
//
// Merge rule of synchronize(): it re-reads the file; keys this instance set or removed since its
// last successful synchronize win (their value is written, a removal deletes the key); every other
// key takes the file's value, so changes another process saved meanwhile are picked up. When the
// write fails, synchronize() answers false and nothing in memory changes: the pending keys stay
// pending and are written at the next successful synchronize.
//
// The folder is used only while it is ours and neither group nor others may write to it: in
// another one the file is not read, and synchronize() answers false with a line on stderr.
//
// A file that is not a property list with a dictionary at its root is moved aside as
// "<domain>.plist.corrupt-<YYYYMMDD-HHMMSS>" (kept, never deleted), the domain starts empty and one
// line goes to stderr.
//
// Thread-safe: every operation may be called from any thread. Observers run on the thread that
// made the change, outside the instance's lock, so they may use the defaults again.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plist_value.h"

namespace platform {

class UserDefaults {
    struct Private {};

public:
    // The domain of standard() when the process has no bundle (test executables).
    static constexpr const char* kFallbackDomain = "com.velmora.ordwell";

    // Called with the key and its new effective value (nullopt when it is gone, the registration
    // default when one is registered).
    using Observer = std::function<void(const std::string& key, const std::optional<PlistValue>& value)>;

    // Keeps an observer registered; destroying (or reset()) removes it. Move-only. A token may
    // outlive its defaults. A call already under way on another thread may still finish after
    // removal; no call starts after it.
    class ObserverToken {
    public:
        ObserverToken() = default;
        ObserverToken(ObserverToken&& other) noexcept;
        ObserverToken& operator=(ObserverToken&& other) noexcept;
        ObserverToken(const ObserverToken&) = delete;
        ObserverToken& operator=(const ObserverToken&) = delete;
        ~ObserverToken();
        void reset();
        explicit operator bool() const { return entry_ != nullptr; }

    private:
        friend class UserDefaults;
        struct Entry;
        std::shared_ptr<Entry> entry_;
    };

    // The shared instance of the main bundle's identifier (kFallbackDomain without a bundle).
    static std::shared_ptr<UserDefaults> standard();
    // The folder of the suites, which the maker's programs of the same user share.
    static constexpr const char* kSharedSuitesFolder = "com.velmora.Common";
    // The shared instance of a named domain, such as "com.velmora.Common"; one per domain within
    // the process. An empty name, or the standard domain's name, answers standard(). The suites
    // are the maker's programs' in common: "com.velmora.Common" is
    // $XDG_CONFIG_HOME/com.velmora.Common/com.velmora.Common.plist, any other suite (a group's)
    // $XDG_CONFIG_HOME/com.velmora.Common/<name>/<name>.plist. While that file is absent, the
    // suite starts from the file it had inside this program's folder
    // ($XDG_CONFIG_HOME/<standard domain>/<name>.plist), if any, and the next synchronize
    // writes those values to the shared place; the old file is left alone. Characters that would
    // leave the folder ("/", a leading ".") become "_" in the names.
    static std::shared_ptr<UserDefaults> suite(const std::string& name);
    // The standard domain of another application (its preferences, as that application's own
    // standard() keeps them: $XDG_CONFIG_HOME/<id>/<id>.plist); one shared instance per
    // application. The process's own identifier answers standard().
    static std::shared_ptr<UserDefaults> applicationDomain(const std::string& bundleIdentifier);
    // The standard domain's name: the main bundle's identifier, else kFallbackDomain.
    static std::string standardDomain();
    // Synchronizes every shared instance (for the application's quit); true when all succeeded.
    static bool synchronizeAll();
    // Forgets the shared instances without writing them, so that the next standard()/suite()
    // reads the files under the current XDG_CONFIG_HOME afresh. Holders of old instances keep
    // working with them.
    static void resetForTesting();

    // Use standard() / suite(); public only for make_shared.
    // folderName: the folder below $XDG_CONFIG_HOME, its components already made safe;
    // legacyFile: where the domain's values lay before, read while the file is absent.
    UserDefaults(Private, std::string domain, bool isStandard, const std::string& folderName,
                 const std::string& legacyFile = {});
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& domain() const { return domain_; }
    // Whether this is the standard domain's shared instance.
    bool isStandard() const { return isStandard_; }
    // The file this instance reads and writes (fixed when the instance was made).
    const std::string& filePath() const { return filePath_; }

    // Registration values answer reads of keys that hold no value; they are never written.
    // Later registrations of a key replace earlier ones.
    void registerDefaults(const PlistValue::Dictionary& values);

    std::optional<PlistValue> objectForKey(std::string_view key) const;
    // Numbers convert among themselves: a boolean reads as 0/1, an integer as true when not 0,
    // a real is truncated toward zero (saturated) for integerForKey. Any other type, or no value,
    // reads as false / 0 / 0.0.
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    // No value, or a value of another type: nullopt.
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<PlistValue::Data> dataForKey(std::string_view key) const;
    std::optional<PlistValue::Array> arrayForKey(std::string_view key) const;
    std::optional<PlistValue::Dictionary> dictionaryForKey(std::string_view key) const;
    // An array of strings only.
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;

    // nullopt removes the key, as removeObjectForKey() does. A value or key that could not be
    // written as it is (PlistValue::checkWritable: a NUL in a string or key, a date out of range,
    // nesting too deep) is refused with that error and a line on stderr; the old entry stays.
    std::optional<PlistError> setObject(const std::optional<PlistValue>& value, const std::string& key);
    void setBool(bool value, const std::string& key) { setObject(PlistValue(value), key); }
    void setInteger(std::int64_t value, const std::string& key) { setObject(PlistValue(value), key); }
    void setDouble(double value, const std::string& key) { setObject(PlistValue(value), key); }
    void removeObjectForKey(const std::string& key);

    // The values this instance holds (without registration defaults).
    PlistValue::Dictionary persistentDomain() const;
    // Held values over registration defaults.
    PlistValue::Dictionary dictionaryRepresentation() const;

    // Writes pending changes and picks up other processes' changes (merge rule above).
    // True when the file now holds this instance's values (also when nothing was pending).
    bool synchronize();

    // Observes one key. Observers are called after set/remove through this instance, and after a
    // synchronize() that brought in another value for the key from the file.
    ObserverToken addObserver(const std::string& key, Observer observer);

    // Read-or-create that holds across processes: with the file's lock held, re-reads the file
    // and answers the value under key when `accepts` takes it; otherwise stores make() there,
    // writes the file and answers the new value. So two processes (or threads) asking at once
    // end with one value. A change of the key still pending in this instance counts as stored
    // (and is written); registration defaults do not. When the file cannot be written the new
    // value stays pending, as setObject() leaves it. make() runs with the file locked.
    PlistValue sharedValueForKey(const std::string& key, const std::function<bool(const PlistValue&)>& accepts,
                                 const std::function<PlistValue()>& make);

private:
    struct ObserverList;
    using Changes = std::vector<std::pair<std::string, std::optional<PlistValue>>>;
    void notify(const Changes& changes) const;
    void change(const std::string& key, const std::optional<PlistValue>& value);
    std::optional<PlistValue> effectiveLocked(std::string_view key) const;

    const std::string domain_;
    const bool isStandard_;
    std::string folder_;
    std::string filePath_;

    mutable std::mutex mutex_;
    PlistValue::Dictionary values_;
    PlistValue::Dictionary registered_;
    // Keys changed since the last successful synchronize, with the sequence number of their last change.
    std::map<std::string, std::uint64_t, std::less<>> pending_;
    std::uint64_t changeSeq_ = 0;
    std::mutex syncMutex_;                        // one synchronize at a time per instance
    std::shared_ptr<ObserverList> observers_;
};

}  // namespace platform
