#pragma once

#include "foundation/vx_error.h"
#include "platform/plist_value.h"

#include <QUrl>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The errors a request hands out (VXError values): URL-loading errors in the domain
// "NSURLErrorDomain" with the platform's codes, and file-reading errors in the domain
// "NSPOSIXErrorDomain" with the errno. The description is under the localized-description key.
struct SiteRequestErrors {
    static constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
    static constexpr const char* kPOSIXErrorDomain = "NSPOSIXErrorDomain";
    static constexpr std::int64_t kUnknown = -1;
    // The request was given up because the program ends.
    static constexpr std::int64_t kCancelled = -999;
    static constexpr std::int64_t kBadURL = -1000;
    static constexpr std::int64_t kTimedOut = -1001;
    static constexpr std::int64_t kUnsupportedURL = -1002;
    static constexpr std::int64_t kCannotFindHost = -1003;
    static constexpr std::int64_t kCannotConnectToHost = -1004;
    static constexpr std::int64_t kNetworkConnectionLost = -1005;
    static constexpr std::int64_t kHTTPTooManyRedirects = -1007;
    static constexpr std::int64_t kAppTransportSecurityRequiresSecureConnection = -1022;
    static constexpr std::int64_t kDataLengthExceedsMaximum = -1103;
    static constexpr std::int64_t kBadServerResponse = -1011;
    static constexpr std::int64_t kSecureConnectionFailed = -1200;
    static constexpr std::int64_t kServerCertificateUntrusted = -1202;
};

struct SiteURLRequest {
    QUrl url;
    // Seconds the server may stay silent (and a connection may take); below 1 s counts as 1 s.
    double timeoutInterval = 60;
    std::map<std::string, std::string> headers;
    // Bytes of body accepted, counted after decoding (a compressed body cannot grow past it).
    std::uint64_t maximumBodySize = 64ull << 20;
    // A PEM file of certificate authorities trusted besides the system's (tests: a loopback
    // server's own); empty for the system's alone.
    std::string extraCertificateAuthorities;
};

// A POST of a body whose answer counts by its status alone: a redirect is the answer (it is not
// followed), the answer's body is dropped unread, and the time-out bounds the whole exchange.
// The request comes from requestWithUrl, adjusted (time-out, headers such as "Content-Type").
struct SitePostRequest {
    SiteURLRequest request;
    std::string body;
};

// Blocking fetch of the bytes behind a URL: a file URL is read from disk, anything
// else goes over HTTP(S) with the application's user agent. Redirects stay on the web, and a
// request made over https only follows redirects to https.
class VXSiteRequest {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Result = TaskResult<Bytes>;

    // Integer in the standard user defaults: the body size requestWithUrl accepts (default
    // 64 MiB; 0 or less: the default).
    static constexpr const char* kMaximumBodySizeKey = "SiteRequestMaximumBodySize";
    static constexpr std::uint64_t kDefaultMaximumBodySize = 64ull << 20;

    // name "/" version " (build " build "; Linux " major.minor.patch ")", built once.
    static std::string userAgent();
    // The same text for a given information dictionary and system version.
    static std::string userAgentFor(const platform::PlistValue::Dictionary& info, int major,
                                    int minor, int patch);
    static SiteURLRequest requestWithUrl(const QUrl& url);

    // Blocks the calling thread until the bytes or an error are there. A status outside
    // 200...299 is SiteRequestErrors::kBadServerResponse whatever the body.
    // A body past the request's maximum is SiteRequestErrors::kDataLengthExceedsMaximum.
    static std::optional<Bytes> dataFromURL(const QUrl& url, std::optional<VXError>* error = nullptr);
    static Result data(const QUrl& url);
    // The same for a request made by requestWithUrl and then adjusted.
    static Result data(const SiteURLRequest& request);

    // Blocks the calling thread until the answer's HTTP status (any, 3xx included) or an error
    // as above is there. Only http and https URLs are sent.
    static TaskResult<long> post(const SitePostRequest& post);
};
