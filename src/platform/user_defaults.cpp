/*
 * Keeps key/value settings in memory per domain and merges them with one property list file per
 * domain, which several processes may share. Getters read values_ (saved settings) first and fall
 * back to registered_ (defaults that are not written out). Setters change values_ and note the key
 * in pending_ under a rising sequence number; synchronize() later re-reads the file under a lock,
 * lays the pending keys over it and writes the result. Factory functions hand out one shared
 * instance per file from a registry. Where locks nest, syncMutex_ is taken before mutex_, and
 * observers are called after mutex_ is released.
 */
#include "platform/user_defaults.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/bundle.h"

namespace platform {

namespace {

// A name used as one path component: no "/", no leading "." (so no "." or ".." either).
std::string safeComponent(std::string name) {
    // Both characters would change the path: "/" starts a new component, and NUL ends the string
    // once it is passed on as a C string. "a/b" becomes "a_b".
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    // The empty name becomes "_" and ".." becomes "_..", so the result is never empty and never
    // climbs to the parent folder.
    if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
    return name;
}

// The base folder for settings. A relative XDG_CONFIG_HOME is ignored, since it would make the
// location depend on the working directory. After that come HOME, the password database and
// finally /tmp, each with "/.config" added.
std::string configHome() {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = getenv("HOME");
    std::string h = home && home[0] ? home : "";
    if (h.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    if (h.empty()) h = "/tmp";
    return h + "/.config";
}

// Why the settings folder may not be used (another user owns it, or others may write into it
// and so swap the file), or nullopt when it is ours alone or does not exist yet.
std::optional<std::string> untrustedFolder(const std::string& folder) {
    // A path that is absent or no directory passes here; makeFolders and the file calls deal with
    // those cases.
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;  // made, or failing, later
    if (isPrivateFolder(folder)) return std::nullopt;
    return "the folder " + folder + " is not ours alone (another user owns it, or others may write to it)";
}

// Makes the folder and its missing parents with mode 0700.
bool makeFolders(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Parents are made first, by recursion. With only /a present, "/a/b/c" recurses to "/a/b",
    // then to "/a", which exists, and then makes b and c on the way back. The slash > 0 test ends
    // the recursion below the root.
    auto slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    // Another process may have made the folder between the stat and the mkdir. That counts as
    // success, provided the thing now there is a directory.
    return errno == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An exclusive flock on "<file>.lock", so that the read-merge-write of two processes does not
// interleave. Without a lock file (unwritable folder) reads go on unlocked.
class FileLock {
public:
    // The lock sits on a file of its own because readDomainFile may rename the data file, and a
    // lock on that would move away with it. O_CLOEXEC keeps the descriptor out of programs started
    // by exec, which could otherwise hold the lock on; O_NOFOLLOW refuses a symbolic link as the
    // lock file.
    explicit FileLock(const std::string& file) {
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            // flock blocks until the other holder lets go; a signal can interrupt the wait, so it
            // is started again.
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time, and so release the lock early.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// Missing and Corrupt both mean "start empty, writing is allowed". Unreadable means the file may
// still hold good settings, so callers must not write over it.
enum class DiskState { Missing, Loaded, Corrupt, Unreadable };

struct DiskRead {
    DiskState state = DiskState::Missing;
    PlistValue::Dictionary values;
};

// Local time as text for file names. The format gives 15 characters, which fit in the buffer with
// the terminator.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Reads the domain file. A file that is not a property list with a dictionary root is moved aside
// (never deleted) with one line on stderr. Call with the file's lock held where one can be had.
DiskRead readDomainFile(const std::string& path) {
    auto result = PlistValue::readFile(path);
    if (result.ok()) {
        // A well-formed file whose root is, say, an array is turned into a Malformed error, so it
        // takes the same path as a file that does not parse.
        if (auto dict = result.value->getIf<PlistValue::Dictionary>()) return {DiskState::Loaded, std::move(*dict)};
        result.error = {PlistError::Code::Malformed, path + ": the root is not a dictionary"};
    }
    switch (result.error.code) {
    case PlistError::Code::NotFound: return {DiskState::Missing, {}};
    case PlistError::Code::Malformed:
    case PlistError::Code::TooLarge: {
        std::string aside = path + ".corrupt-" + timestamp();
        std::string candidate = aside;
        // Two corrupt files within one second would get the same name, so a taken name gets "-1",
        // then "-2" and so on, up to "-999".
        for (int n = 1; access(candidate.c_str(), F_OK) == 0 && n < 1000; ++n)
            candidate = aside + "-" + std::to_string(n);
        if (::rename(path.c_str(), candidate.c_str()) == 0) {
            std::fprintf(stderr, "UserDefaults: %s; kept it as %s and started the domain empty\n",
                         result.error.message.c_str(), candidate.c_str());
        } else {
            std::fprintf(stderr, "UserDefaults: %s; could not move it aside (%s), starting the domain empty\n",
                         result.error.message.c_str(), std::strerror(errno));
        }
        return {DiskState::Corrupt, {}};
    }
    // The file stays where it is: a read failure such as missing permission says nothing about its
    // contents.
    default:
        std::fprintf(stderr, "UserDefaults: cannot read %s\n", result.error.message.c_str());
        return {DiskState::Unreadable, {}};
    }
}

// A static inside a function is built on first use, and thread-safely, so code that runs during
// static initialization can already call this.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::shared_ptr<UserDefaults>>& registry() {
    static std::map<std::string, std::shared_ptr<UserDefaults>> r;
    return r;
}

// Returns a copy, so callers can go on using the result after they release mutex_.
std::optional<PlistValue> lookup(const PlistValue::Dictionary& d, std::string_view key) {
    auto it = d.find(key);
    if (it == d.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Observers

struct UserDefaults::ObserverToken::Entry {
    std::string key;
    Observer fn;
    // Lets notify() skip an entry that was removed after notify() had copied its target list.
    std::atomic<bool> active {true};
    // Weak, so a token may outlive its UserDefaults; reset() then finds the list gone and just
    // drops the entry.
    std::weak_ptr<UserDefaults::ObserverList> list;
};

struct UserDefaults::ObserverList {
    std::mutex mutex;
    std::multimap<std::string, std::shared_ptr<ObserverToken::Entry>, std::less<>> entries;
};

UserDefaults::ObserverToken::ObserverToken(ObserverToken&& other) noexcept : entry_(std::move(other.entry_)) {}

UserDefaults::ObserverToken& UserDefaults::ObserverToken::operator=(ObserverToken&& other) noexcept {
    // Without this check, self-assignment would unregister the observer it is meant to keep.
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

UserDefaults::ObserverToken::~ObserverToken() { reset(); }

// Unregisters the observer; a second call does nothing, nor does a call on a moved-from token. It
// does not wait for an observer call already running in another thread.
void UserDefaults::ObserverToken::reset() {
    if (!entry_) return;
    // Cleared before the list lock is taken, so that a notify() already past its copying step sees
    // it as early as possible.
    entry_->active = false;
    if (auto list = entry_->list.lock()) {
        std::lock_guard lock(list->mutex);
        auto [first, last] = list->entries.equal_range(entry_->key);
        for (auto it = first; it != last; ++it) {
            // Several observers may share a key, so the entry is found by identity. The loop must
            // stop after the erase, which invalidates the iterator.
            if (it->second == entry_) {
                list->entries.erase(it);
                break;
            }
        }
    }
    entry_.reset();
}

// The registration lasts as long as the returned token: a caller that discards it unregisters the
// observer at once.
UserDefaults::ObserverToken UserDefaults::addObserver(const std::string& key, Observer observer) {
    ObserverToken token;
    token.entry_ = std::make_shared<ObserverToken::Entry>();
    token.entry_->key = key;
    token.entry_->fn = std::move(observer);
    token.entry_->list = observers_;
    std::lock_guard lock(observers_->mutex);
    observers_->entries.emplace(key, token.entry_);
    return token;
}

// Call without mutex_ held, since observers may read or set values on this object.
void UserDefaults::notify(const Changes& changes) const {
    for (const auto& [key, value] : changes) {
        // The targets are copied so that the list lock is free during the calls; observers can
        // then add or remove observers, including themselves. The shared pointers keep each entry
        // alive until the loop is done.
        std::vector<std::shared_ptr<ObserverToken::Entry>> targets;
        {
            std::lock_guard lock(observers_->mutex);
            auto [first, last] = observers_->entries.equal_range(key);
            for (auto it = first; it != last; ++it) targets.push_back(it->second);
        }
        for (const auto& entry : targets)
            if (entry->active && entry->fn) entry->fn(key, value);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared instances

std::string UserDefaults::standardDomain() {
    return Bundle::main().bundleIdentifier().value_or(kFallbackDomain);
}

namespace {

// One shared instance per file. Instances are made under the registry lock.
std::shared_ptr<UserDefaults> shared(const std::string& folderName, const std::string& domain, bool isStandard,
                                     const std::function<std::shared_ptr<UserDefaults>()>& make) {
    // Held while make() runs, so two threads asking for the same new domain get one instance. For
    // the same reason make() must not come back to the registry.
    std::lock_guard lock(registryMutex());
    // The key has the same form as the file path built in the constructor, so names that map to
    // one file, like "a/b" and "a_b" in one folder, also share one instance.
    auto& slot = registry()[folderName + "/" + safeComponent(domain)];
    if (!slot) slot = make();
    return slot;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    std::string domain = standardDomain();
    const std::string folder = safeComponent(domain);
    return shared(folder, domain, true,
                  [&] { return std::make_shared<UserDefaults>(Private {}, domain, true, folder); });
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name) {
    std::string main = standardDomain();
    // The program's own domain must not get a second instance under the shared suites folder, so
    // that name leads to standard().
    if (name.empty() || name == main) return standard();
    const std::string common = kSharedSuitesFolder;
    // With C for the common folder name, suite "x" is stored as C/x/x.plist, and the suite named C
    // itself as C/C.plist.
    const std::string folder =
        name == common ? common : common + "/" + safeComponent(name);
    // Where the suites lay before they were shared: inside this program's own folder.
    const std::string legacy = configHome() + "/" + safeComponent(main) + "/" + safeComponent(name) + ".plist";
    return shared(folder, name, false,
                  [&] { return std::make_shared<UserDefaults>(Private {}, name, false, folder, legacy); });
}

std::shared_ptr<UserDefaults> UserDefaults::applicationDomain(const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty() || bundleIdentifier == standardDomain()) return standard();
    const std::string folder = safeComponent(bundleIdentifier);
    return shared(folder, bundleIdentifier, false, [&] {
        return std::make_shared<UserDefaults>(Private {}, bundleIdentifier, false, folder);
    });
}

bool UserDefaults::synchronizeAll() {
    // The instances are copied out first, so the registry lock is not held during file work and
    // observer calls.
    std::vector<std::shared_ptr<UserDefaults>> all;
    {
        std::lock_guard lock(registryMutex());
        for (const auto& [domain, instance] : registry()) all.push_back(instance);
    }
    bool ok = true;
    // synchronize() stands left of the && so that it still runs for the remaining instances after
    // one has failed.
    for (const auto& instance : all) ok = instance->synchronize() && ok;
    return ok;
}

// Empties the registry, so the next request builds a new instance from disk. Pointers that callers
// still hold keep working on the old instance.
void UserDefaults::resetForTesting() {
    std::map<std::string, std::shared_ptr<UserDefaults>> dropped;
    {
        std::lock_guard lock(registryMutex());
        dropped.swap(registry());
    }
    // Destroyed here, outside the registry lock.
}

// Loads the domain once. When the file is missing, refused or unreadable, the object starts with
// no saved values.
UserDefaults::UserDefaults(Private, std::string domain, bool isStandard, const std::string& folderName,
                           const std::string& legacyFile)
    : domain_(std::move(domain)), isStandard_(isStandard), observers_(std::make_shared<ObserverList>()) {
    folder_ = configHome() + "/" + folderName;
    filePath_ = folder_ + "/" + safeComponent(domain_) + ".plist";
    struct stat st {};
    if (stat(filePath_.c_str(), &st) != 0) {
        // Nothing saved here yet (and no lock file made): what the old place holds comes along
        // and is written here at the next synchronize; the old file stays as it was.
        if (legacyFile.empty() || stat(legacyFile.c_str(), &st) != 0) return;
        const std::string legacyFolder = legacyFile.substr(0, legacyFile.rfind('/'));
        if (auto why = untrustedFolder(legacyFolder)) {
            std::fprintf(stderr, "UserDefaults: not reading %s: %s\n", legacyFile.c_str(), why->c_str());
            return;
        }
        FileLock lock(legacyFile);
        values_ = readDomainFile(legacyFile).values;
        // Marking each key as pending makes the next synchronize() treat the old values as fresh
        // changes and write them to the new file.
        for (const auto& [key, value] : values_) pending_.insert_or_assign(key, ++changeSeq_);
        return;
    }
    // Checked before FileLock, which would create its lock file in that folder.
    if (auto why = untrustedFolder(folder_)) {
        std::fprintf(stderr, "UserDefaults: not reading %s: %s\n", filePath_.c_str(), why->c_str());
        return;
    }
    FileLock lock(filePath_);
    values_ = readDomainFile(filePath_).values;
}

// Writes nothing: changes not yet synchronized are lost with the last pointer to the object.
UserDefaults::~UserDefaults() = default;

// ---------------------------------------------------------------------------------------------
// Values

void UserDefaults::registerDefaults(const PlistValue::Dictionary& values) {
    std::lock_guard lock(mutex_);
    // A later registration of a key replaces the earlier one. Nothing is marked pending and no
    // observer is told.
    for (const auto& [key, value] : values) registered_.insert_or_assign(key, value);
}

// The caller must hold mutex_. A saved value hides the registered one.
std::optional<PlistValue> UserDefaults::effectiveLocked(std::string_view key) const {
    if (auto v = lookup(values_, key)) return v;
    return lookup(registered_, key);
}

std::optional<PlistValue> UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return effectiveLocked(key);
}

bool UserDefaults::boolForKey(std::string_view key) const {
    auto v = objectForKey(key);
    if (!v) return false;
    if (auto b = v->getIf<bool>()) return *b;
    if (auto i = v->getIf<std::int64_t>()) return *i != 0;
    if (auto d = v->getIf<double>()) return *d != 0.0;
    return false;
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    auto v = objectForKey(key);
    if (!v) return 0;
    if (auto i = v->getIf<std::int64_t>()) return *i;
    if (auto b = v->getIf<bool>()) return *b ? 1 : 0;
    if (auto d = v->getIf<double>()) {
        // Casting NaN or an out-of-range double to an integer is undefined behaviour, so those
        // cases are settled before the cast: 1e19 gives the largest int64, -1e19 the smallest.
        // In-range values lose their fraction, so -2.9 gives -2.
        if (std::isnan(*d)) return 0;
        constexpr double hi = 9223372036854775807.0;  // rounds to 2^63
        if (*d >= hi) return std::numeric_limits<std::int64_t>::max();
        if (*d <= -hi) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*d);
    }
    return 0;
}

double UserDefaults::doubleForKey(std::string_view key) const {
    auto v = objectForKey(key);
    if (!v) return 0.0;
    if (auto d = v->getIf<double>()) return *d;
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (auto i = v->getIf<std::int64_t>()) return static_cast<double>(*i);
    if (auto b = v->getIf<bool>()) return *b ? 1.0 : 0.0;
    return 0.0;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->asString() : std::nullopt;
}

std::optional<PlistValue::Data> UserDefaults::dataForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->asData() : std::nullopt;
}

std::optional<PlistValue::Array> UserDefaults::arrayForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->asArray() : std::nullopt;
}

std::optional<PlistValue::Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->asDictionary() : std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(std::string_view key) const {
    auto v = objectForKey(key);
    return v ? v->asStringArray() : std::nullopt;
}

// The single path for sets and removals. Observers are told even if the new value equals the old
// one.
void UserDefaults::change(const std::string& key, const std::optional<PlistValue>& value) {
    std::optional<PlistValue> now;
    {
        std::lock_guard lock(mutex_);
        if (value)
            values_.insert_or_assign(key, *value);
        else
            values_.erase(key);
        // Removals are recorded too; otherwise the next merge would bring the key back from disk.
        // The new number tells a running synchronize() that its snapshot of this key is out of
        // date.
        pending_.insert_or_assign(key, ++changeSeq_);
        // Observers get what a getter would now return: removing a saved 5 over a registered 3
        // reports 3.
        now = effectiveLocked(key);
    }
    notify({{key, std::move(now)}});
}

// Refuses a value that could not be written before anything changes, so one bad entry cannot make
// later saves of the whole domain fail. A nullopt value removes the key.
std::optional<PlistError> UserDefaults::setObject(const std::optional<PlistValue>& value, const std::string& key) {
    std::optional<PlistError> refused;
    if (key.find('\0') != std::string::npos)
        refused = PlistError {PlistError::Code::Unwritable, "cannot write the value: the key holds a NUL character"};
    else if (value)
        refused = value->checkWritable();
    if (refused) {
        refused->message = domain_ + ": " + refused->message;
        std::fprintf(stderr, "UserDefaults: %s; the old value stays\n", refused->message.c_str());
        return refused;
    }
    change(key, value);
    return std::nullopt;
}

void UserDefaults::removeObjectForKey(const std::string& key) { change(key, std::nullopt); }

PlistValue::Dictionary UserDefaults::persistentDomain() const {
    std::lock_guard lock(mutex_);
    return values_;
}

PlistValue::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    // Starts from the defaults and lays the saved values over them, the same precedence as
    // effectiveLocked.
    PlistValue::Dictionary all = registered_;
    for (const auto& [key, value] : values_) all.insert_or_assign(key, value);
    return all;
}

// ---------------------------------------------------------------------------------------------
// Synchronize

bool UserDefaults::synchronize() {
    // Held to the end, so one thread at a time does the file work while getters and setters need
    // only mutex_.
    std::lock_guard syncLock(syncMutex_);

    // The pending changes as they stand now; changes made during the I/O below stay pending.
    std::map<std::string, std::pair<std::uint64_t, std::optional<PlistValue>>, std::less<>> snapshot;
    {
        std::lock_guard lock(mutex_);
        // An empty optional here stands for a removed key.
        for (const auto& [key, seq] : pending_) snapshot.emplace(key, std::make_pair(seq, lookup(values_, key)));
    }

    struct stat st {};
    bool fileExists = stat(filePath_.c_str(), &st) == 0;
    if (snapshot.empty() && !fileExists) return true;  // nothing saved, nothing to save
    if (!makeFolders(folder_)) {
        std::fprintf(stderr, "UserDefaults: cannot create the folder %s\n", folder_.c_str());
        return false;
    }
    if (auto why = untrustedFolder(folder_)) {
        std::fprintf(stderr, "UserDefaults: not saving %s: %s\n", filePath_.c_str(), why->c_str());
        return false;
    }

    PlistValue::Dictionary merged;
    {
        FileLock lock(filePath_);
        DiskRead disk = readDomainFile(filePath_);
        // pending_ has not been touched yet, so after this or any other early failure the next
        // call tries again with the same changes.
        if (disk.state == DiskState::Unreadable) return false;
        merged = std::move(disk.values);
        // Only pending keys override the file. If it holds a=1 and another process added b=2, a
        // pending a=5 gives a=5, b=2.
        for (const auto& [key, entry] : snapshot) {
            if (entry.second)
                merged.insert_or_assign(key, *entry.second);
            else
                merged.erase(key);
        }
        // With nothing pending the call only picks up what other processes wrote.
        if (!snapshot.empty()) {
            if (auto error = PlistValue(merged).writeFile(filePath_, PlistFormat::Xml, 0600)) {
                std::fprintf(stderr, "UserDefaults: cannot save %s\n", error->message.c_str());
                return false;
            }
        }
    }

    Changes changes;
    {
        std::lock_guard lock(mutex_);
        // Keys changed again while the file was written keep their newer in-memory value.
        for (const auto& [key, seq] : pending_) {
            if (auto v = lookup(values_, key))
                merged.insert_or_assign(key, *v);
            else
                merged.erase(key);
        }
        // A key leaves pending_ only if its number is unchanged. Snapshotted at 7 and set again
        // during the write, it now has 9 and stays for the next save.
        for (const auto& [key, entry] : snapshot) {
            auto it = pending_.find(key);
            if (it != pending_.end() && it->second == entry.first) pending_.erase(it);
        }
        // Keys another process changed: tell their observers.
        auto before = values_.begin();
        auto after = merged.begin();
        auto reportIfObserved = [&](const std::string& key) {
            std::lock_guard olock(observers_->mutex);
            return observers_->entries.count(key) > 0;
        };
        std::vector<std::string> changedKeys;
        // Walks both sorted maps in step: the smaller key exists on one side only, and equal keys
        // are compared by value. Old {a:1, c:3} against new {a:1, b:2} yields b and c.
        while (before != values_.end() || after != merged.end()) {
            if (after == merged.end() || (before != values_.end() && before->first < after->first)) {
                changedKeys.push_back(before->first);
                ++before;
            } else if (before == values_.end() || after->first < before->first) {
                changedKeys.push_back(after->first);
                ++after;
            } else {
                if (!(before->second == after->second)) changedKeys.push_back(before->first);
                ++before;
                ++after;
            }
        }
        // Must come before effectiveLocked below, which reads values_ and would otherwise report
        // the old values.
        values_ = std::move(merged);
        for (const auto& key : changedKeys)
            if (reportIfObserved(key)) changes.emplace_back(key, effectiveLocked(key));
    }
    notify(changes);
    return true;
}

}  // namespace platform

// ---------------------------------------------------------------------------------------------
// Read-or-create across processes

namespace platform {

// Gives cooperating processes the same value for a key: the first to get the file lock makes and
// writes it, and those after it find it on disk. If the file cannot be used, the answer holds for
// this instance only.
PlistValue UserDefaults::sharedValueForKey(const std::string& key, const std::function<bool(const PlistValue&)>& accepts,
                                           const std::function<PlistValue()>& make) {
    std::lock_guard syncLock(syncMutex_);
    // Lives until the function returns, so no other process holding the lock can slip in between
    // the read and the write.
    std::optional<FileLock> fileLock;
    // Starts as Unreadable so that a folder that cannot be made or is refused ends up as not
    // writable.
    DiskRead disk {DiskState::Unreadable, {}};
    if (makeFolders(folder_)) {
        if (auto why = untrustedFolder(folder_)) {
            std::fprintf(stderr, "UserDefaults: not saving %s: %s\n", filePath_.c_str(), why->c_str());
        } else {
            fileLock.emplace(filePath_);
            disk = readDomainFile(filePath_);
        }
    }
    const bool writable = fileLock && disk.state != DiskState::Unreadable;

    std::optional<PlistValue> before;
    std::optional<PlistValue> candidate;
    std::optional<std::uint64_t> pendingSeq;
    {
        std::lock_guard lock(mutex_);
        before = lookup(values_, key);
        if (auto it = pending_.find(key); it != pending_.end()) pendingSeq = it->second;
        // A local change not yet saved is newer than the file, so it wins; without a usable file,
        // memory is all there is. Otherwise the disk decides, even if this process remembers
        // another value.
        candidate = pendingSeq || !writable ? before : lookup(disk.values, key);
    }

    // accepts and make run without mutex_, but with syncMutex_ and any file lock held, so a slow
    // make() holds up other processes waiting for this file.
    const bool stored = candidate && accepts(*candidate);
    PlistValue answer = stored ? *candidate : make();
    // An accepted value that came from a pending change is not on disk yet and still has to be
    // written.
    const bool needsWrite = !stored || pendingSeq;
    bool written = false;
    if (needsWrite && writable) {
        // Only this key is added to what was read; other pending keys wait for synchronize().
        disk.values.insert_or_assign(key, answer);
        if (auto error = PlistValue(disk.values).writeFile(filePath_, PlistFormat::Xml, 0600))
            std::fprintf(stderr, "UserDefaults: cannot save %s\n", error->message.c_str());
        else
            written = true;
    }

    std::optional<PlistValue> now;
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(key);
        // A set() of the key during the file work is newer and stays.
        bool setMeanwhile = it != pending_.end() && (!pendingSeq || it->second != *pendingSeq);
        if (!setMeanwhile) {
            values_.insert_or_assign(key, answer);
            // A value that did not reach the disk is queued, so a later synchronize() writes it.
            if (needsWrite && !written)
                pending_.insert_or_assign(key, ++changeSeq_);
            else if (it != pending_.end())
                pending_.erase(it);
            // Compares with the saved value from before, so a repeated call that finds the same
            // value tells no observers.
            changed = !(before && *before == answer);
            now = effectiveLocked(key);
        }
    }
    if (changed) notify({{key, std::move(now)}});
    return answer;
}

}  // namespace platform
