/*
 * Passes requests to scan a folder between running programs as broadcast notifications, and turns
 * the ones it hears into calls of the installed blocks. The started side announces itself and
 * listens for a while; the starting side waits for that announcement and answers it with a
 * request. A path that arrives by notification goes through whenPathAcceptable(), whose answer may
 * come later, while one set with setStartScanPath() reaches the block without that look. Both
 * waits pair an observer token with a timer, and the token is reset by whichever comes first, the
 * awaited notification or the timeout.
 */
#include "app/handshake/start_scanning_in_launched_app_manager.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>

#include "platform/path_lookup.h"

namespace {

constexpr const char* kPathKey = "pathToScan";
constexpr const char* kSegmentKey = "selectSegment";

// stat() follows symbolic links, so a link to a folder counts as one; a failed call, for a missing
// path or a denied one, counts as no folder.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

StartScanningInLaunchedAppManager& StartScanningInLaunchedAppManager::shared() {
    // Never deleted, so the destructor does not run while the process tears down its statics.
    static auto* instance = new StartScanningInLaunchedAppManager(platform::DistributedNotificationCenter::defaultCenter());
    return *instance;
}

StartScanningInLaunchedAppManager::StartScanningInLaunchedAppManager(platform::DistributedNotificationCenter& center,
                                                                     double windowSeconds)
    : center_(center), windowSeconds_(windowSeconds) {
    scanPathToken_ = center_.addObserver(kScanPathCommand, [this](const platform::DistributedNotification& n) {
        scanPathCommandFromExternalAppEvent(n);
    });
    segmentToken_ = center_.addObserver(kSegmentCommand, [this](const platform::DistributedNotification& n) {
        segmentSelectionCommandFromExternalAppEvent(n);
    });
}

StartScanningInLaunchedAppManager::~StartScanningInLaunchedAppManager() {
    // Both timer callbacks hold a bare `this`, so neither may fire once the manager is gone.
    startScanningTimer_.cancel();
    didFinishLaunchingTimer_.cancel();
}

std::optional<std::string> StartScanningInLaunchedAppManager::startScanningIdentifierWithType(int type) {
    switch (type) {
    case 1: return "com.velmora.TarnwellIdentifierToStartScanning";
    case 2: return "com.velmora.OstrelIdentifierToStartScanning";
    case 3: return "com.velmora.OrdwellIdentifierToStartScanning";
    case 4: return "com.velmora.GemmorinIdentifierToStartScanning";
    default: return std::nullopt;
    }
}

bool StartScanningInLaunchedAppManager::isSelectBiggestCommand(const QVariantMap& info) {
    // A missing key yields an invalid QVariant, which fails the type test below just as a number
    // does.
    const QVariant value = info.value(kSegmentKey);
    if (value.metaType().id() != QMetaType::QString) return false;
    return value.toString().remove(QStringLiteral("selectSegment:")) == QStringLiteral("selectBiggest");
}

std::string StartScanningInLaunchedAppManager::ownIdentifier() const {
    // Empty for a type outside 1 to 4, and for the initial 0: the announcement then carries an
    // empty object, and the listener compares against the same empty string.
    return startScanningIdentifierWithType(launchedAppType_).value_or("");
}

void StartScanningInLaunchedAppManager::scanPathCommandFromExternalAppEvent(const platform::DistributedNotification& n) {
    // The key is required here because whenPathAcceptable() lets a request without a path through.
    if (!startScaningBlock_ || !n.userInfo.contains(kPathKey)) return;
    whenPathAcceptable(n.userInfo, [this, info = n.userInfo] {
        // The block is tested again, since it may have been emptied while the folder was being
        // looked at.
        if (startScaningBlock_) startScaningBlock_(info);
    });
}

// A request may name no path; one that does must name an absolute folder, a scan-path command's too.
// The look runs off the main thread: the path may lie on a mount that does not answer.
void StartScanningInLaunchedAppManager::whenPathAcceptable(const QVariantMap& info, std::function<void()> then) {
    // Without a path `then` runs inside this call; with one it runs later, from the answer of the
    // look-up.
    if (!info.contains(kPathKey)) return then();
    const QVariant value = info.value(kPathKey);
    if (value.metaType().id() != QMetaType::QString) return;
    const QByteArray encoded = QFile::encodeName(value.toString());
    if (!encoded.startsWith('/')) return;
    const std::string path = encoded.toStdString();
    // The answer can come after the manager is destroyed. That frees alive_, so both callbacks
    // test this pointer before they use anything of the manager.
    std::weak_ptr<bool> alive = alive_;
    platform::PathLookup::run<bool>(
        "folder:" + path, [path] { return isFolder(path); },
        [alive, then = std::move(then)](bool folder) {
            if (!alive.expired() && folder) then();
        },
        [this, alive, path] {
            if (!alive.expired() && folderDoesNotAnswerBlock_) folderDoesNotAnswerBlock_(path);
        });
}

void StartScanningInLaunchedAppManager::segmentSelectionCommandFromExternalAppEvent(
    const platform::DistributedNotification& n) {
    if (!selectSegmentBlock_ || n.userInfo.value(kSegmentKey).metaType().id() != QMetaType::QString) return;
    selectSegmentBlock_(n.userInfo);
}

void StartScanningInLaunchedAppManager::appWithTypeDidFinishLaunching(int type) {
    launchedAppType_ = type;
    // A path without a block neither scans nor announces; it stays for the next call.
    if (pathToScan_) {
        if (startScaningBlock_) {
            const QVariantMap info{{kPathKey, QFile::decodeName(QByteArray::fromStdString(*pathToScan_))}};
            // Cleared before the block runs, so that a block that calls back in here does not scan
            // the same path again.
            pathToScan_.reset();
            startScaningBlock_(info);
        }
    } else {
        // Listening starts before the announcement goes out, so a quick answer finds its observer.
        subscribeToStartScanningForDuration(windowSeconds_);
        center_.post(kDidFinishLaunching, ownIdentifier());
    }
    if (selectSegmentCommand_ && selectSegmentBlock_)
        selectSegmentBlock_(QVariantMap{{kSegmentKey, QString::fromStdString(*selectSegmentCommand_)}});
    // Taken out before running: a command that queues another adds it for the next announcement
    // and does not change the list being walked.
    std::vector<std::function<void()>> waiting = std::move(atAnnouncement_);
    atAnnouncement_.clear();
    for (const std::function<void()>& command : waiting) command();
}

void StartScanningInLaunchedAppManager::subscribeToStartScanningForDuration(double seconds) {
    // The timer of an earlier call would otherwise end the new window too soon.
    startScanningTimer_.cancel();
    const std::string identifier = ownIdentifier();
    startScanningToken_ = center_.addObserver(kAskToStartScanning, [this, identifier](const platform::DistributedNotification& n) {
        if (n.object == identifier) startScanningNotificationHandler(n);
    });
    startScanningTimer_ = platform::RunLoop::main().after(platform::Seconds(seconds), [this] { startScanningToken_.reset(); });
}

void StartScanningInLaunchedAppManager::startScanningNotificationHandler(const platform::DistributedNotification& n) {
    // One request is served at most, whatever it asks.
    startScanningToken_.reset();
    startScanningTimer_.cancel();
    // Without a block the request is still used up, as listening has already ended.
    if (!startScaningBlock_) return;
    whenPathAcceptable(n.userInfo, [this, info = n.userInfo] {
        if (startScaningBlock_) startScaningBlock_(info.isEmpty() ? std::nullopt : std::optional<QVariantMap>(info));
    });
}

void StartScanningInLaunchedAppManager::prepareToAppLaunchingWithType(int type) {
    // A type without an identifier starts no wait and leaves one already running as it is.
    if (const std::optional<std::string> identifier = startScanningIdentifierWithType(type))
        subscribeToLaunchedAppDidFinishLaunchingForDuration(windowSeconds_, *identifier);
}

void StartScanningInLaunchedAppManager::subscribeToLaunchedAppDidFinishLaunchingForDuration(double seconds,
                                                                                            const std::string& identifier) {
    // There is one wait at a time: a new call replaces the awaited identifier, the observer and
    // the timer together.
    didFinishLaunchingTimer_.cancel();
    awaitedIdentifier_ = identifier;
    didFinishLaunchingToken_ = center_.addObserver(kDidFinishLaunching, [this](const platform::DistributedNotification& n) {
        if (n.object == awaitedIdentifier_) launchedAppDidFinishLaunchingEvent(n);
    });
    didFinishLaunchingTimer_ =
        platform::RunLoop::main().after(platform::Seconds(seconds), [this] { didFinishLaunchingToken_.reset(); });
}

void StartScanningInLaunchedAppManager::launchedAppDidFinishLaunchingEvent(const platform::DistributedNotification& n) {
    didFinishLaunchingToken_.reset();
    didFinishLaunchingTimer_.cancel();
    // The announced identifier is sent back as the object, which is what the announcing side's
    // listener compares with its own.
    center_.post(kAskToStartScanning, n.object);
}
