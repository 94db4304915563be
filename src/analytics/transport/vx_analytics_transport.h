#pragma once

// Delivers one request body to the measurement service as one HTTP POST and reduces whatever
// happens to one of three outcomes. The transport never retries (that is the queue's business),
// never logs, never throws and never blocks its caller.
// - The completion runs exactly once: on the request's own worker thread, or at once on the
//   caller's thread when no request could be made. Callers that keep state move the outcome to
//   their own queue.
// - The measurement id and the API secret are secrets: they travel only in the request's URL
//   and never reach a log, an error text or the standard streams.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

enum class AnalyticsTransportOutcome {
    delivered,   // a status from 200 to 299
    rejected,    // any other status below 500, or no request could be made
    retryLater,  // no HTTP answer (no network, time-out, dropped connection), or a status of 500 and up
};

class VXAnalyticsTransport {
public:
    // Text keys to any value that can be written as JSON.
    using Body = nlohmann::json::object_t;
    using Completion = std::function<void(AnalyticsTransportOutcome)>;

    virtual ~VXAnalyticsTransport() = default;
    // Returns at once.
    virtual void send(const Body& body, Completion completion) const = 0;
};

// The measurement protocol: POST endpoint "?measurement_id=" id "&api_secret=" secret with the
// body as compact JSON and "Content-Type: application/json"; redirects are not followed and the
// answer's body is not read. A transport holds only fixed values: any number of requests may
// run at once, and a request outlives the transport that started it.
class VXGoogleAnalyticsTransport final : public VXAnalyticsTransport {
public:
    static constexpr const char* kCollectPath = "/mp/collect";
    // Text in the standard user defaults: the measurement service's host (optionally with
    // ":port"); absent or not a plain host, the default.
    static constexpr const char* kHostKey = "VXAnalyticsMeasurementHost";
    static constexpr const char* kDefaultHost = "www.google-analytics.com";
    static constexpr double kDefaultTimeoutInterval = 60;

    // "https://" host "/mp/collect", the endpoint of every transport the application makes; a
    // loopback host gets "http://".
    static std::string collectEndpoint();

    // The endpoint must be https; plain http is sent only to a loopback host. The id and the
    // secret go into the URL as they are, so each must be a run of [A-Za-z0-9_-]: anything else
    // is rejected without a request.
    VXGoogleAnalyticsTransport(std::string measurementID, std::string apiSecret, std::string endpoint = collectEndpoint(),
                               double timeoutInterval = kDefaultTimeoutInterval);

    const std::string& measurementID() const { return measurementID_; }
    const std::string& apiSecret() const { return apiSecret_; }
    const std::string& endpoint() const { return endpoint_; }

    void send(const Body& body, Completion completion) const override;

private:
    const std::string measurementID_;
    const std::string apiSecret_;
    const std::string endpoint_;
    const double timeoutInterval_;
};
