/*
 * Sends real HTTP requests to loopback sockets and checks the outcome, the thread it came on and
 * the request that arrived. One HTTP server serves the whole suite: a test sets the status to
 * answer with, sends, waits for the completion and then reads what the server kept. Raw sockets
 * take over where the other side must stay silent or hang up. The server's handlers run on its own
 * threads, so what they share with the tests sits behind one mutex, and a test must wait for its
 * completion before it looks at the last request.
 */
#include "analytics/transport/vx_analytics_transport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "analytics/transport/loopback_server_test_support.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

using Outcome = AnalyticsTransportOutcome;
using json = nlohmann::json;

// Gives a failed comparison a readable word in place of a raw enum value. The switch has no
// default, so compilers that warn about unhandled enum values can point here when an outcome is
// added.
std::string name(Outcome o) {
    switch (o) {
        case Outcome::delivered: return "delivered";
        case Outcome::rejected: return "rejected";
        case Outcome::retryLater: return "retryLater";
    }
    return "?";
}

// Completions as they arrive, with the thread each ran on. A late completion (after a failed
// test) still finds its record alive.
class Completions {
public:
    VXAnalyticsTransport::Completion next() {
        // Captures a copy of the shared pointer and not this object; that copy is what keeps the
        // state alive for a late call.
        return [state = state_](Outcome o) {
            std::lock_guard lock(state->mutex);
            state->got.push_back({o, std::this_thread::get_id()});
            state->arrived.notify_all();
        };
    }
    // Waits for the count-th completion (1-based) and answers it.
    std::pair<Outcome, std::thread::id> waitFor(std::size_t count) {
        std::unique_lock lock(state_->mutex);
        // The predicate is tested before the first sleep, so a completion that came before this
        // call is not missed. The limit is far above the one-second time-out of the transports
        // that send here, so reaching it means a lost completion and not a slow one.
        const bool ok = state_->arrived.wait_for(lock, std::chrono::seconds(30), [&] { return state_->got.size() >= count; });
        EXPECT_TRUE(ok) << "completion " << count << " never came";
        // The count is 1-based, so the first completion is at index 0. After a time-out that entry
        // does not exist, and a placeholder is answered to avoid reading past the end; the failure
        // is already recorded.
        return ok ? state_->got[count - 1] : std::pair {Outcome::delivered, std::thread::id()};
    }
    std::size_t count() const {
        std::lock_guard lock(state_->mutex);
        return state_->got.size();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<std::pair<Outcome, std::thread::id>> got;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A loopback socket that a test controls below HTTP: it listens and never answers, or takes each
// connection and drops it at once.
class RawListener {
public:
    explicit RawListener(bool dropsConnections) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system pick a free one; getsockname reads it back
        // below.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
        // The system completes connections into the backlog even if nobody accepts them. Without
        // the dropper thread a client therefore connects, sends and waits in vain.
        EXPECT_EQ(::listen(fd_, 8), 0);
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
        if (dropsConnections) {
            // The thread works on a copy of the descriptor, so it never touches the member that
            // close() changes. Its loop ends at the first accept that fails.
            dropper_ = std::thread([fd = fd_] {
                int client;
                while ((client = ::accept(fd, nullptr, nullptr)) >= 0) ::close(client);
            });
        }
    }
    ~RawListener() { close(); }
    void close() {
        if (fd_ < 0) return;
        ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
        // The join comes before the descriptor is closed; otherwise its number could be given to
        // another socket while the thread still accepts on it.
        if (dropper_.joinable()) dropper_.join();
        ::close(fd_);
        // Marks the listener as closed, so the destructor does nothing after an explicit close().
        fd_ = -1;
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread dropper_;
};

std::string endpointAt(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/mp/collect"; }

// The body the sender builds: one event, user properties only when given.
VXAnalyticsTransport::Body payload(bool withUserProperties) {
    // json::array states outright that the events are a list; with bare braces the JSON library
    // chooses between array and object by the shape of the items.
    VXAnalyticsTransport::Body body {
        {"client_id", "5C3B1D2E-0000-4000-8000-00000000CAFE"},
        {"events", json::array({{{"name", "Scan"},
                                 {"params", {{"event_action", "start"}, {"el", "-"}, {"engagement_time_msec", 1}}},
                                 {"timestamp_micros", 1700000000123456}}})},
    };
    if (withUserProperties) body["user_properties"] = {{"plan", {{"value", "free"}}}};
    return body;
}

// What the server saw of the last request.
struct Seen {
    std::string path, measurementID, apiSecret, contentType, body;
    // True when the query held more or fewer than two parameters. As both expected values are read
    // by name, this catches an extra one next to them.
    bool hasOtherParams = false;
};

// One loopback server for the suite: POSTs to "/mp/collect" answer with the status the test
// set, and the last request is kept.
class VXGoogleAnalyticsTransportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Lives from before the first test until TearDownTestSuite deletes it, which stops the
        // loop and joins its thread.
        server_ = new LoopbackServer;
        server_->server().Post("/mp/collect", [](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            ++requests_;
            seen_ = {q.path, q.get_param_value("measurement_id"), q.get_param_value("api_secret"),
                     q.get_header_value("Content-Type"), q.body, q.params.size() != 2};
            // Integer division picks out the 3xx statuses: 301 / 100 is 3. The target is a path
            // that counts its visits, so a client that follows the redirect is noticed.
            if (status_ / 100 == 3) r.set_redirect("/moved", status_);
            r.status = status_;
        });
        // A followed redirect may come as a GET.
        const auto moved = [](const httplib::Request&, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++redirectsFollowed_;
        };
        server_->server().Post("/moved", moved);
        server_->server().Get("/moved", moved);
        server_->start();
        port_ = server_->port();
    }
    static void TearDownTestSuite() { delete server_; }
    static int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    static Seen seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // The status is static and stays in force across tests, so a test that depends on one sets it
    // before sending.
    static void answerWith(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    static VXGoogleAnalyticsTransport transport(std::string id = "G-TEST01", std::string secret = "aB3_x-Y9") {
        // The one-second time-out keeps a request that gets no answer from holding up the suite.
        return VXGoogleAnalyticsTransport(std::move(id), std::move(secret), endpointAt(port_), 1);
    }

    static inline LoopbackServer* server_ = nullptr;
    static inline int port_ = 0;
    static inline std::mutex mutex_;
    static inline int status_ = 204;
    // Runs on over the whole suite, so tests compare it with a value taken beforehand and not with
    // a fixed number.
    static inline int requests_ = 0;
    static inline int redirectsFollowed_ = 0;
    static inline Seen seen_;

    Completions completions_;
};

TEST_F(VXGoogleAnalyticsTransportTest, TheStatusDecidesTheOutcome) {
    // 429 goes with the other statuses below 500, so a throttled request is given up and not
    // retried.
    const std::pair<int, Outcome> cases[] = {
        {204, Outcome::delivered}, {200, Outcome::delivered},  {301, Outcome::rejected},
        {400, Outcome::rejected},  {404, Outcome::rejected},   {429, Outcome::rejected},
        {500, Outcome::retryLater}, {503, Outcome::retryLater},
    };
    const auto caller = std::this_thread::get_id();
    std::size_t sent = 0;
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status);
        answerWith(status);
        const int before = requests();
        transport().send(payload(false), completions_.next());
        // The record grows through the loop, so the n-th case waits for the n-th completion.
        const auto [outcome, thread] = completions_.waitFor(++sent);
        EXPECT_EQ(name(outcome), name(expected));
        EXPECT_NE(thread, caller);
        EXPECT_EQ(requests(), before + 1);
    }
    // This mutex is not recursive: requests() and seen() would deadlock from here on. count()
    // takes a different one.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(redirectsFollowed_, 0);
    EXPECT_EQ(completions_.count(), sent);
}

TEST_F(VXGoogleAnalyticsTransportTest, TheServerSeesTheCollectPathBothValuesAndOneCompactEvent) {
    answerWith(204);
    for (bool withUserProperties : {false, true}) {
        SCOPED_TRACE(withUserProperties ? "with user properties" : "without");
        const auto body = payload(withUserProperties);
        transport().send(body, completions_.next());
        EXPECT_EQ(completions_.waitFor(withUserProperties ? 2 : 1).first, Outcome::delivered);

        const Seen s = seen();
        EXPECT_EQ(s.path, "/mp/collect");
        EXPECT_EQ(s.measurementID, "G-TEST01");
        EXPECT_EQ(s.apiSecret, "aB3_x-Y9");
        EXPECT_FALSE(s.hasOtherParams);
        EXPECT_EQ(s.contentType, "application/json");
        // Compact: no text of the payload holds white space, so none may appear at all.
        EXPECT_EQ(s.body.find_first_of(" \n\r\t"), std::string::npos) << s.body;
        const json got = json::parse(s.body);
        EXPECT_EQ(got, json(body));
        // The comparison above would also pass if payload() itself had the wrong shape, since both
        // sides would share the mistake. These checks look at the shape on its own.
        ASSERT_EQ(got.at("events").size(), 1u);
        const json& event = got.at("events")[0];
        EXPECT_EQ(event.at("name"), "Scan");
        EXPECT_TRUE(event.at("params").is_object());
        EXPECT_EQ(event.at("timestamp_micros"), 1700000000123456);
        EXPECT_EQ(got.contains("user_properties"), withUserProperties);
    }
}

TEST_F(VXGoogleAnalyticsTransportTest, WhatCannotBeSentSafelyIsRejectedAtOnceWithoutARequest) {
    VXAnalyticsTransport::Body notUtf8 = payload(false);
    // Neither byte can occur in UTF-8, so the strict JSON writer throws and send() has to turn
    // that into an outcome.
    notUtf8["client_id"] = std::string("\xff\xfe", 2);
    // The cases stop at different checks in send(): first the id and the secret, then the
    // endpoint, then the writing of the body. The last case has a valid id, secret and endpoint,
    // so only its body can be the cause.
    struct Case {
        const char* name;
        VXGoogleAnalyticsTransport transport;
        VXAnalyticsTransport::Body body;
    } cases[] = {
        {"blank id", transport(""), payload(false)},
        {"blank secret", transport("G-TEST01", ""), payload(false)},
        {"id with a blank", transport("G TEST"), payload(false)},
        {"id adding a query item", transport("G-1&debug=1"), payload(false)},
        {"secret adding a query item", transport("G-TEST01", "s&measurement_id=G-OTHER"), payload(false)},
        {"secret with a fragment", transport("G-TEST01", "s#x"), payload(false)},
        {"remote plain http", VXGoogleAnalyticsTransport("G-TEST01", "s", "http://192.0.2.1/mp/collect", 1), payload(false)},
        {"no scheme", VXGoogleAnalyticsTransport("G-TEST01", "s", "127.0.0.1/mp/collect", 1), payload(false)},
        {"file URL", VXGoogleAnalyticsTransport("G-TEST01", "s", "file:///tmp/mp/collect", 1), payload(false)},
        {"unparsable URL", VXGoogleAnalyticsTransport("G-TEST01", "s", "https://exa mple.com/mp/collect", 1),
         payload(false)},
        {"empty URL", VXGoogleAnalyticsTransport("G-TEST01", "s", "", 1), payload(false)},
        {"text that is not UTF-8", transport(), notUtf8},
    };
    const int before = requests();
    const auto caller = std::this_thread::get_id();
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.transport.send(c.body, completions_.next());
        // Ran before send returned, on this thread.
        ASSERT_EQ(completions_.count(), ++sent);
        const auto [outcome, thread] = completions_.waitFor(sent);
        EXPECT_EQ(name(outcome), name(Outcome::rejected));
        EXPECT_EQ(thread, caller);
    }
    EXPECT_EQ(requests(), before);
}

TEST_F(VXGoogleAnalyticsTransportTest, NoHttpAnswerMeansRetryLater) {
    RawListener silent(false);
    RawListener dropping(true);
    RawListener closed(false);
    // This listener serves only to obtain a port number. Once it is closed nothing listens there,
    // and a connection is refused.
    const int closedPort = closed.port();
    closed.close();
    // Three ways to end without a status: the time-out passes, the connection is cut before an
    // answer, or no connection is made.
    const std::pair<const char*, int> cases[] = {
        {"never answers", silent.port()}, {"drops the connection", dropping.port()}, {"closed port", closedPort}};
    std::size_t sent = 0;
    for (const auto& [what, port] : cases) {
        SCOPED_TRACE(what);
        VXGoogleAnalyticsTransport("G-TEST01", "S3CRET-x", endpointAt(port), 1).send(payload(false), completions_.next());
        EXPECT_EQ(name(completions_.waitFor(++sent).first), name(Outcome::retryLater));
    }
    EXPECT_EQ(completions_.count(), sent);
}

TEST_F(VXGoogleAnalyticsTransportTest, AFailingRequestLeavesNoTraceOfTheSecret) {
    // The request goes out and then fails: a request line printed anywhere would show the secret.
    RawListener dropping(true);
    // The capture redirects the error stream of the whole process, so text printed on the worker
    // thread is caught too.
    testing::internal::CaptureStderr();
    // The invalid secret first: it is refused on this thread, so its completion is the first.
    VXGoogleAnalyticsTransport("G-TEST01", "S3CRET-x&", endpointAt(dropping.port()), 1)
        .send(payload(false), completions_.next());
    VXGoogleAnalyticsTransport("G-TEST01", "S3CRET-x", endpointAt(dropping.port()), 1)
        .send(payload(false), completions_.next());
    // Both completions must be in before the capture ends, or the worker could still print after
    // it.
    const auto outcomes = std::pair {completions_.waitFor(1).first, completions_.waitFor(2).first};
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name(outcomes.first), name(Outcome::rejected));
    EXPECT_EQ(name(outcomes.second), name(Outcome::retryLater));
    // Both secrets begin with this text, so one search covers the two, even if the "&" were
    // printed in encoded form.
    EXPECT_EQ(err.find("S3CRET"), std::string::npos) << err;
}

TEST_F(VXGoogleAnalyticsTransportTest, ARequestOutlivesItsTransportAndTheEndpointHostIsASetting) {
    answerWith(204);
    {
        // The scope destroys the transport as soon as send() returns, while the request may still
        // be running. Delivery then shows that the worker relies on nothing the transport owned.
        const VXGoogleAnalyticsTransport shortLived = transport();
        shortLived.send(payload(false), completions_.next());
    }
    EXPECT_EQ(completions_.waitFor(1).first, Outcome::delivered);

    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    const auto defaults = platform::UserDefaults::standard();
    const std::pair<std::optional<std::string>, const char*> hosts[] = {
        {std::nullopt, "https://www.google-analytics.com/mp/collect"},
        {"mp.example.net", "https://mp.example.net/mp/collect"},
        {"mp.example.net:8443", "https://mp.example.net:8443/mp/collect"},
        {"evil.example/x?y=", "https://www.google-analytics.com/mp/collect"},
        {"user@evil.example", "https://www.google-analytics.com/mp/collect"},
        {"", "https://www.google-analytics.com/mp/collect"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/mp/collect"},
        {"[::1]:8080", "http://[::1]:8080/mp/collect"},
    };
    for (const auto& [host, endpoint] : hosts) {
        // No value and empty text are separate cases, though both lead to the default host.
        defaults->setObject(host ? std::optional(platform::PlistValue(*host)) : std::nullopt,
                            VXGoogleAnalyticsTransport::kHostKey);
        EXPECT_EQ(VXGoogleAnalyticsTransport::collectEndpoint(), endpoint) << host.value_or("(none)");
        // The default argument is evaluated at each construction, so a transport made now picks up
        // the host set in this round.
        EXPECT_EQ(VXGoogleAnalyticsTransport("G-TEST01", "s").endpoint(), endpoint);
    }
    platform::UserDefaults::resetForTesting();
}

}  // namespace
