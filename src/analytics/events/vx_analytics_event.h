#pragma once

// The vocabulary of the analytics package: what an event holds, and the two small enumerations
// that travel beside events. Events are plain values; any thread may make and read them.
// "Any value" of a parameter is a JSON value, so that whatever reaches the payload can be written.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Parameters by name, each any JSON value.
using VXAnalyticsParams = nlohmann::json::object_t;

// The content of one event; fixed once made.
class VXAnalyticsEventData {
public:
    VXAnalyticsEventData(std::string category, std::optional<std::string> action, std::optional<std::string> label,
                         VXAnalyticsParams customParams, std::optional<double> eventTime);

    // Becomes the event name on the wire.
    const std::string& category() const { return category_; }
    const std::optional<std::string>& action() const { return action_; }
    const std::optional<std::string>& label() const { return label_; }
    // Merged into the sent parameters where their key is not already taken.
    const VXAnalyticsParams& customParams() const { return customParams_; }
    // Seconds since 1970; none: the sender takes the time of sending.
    const std::optional<double>& eventTime() const { return eventTime_; }

private:
    std::string category_;
    std::optional<std::string> action_;
    std::optional<std::string> label_;
    VXAnalyticsParams customParams_;
    std::optional<double> eventTime_;
};

class VXAnalyticsEventProtocol {
public:
    virtual ~VXAnalyticsEventProtocol() = default;
    virtual const VXAnalyticsEventData& data() const = 0;
};

// An event as handed to a sender.
class VXAnalyticsEvent : public VXAnalyticsEventProtocol {
public:
    // forceSend starts off and customParams empty; the maker sets both.
    explicit VXAnalyticsEvent(VXAnalyticsEventData data) : data_(std::move(data)) {}

    const VXAnalyticsEventData& data() const override { return data_; }
    void setData(VXAnalyticsEventData data) { data_ = std::move(data); }
    // Send even while the user's setting for anonymous data is off; the other gates still apply.
    bool forceSend() const { return forceSend_; }
    void setForceSend(bool value) { forceSend_ = value; }
    // The maker's copy of the data's parameters; senders read those of data().
    const VXAnalyticsParams& customParams() const { return customParams_; }
    void setCustomParams(VXAnalyticsParams params) { customParams_ = std::move(params); }

private:
    VXAnalyticsEventData data_;
    bool forceSend_ = false;
    VXAnalyticsParams customParams_;
};

enum class AnalyticsServiceType : int { googleAnalytics = 0 };

// The case of a raw value; none for any number but 0.
std::optional<AnalyticsServiceType> analyticsServiceTypeFromRawValue(int rawValue);
constexpr int rawValue(AnalyticsServiceType type) { return static_cast<int>(type); }

// How the application was started.
enum class LaunchOption { cv, cvAgent, open, ol, notify, helper, helperUpdate, login, gmr, orx };

// The fixed text that events carry for a case ("CV", "Agent", "Open", ...).
std::string_view launchOptionText(LaunchOption option);
