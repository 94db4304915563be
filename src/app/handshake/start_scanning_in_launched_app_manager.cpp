#include "app/handshake/start_scanning_in_launched_app_manager.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace {

constexpr const char* kPathKey = "pathToScan";
constexpr const char* kSegmentKey = "selectSegment";

bool namesExistingFolder(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QString) return false;
    const QByteArray path = QFile::encodeName(value.toString());
    struct stat st {};
    return path.startsWith('/') && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A request may name no path; one that does must pass the same test as a scan-path command.
bool pathAcceptable(const QVariantMap& info) { return !info.contains(kPathKey) || namesExistingFolder(info.value(kPathKey)); }

}  // namespace

StartScanningInLaunchedAppManager& StartScanningInLaunchedAppManager::shared() {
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
    const QVariant value = info.value(kSegmentKey);
    if (value.metaType().id() != QMetaType::QString) return false;
    return value.toString().remove(QStringLiteral("selectSegment:")) == QStringLiteral("selectBiggest");
}

std::string StartScanningInLaunchedAppManager::ownIdentifier() const {
    return startScanningIdentifierWithType(launchedAppType_).value_or("");
}

void StartScanningInLaunchedAppManager::scanPathCommandFromExternalAppEvent(const platform::DistributedNotification& n) {
    if (!startScaningBlock_ || !namesExistingFolder(n.userInfo.value(kPathKey))) return;
    startScaningBlock_(n.userInfo);
}

void StartScanningInLaunchedAppManager::segmentSelectionCommandFromExternalAppEvent(
    const platform::DistributedNotification& n) {
    if (!selectSegmentBlock_ || n.userInfo.value(kSegmentKey).metaType().id() != QMetaType::QString) return;
    selectSegmentBlock_(n.userInfo);
}

void StartScanningInLaunchedAppManager::appWithTypeDidFinishLaunching(int type) {
    launchedAppType_ = type;
    if (pathToScan_) {
        if (startScaningBlock_) {
            const QVariantMap info{{kPathKey, QFile::decodeName(QByteArray::fromStdString(*pathToScan_))}};
            pathToScan_.reset();
            startScaningBlock_(info);
        }
    } else {
        subscribeToStartScanningForDuration(windowSeconds_);
        center_.post(kDidFinishLaunching, ownIdentifier());
    }
    if (selectSegmentCommand_ && selectSegmentBlock_)
        selectSegmentBlock_(QVariantMap{{kSegmentKey, QString::fromStdString(*selectSegmentCommand_)}});
    std::vector<std::function<void()>> waiting = std::move(atAnnouncement_);
    atAnnouncement_.clear();
    for (const std::function<void()>& command : waiting) command();
}

void StartScanningInLaunchedAppManager::subscribeToStartScanningForDuration(double seconds) {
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
    if (!startScaningBlock_ || !pathAcceptable(n.userInfo)) return;
    startScaningBlock_(n.userInfo.isEmpty() ? std::nullopt : std::optional<QVariantMap>(n.userInfo));
}

void StartScanningInLaunchedAppManager::prepareToAppLaunchingWithType(int type) {
    if (const std::optional<std::string> identifier = startScanningIdentifierWithType(type))
        subscribeToLaunchedAppDidFinishLaunchingForDuration(windowSeconds_, *identifier);
}

void StartScanningInLaunchedAppManager::subscribeToLaunchedAppDidFinishLaunchingForDuration(double seconds,
                                                                                            const std::string& identifier) {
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
    center_.post(kAskToStartScanning, n.object);
}
