#pragma once

// The settings and providers through which the application hands the analytics package what it
// needs. One instance per run, shared by reference (std::shared_ptr) by the centre, the senders
// and the queue.
// - The measurement id, the API secret and the storage password are secrets: they are carried and
//   passed on, never logged, shown or put into an error text.
// - Everything but launchOption is fixed at construction; launchOption and every read may come
//   from any thread. The derived values are computed on each read.

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "analytics/events/vx_analytics_event.h"
#include "analytics/settings/vx_analytics_machine_identifier.h"

class VXAnalyticsDataSource {
public:
    using PrivacyPolicyAcceptedProvider = std::function<bool()>;
    using UserProperties = std::map<std::string, std::string>;
    using UserPropertiesProvider = std::function<std::optional<UserProperties>()>;

    // What the application gives; every field starts at the data source's default.
    struct Configuration {
        bool isCovey = false;
        bool sendEvents = false;
        std::optional<std::string> googleTrackingID;
        std::optional<std::string> googleAPIKey;
        std::optional<std::string> subID;
        // Missing: the policy counts as not accepted.
        PrivacyPolicyAcceptedProvider privacyPolicyAcceptedProvider;
        // Missing: no user properties.
        UserPropertiesProvider userPropertiesProvider;
        std::string appName;
        bool useEventQueue = true;
        bool writeDebugLogs = false;
        std::optional<std::string> storagePassword;
    };

    // The machine identifier is made over the shared suite, the standard defaults and the
    // consent provider given here.
    explicit VXAnalyticsDataSource(Configuration configuration);
    VXAnalyticsDataSource(const VXAnalyticsDataSource&) = delete;
    VXAnalyticsDataSource& operator=(const VXAnalyticsDataSource&) = delete;

    // Master switch: nothing is sent or queued while it is off.
    bool sendEvents() const { return given_.sendEvents; }
    bool isCovey() const { return given_.isCovey; }
    // Secret. Without it no event is sent.
    const std::optional<std::string>& googleTrackingID() const { return given_.googleTrackingID; }
    // Secret.
    const std::optional<std::string>& googleAPIKey() const { return given_.googleAPIKey; }
    const std::optional<std::string>& subID() const { return given_.subID; }
    const std::string& appName() const { return given_.appName; }
    bool useEventQueue() const { return given_.useEventQueue; }
    bool writeDebugLogs() const { return given_.writeDebugLogs; }
    // Secret: the queue's sealing key is derived from it; none leaves the queue unsealed.
    const std::optional<std::string>& storagePassword() const { return given_.storagePassword; }
    const VXAnalyticsMachineIdentifier& machineIdentifier() const { return machineIdentifier_; }

    std::optional<LaunchOption> launchOption() const { return launchOption_.load(); }
    void setLaunchOption(std::optional<LaunchOption> option) { launchOption_.store(option); }

    // Asked on every send.
    bool isPrivacyPolicyAccepted() const;
    // What the user-properties provider gives.
    std::optional<UserProperties> userProperties() const;
    // The main bundle's version directly followed by its build in parentheses, "App Version" and
    // "build" standing in for a missing one: "3.1(77)".
    std::string versionWithBuild() const;
    // The stored client id (made on first read) while the send flag is on and the policy is
    // accepted; otherwise none, and nothing is made.
    std::optional<std::string> clientIDIfAllowed() const;

private:
    const Configuration given_;
    VXAnalyticsMachineIdentifier machineIdentifier_;
    std::atomic<std::optional<LaunchOption>> launchOption_;
};
