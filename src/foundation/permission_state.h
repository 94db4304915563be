#pragma once

// The system's security state: permissions, the administrators group, and fixed system queries.
//
// Linux has neither full disk access nor automation permissions, so both answer "granted"; the
// user-defaults setting named below (or a test) can make one answer "denied", so the flows that
// explain access stay reachable.
//
// System queries run fixed programs by argument vector (never text through a shell), with a time
// limit.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class SecuryAndPrivacyPermissionType { fullDisk = 0, automation = 1 };

class SecurityAndPrivacyAccessManager {
public:
    // Booleans in the standard user defaults; true makes the permission answer "denied".
    static constexpr const char* kFullDiskDeniedKey = "SimulateFullDiskAccessDenied";
    static constexpr const char* kAutomationDeniedKey = "SimulateAutomationAccessDenied";

    static bool hasAccess(SecuryAndPrivacyPermissionType type);
    static std::string settingsURL(SecuryAndPrivacyPermissionType type);
    // A fixed answer for tests (nullopt: back to the setting).
    static void setAnswerForTesting(SecuryAndPrivacyPermissionType type, std::optional<bool> granted);
};

class SecurityAndPrivacyAccessManagerObjc {
public:
    static bool isFullDiskAccessGranted() {
        return SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk);
    }
};

class VXUserDescription {
public:
    // The administrators groups, in the order they are looked for.
    static constexpr const char* kAdministratorGroups[] = {"sudo", "wheel", "admin"};

    // "<user> is <group>" when the current user belongs to an administrators group, else
    // "<user> is not <group>" with the first such group the system has; nullopt (with a line on
    // stderr) when the user or every group is missing.
    static std::optional<std::string> userDescription();
    // The rule itself: groups are the administrators groups the system has (name, id), in the
    // order above.
    static std::optional<std::string> describe(const std::optional<std::string>& userName,
                                               const std::vector<gid_t>& userGroupIds,
                                               const std::vector<std::pair<std::string, gid_t>>& groups);
};

class VXLiteShellManagerImpl {
public:
    static constexpr double kDefaultTimeLimit = 10.0;
    virtual ~VXLiteShellManagerImpl() = default;
    // Runs the program (looked up in PATH) with its arguments; everything it wrote to standard
    // output and standard error, in one text. nullopt when it could not be started, did not end
    // within the time limit (it and its process group are then killed and reaped), ended with a
    // non-zero status or by a signal, or wrote bytes that are not UTF-8.
    virtual std::optional<std::string> run(const std::vector<std::string>& argv,
                                           double timeLimitSeconds = kDefaultTimeLimit) const;
};

enum class VXCommonShellInfoRequestType { machineArchitecture = 0, loginConsoleRight = 1 };

class VXCommonShellInfoRequest {
public:
    static std::vector<std::string> commandForType(VXCommonShellInfoRequestType type);
    static std::optional<std::string> makeRequestWithShellCommand(const std::vector<std::string>& argv);
    static std::optional<std::string> makeRequestWithType(VXCommonShellInfoRequestType type);
};
