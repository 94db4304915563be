#include "analytics/transport/vx_analytics_transport.h"

#include "foundation/vx_site_request.h"
#include "platform/dispatch.h"
#include "platform/user_defaults.h"

#include <QUrl>

#include <arpa/inet.h>

#include <exception>
#include <memory>

namespace {

// The id and the secret go into the query unencoded: only characters that cannot end a value
// or start another.
bool isQuerySafe(const std::string& value) {
    if (value.empty()) return false;
    for (unsigned char ch : value) {
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                        ch == '-';
        if (!ok) return false;
    }
    return true;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QByteArray text = host.toLatin1();
    in_addr v4 {};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool isAllowedEndpoint(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

AnalyticsTransportOutcome outcomeForStatus(long status) {
    if (status >= 200 && status <= 299) return AnalyticsTransportOutcome::delivered;
    // Below 100 no HTTP answer came.
    if (status >= 500 || status < 100) return AnalyticsTransportOutcome::retryLater;
    return AnalyticsTransportOutcome::rejected;
}

}  // namespace

std::string VXGoogleAnalyticsTransport::collectEndpoint() {
    const std::string fallback = std::string("https://") + kDefaultHost + kCollectPath;
    const auto host = platform::UserDefaults::standard()->stringForKey(kHostKey);
    if (!host || host->empty()) return fallback;
    const std::string text = "https://" + *host + kCollectPath;
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    // A host setting that brings a path, a query or a login of its own is not a host.
    if (!url.isValid() || url.host().isEmpty() || url.path() != QLatin1String(kCollectPath) || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty()) {
        return fallback;
    }
    // A collector on this machine (a packager's relay, a test) speaks plain HTTP; nothing leaves the machine.
    if (isLoopbackHost(url.host())) return "http://" + *host + kCollectPath;
    return text;
}

VXGoogleAnalyticsTransport::VXGoogleAnalyticsTransport(std::string measurementID, std::string apiSecret,
                                                       std::string endpoint, double timeoutInterval)
    : measurementID_(std::move(measurementID)),
      apiSecret_(std::move(apiSecret)),
      endpoint_(std::move(endpoint)),
      timeoutInterval_(timeoutInterval) {}

void VXGoogleAnalyticsTransport::send(const Body& body, Completion completion) const {
    auto finish = [&completion](AnalyticsTransportOutcome outcome) {
        if (completion) completion(outcome);
    };
    if (!isQuerySafe(measurementID_) || !isQuerySafe(apiSecret_)) return finish(AnalyticsTransportOutcome::rejected);
    const QUrl url(QString::fromStdString(endpoint_ + "?measurement_id=" + measurementID_ + "&api_secret=" + apiSecret_),
                   QUrl::StrictMode);
    if (!isAllowedEndpoint(url)) return finish(AnalyticsTransportOutcome::rejected);

    SitePostRequest request {VXSiteRequest::requestWithUrl(url), {}};
    try {
        request.body = nlohmann::json(body).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const std::exception&) {
        // Text that is not UTF-8 cannot be written as JSON.
        return finish(AnalyticsTransportOutcome::rejected);
    }
    request.request.timeoutInterval = timeoutInterval_;
    request.request.headers["Content-Type"] = "application/json";

    // Each request on a worker of its own, as a URL session would run it; the block owns all it
    // needs, so the transport may go first.
    auto done = std::make_shared<Completion>(std::move(completion));
    try {
        platform::DispatchQueue::serial("com.velmora.analytics.transport", platform::QualityOfService::Utility)
            .async([request = std::move(request), done] {
                const auto answer = VXSiteRequest::post(request);
                const auto outcome =
                    answer.isSucceeded() ? outcomeForStatus(answer.value()) : AnalyticsTransportOutcome::retryLater;
                if (*done) (*done)(outcome);
            });
    } catch (const std::exception&) {
        // No worker could be started, so the block never runs.
        if (*done) (*done)(AnalyticsTransportOutcome::retryLater);
    }
}
