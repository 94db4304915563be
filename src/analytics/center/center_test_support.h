/*
 * Lets a test drive the manager or the whole centre with direct sends kept in memory. A test
 * passes maker() on as the sender factory; each call builds a real sender whose transport writes
 * into the SentEvents it came from, and sent() hands the list back. One mutex guards that list.
 * The SentEvents object has to outlive the factory and its senders, because they refer back to it
 * without owning it.
 */
#pragma once

// What the centre's tests share: a data source as the application would make it (consent read
// from the defaults each time), senders whose direct sends a test sees, and servicing of the
// main queue, where the launch's delayed work runs.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/center/vx_analytics_manager.h"
#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/sender/vx_google_analytics_sender.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "analytics/transport/vx_analytics_transport.h"
#include "platform/run_loop.h"

namespace centertest {

// Passing std::nullopt leaves the id, secret or password out, which is how a test gets a centre
// without a queue or with an unsealed one. The default secret is the one the centre test's server
// accepts.
inline std::shared_ptr<VXAnalyticsDataSource> dataSource(bool useEventQueue = false,
                                                         std::optional<std::string> id = "G-TEST01",
                                                         std::optional<std::string> secret = "secret-1",
                                                         std::optional<std::string> password = "password-1") {
    VXAnalyticsDataSource::Configuration c;
    c.appName = "Spanwick";
    c.sendEvents = true;
    c.useEventQueue = useEventQueue;
    c.googleTrackingID = std::move(id);
    c.googleAPIKey = std::move(secret);
    c.storagePassword = std::move(password);
    c.privacyPolicyAcceptedProvider = [] { return isUserAcceptedPrivacyPolicy(); };
    return std::make_shared<VXAnalyticsDataSource>(std::move(c));
}

// Direct sends end here, one body per event; the senders made are counted.
class SentEvents {
public:
    struct Sent {
        std::string name;
        std::string action;
        std::string label;
    };

    VXAnalyticsManager::SenderMaker maker() {
        return [this](AnalyticsServiceType, std::shared_ptr<VXAnalyticsDataSource> dataSource,
                      std::shared_ptr<AnalyticsSessionValues> sessions, std::shared_ptr<VXAnalyticsEventQueue> queue) {
            // Counts factory calls, not events: a sender that sends nothing still adds one.
            ++sendersMade_;
            VXGoogleAnalyticsSender::Environment environment;
            environment.makeTransport = [this](const std::string&, const std::string&) {
                return std::make_unique<Transport>(*this);
            };
            return std::make_unique<VXGoogleAnalyticsSender>(std::move(dataSource), std::move(sessions),
                                                             std::move(queue), std::move(environment));
        };
    }
    std::vector<Sent> sent() const {
        // The list is copied under the lock, so the caller can walk it while further sends arrive.
        std::lock_guard lock(mutex_);
        return sent_;
    }
    int sendersMade() const { return sendersMade_; }

private:
    class Transport final : public VXAnalyticsTransport {
    public:
        explicit Transport(SentEvents& owner) : owner_(owner) {}
        void send(const Body& body, Completion completion) const override {
            const auto& event = body.at("events").at(0);
            const auto& params = event.at("params");
            {
                // The lock ends with this block, before the completion runs, so a completion that
                // calls sent() does not deadlock on the non-recursive mutex.
                std::lock_guard lock(owner_.mutex_);
                owner_.sent_.push_back({event.at("name").get<std::string>(), params.at("event_action").get<std::string>(),
                                        params.at("el").get<std::string>()});
            }
            if (completion) completion(AnalyticsTransportOutcome::delivered);
        }

    private:
        SentEvents& owner_;
    };

    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    std::atomic<int> sendersMade_ {0};
};

// Services the main queue for that long.
inline void pumpMain(double seconds) {
    // The condition never holds, so only the time limit ends the run; a test can therefore also
    // show that something has not happened yet.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(seconds));
}

}  // namespace centertest
