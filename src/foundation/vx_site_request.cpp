#include "foundation/vx_site_request.h"

#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "platform/user_defaults.h"

#include <QFile>

#include <curl/curl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <set>

namespace {

std::string infoText(const platform::PlistValue::Dictionary& info, const char* key,
                     const char* fallback) {
    const auto it = info.find(key);
    if (it == info.end()) return fallback;
    auto text = it->second.asString();
    return text ? *text : fallback;
}

// The running kernel's release ("6.1.0-18-amd64") as three numbers.
void kernelVersion(int& major, int& minor, int& patch) {
    major = minor = patch = 0;
    struct utsname u;
    if (::uname(&u) != 0) return;
    int* parts[] = {&major, &minor, &patch};
    const char* p = u.release;
    for (int* part : parts) {
        if (*p < '0' || *p > '9') break;
        long value = 0;
        while (*p >= '0' && *p <= '9' && value < 1000000) value = value * 10 + (*p++ - '0');
        *part = static_cast<int>(value);
        if (*p != '.') break;
        ++p;
    }
}

VXError makeError(const char* domain, std::int64_t code, std::string description) {
    return VXError(domain, code, {{VXError::kLocalizedDescriptionKey, std::move(description)}});
}

VXError urlError(std::int64_t code, std::string description) {
    return makeError(SiteRequestErrors::kURLErrorDomain, code, std::move(description));
}

VXError posixError(int err) {
    return makeError(SiteRequestErrors::kPOSIXErrorDomain, err, std::strerror(err));
}

std::int64_t urlErrorCode(CURLcode rc) {
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: return SiteRequestErrors::kTimedOut;
        case CURLE_UNSUPPORTED_PROTOCOL: return SiteRequestErrors::kUnsupportedURL;
        case CURLE_URL_MALFORMAT: return SiteRequestErrors::kBadURL;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return SiteRequestErrors::kCannotFindHost;
        case CURLE_COULDNT_CONNECT: return SiteRequestErrors::kCannotConnectToHost;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return SiteRequestErrors::kNetworkConnectionLost;
        case CURLE_ABORTED_BY_CALLBACK: return SiteRequestErrors::kCancelled;
        case CURLE_TOO_MANY_REDIRECTS: return SiteRequestErrors::kHTTPTooManyRedirects;
        case CURLE_PEER_FAILED_VERIFICATION: return SiteRequestErrors::kServerCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: return SiteRequestErrors::kSecureConnectionFailed;
        default: return SiteRequestErrors::kUnknown;
    }
}

// The body as it arrives, decoded, up to the request's maximum.
struct BodySink {
    VXSiteRequest::Bytes bytes;
    std::uint64_t maximum = 0;
    bool exceeded = false;
};

size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    const size_t n = size * count;
    if (n > sink->maximum - sink->bytes.size()) {
        sink->exceeded = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    sink->bytes.insert(sink->bytes.end(), data, data + n);
    return n;
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiFree {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The requests in flight, so that the end of the process can wake each from its wait and none
// holds the exit until a silent server's time-out.
class RequestsInFlight {
public:
    static RequestsInFlight& shared() {
        static RequestsInFlight* requests = [] {
            auto* made = new RequestsInFlight();  // read by requests on any thread until exit
            platform::whenDispatchedWorkEnds([made] { made->abandonAll(); });
            return made;
        }();
        return *requests;
    }

    // False once the process ends: the request is not to start.
    bool add(CURLM* multi) {
        std::lock_guard lock(mutex_);
        if (abandoned_) return false;
        multis_.insert(multi);
        return true;
    }
    void remove(CURLM* multi) {
        std::lock_guard lock(mutex_);
        multis_.erase(multi);
    }
    bool abandoned() const {
        std::lock_guard lock(mutex_);
        return abandoned_;
    }

private:
    void abandonAll() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        for (CURLM* multi : multis_) curl_multi_wakeup(multi);
    }

    mutable std::mutex mutex_;
    std::set<CURLM*> multis_;
    bool abandoned_ = false;
};

// curl_easy_perform, except that the end of the process ends the wait at once
// (CURLE_ABORTED_BY_CALLBACK).
CURLcode performUntilExit(CURL* c) {
    std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    RequestsInFlight& inFlight = RequestsInFlight::shared();
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    if (inFlight.add(multi.get())) {
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
            if (running == 0) {
                int left = 0;
                result = CURLE_GOT_NOTHING;
                while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                    if (message->msg == CURLMSG_DONE) result = message->data.result;
                }
                break;
            }
            // A wake-up that comes before the poll ends the next poll at once.
            if (inFlight.abandoned()) break;
            if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
        }
        inFlight.remove(multi.get());
    }
    curl_multi_remove_handle(multi.get(), c);
    return result;
}

VXSiteRequest::Result readFileURL(const QUrl& url) {
    const QByteArray path = QFile::encodeName(url.toLocalFile());
    std::FILE* f = std::fopen(path.constData(), "rb");
    if (!f) {
        return VXSiteRequest::Result::failed(posixError(errno));
    }
    VXSiteRequest::Bytes bytes;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed) return VXSiteRequest::Result::failed(posixError(err));
    return VXSiteRequest::Result::succeeded(std::move(bytes));
}

// Whole seconds for curl: at least 1, so that a short time-out never reads as "none".
long timeoutSeconds(double interval) {
    if (!(interval > 1)) return 1;
    return static_cast<long>(std::min(std::ceil(interval), 1e6));
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// One exchange with a web server, up to the answer's status. A GET follows redirects and keeps
// the answer's body in *body; a POST (postBody given) takes a redirect as its answer, drops the
// body unread and ends within the time-out, since its answer is only a status.
TaskResult<long> exchange(const SiteURLRequest& request, const std::string* postBody, VXSiteRequest::Bytes* body) {
    using Result = TaskResult<long>;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const auto outcome = Result::failed(urlError(SiteRequestErrors::kUnknown, "unknown error"));
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) return outcome;

    const std::string url = request.url.toString(QUrl::FullyEncoded).toStdString();
    const bool secure = request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    std::unique_ptr<curl_slist, SlistFree> headers;
    for (const auto& [name, value] : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), (name + ": " + value).c_str());
        if (!grown) return outcome;
        (void)headers.release();
        headers.reset(grown);
    }
    BodySink sink;
    sink.maximum = request.maximumBodySize;
    char message[CURL_ERROR_SIZE] = {};
    const long timeout = timeoutSeconds(request.timeoutInterval);
    CURL* c = curl.get();
    // An option that does not take would leave the request less guarded than it looks.
    CURLcode setup = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (setup == CURLE_OK) setup = curl_easy_setopt(c, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_WRITEFUNCTION, postBody ? discard : collect);
    set(CURLOPT_WRITEDATA, &sink);
    set(CURLOPT_ERRORBUFFER, message);
    set(CURLOPT_NOSIGNAL, 1L);
    // Only the web, also after redirects: a server must not send us to file: or any other
    // scheme, nor a secure request to plain http.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, postBody ? 0L : 1L);
    set(CURLOPT_MAXREDIRS, 16L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.extraCertificateAuthorities.empty()) set(CURLOPT_CAINFO, request.extraCertificateAuthorities.c_str());
    // The request's time-out bounds the wait for a connection and any silence of the
    // server, not the length of a download that keeps arriving.
    set(CURLOPT_CONNECTTIMEOUT, timeout);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, timeout);
    set(CURLOPT_ACCEPT_ENCODING, "");
    // A declared length past the maximum is refused before the body comes.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::uint64_t>(
                                       request.maximumBodySize, std::numeric_limits<curl_off_t>::max())));
    if (postBody) {
        set(CURLOPT_TIMEOUT, timeout);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        set(CURLOPT_POSTFIELDS, postBody->data());
    }
    if (setup != CURLE_OK) {
        return Result::failed(urlError(
            SiteRequestErrors::kUnknown, std::string("cannot set up the request: ") + curl_easy_strerror(setup)));
    }

    const CURLcode rc = performUntilExit(c);
    if (sink.exceeded || rc == CURLE_FILESIZE_EXCEEDED) {
        return Result::failed(
            urlError(SiteRequestErrors::kDataLengthExceedsMaximum,
                     "the response is larger than " + std::to_string(request.maximumBodySize) + " bytes"));
    }
    if (secure && rc == CURLE_UNSUPPORTED_PROTOCOL) {
        // The first address was https, so only a redirect can have been refused.
        return Result::failed(urlError(SiteRequestErrors::kAppTransportSecurityRequiresSecureConnection,
                                       "a secure request was redirected to an address that is not https"));
    }
    if (rc != CURLE_OK) {
        return Result::failed(urlError(urlErrorCode(rc), message[0] ? message : curl_easy_strerror(rc)));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (body) *body = std::move(sink.bytes);
    return Result::succeeded(status);
}

VXSiteRequest::Result fetch(const SiteURLRequest& request) {
    VXSiteRequest::Bytes body;
    const auto answer = exchange(request, nullptr, &body);
    if (answer.isFailed()) return VXSiteRequest::Result::failed(answer.error());
    const long status = answer.value();
    if (status < 200 || status > 299) {
        return VXSiteRequest::Result::failed(urlError(
            SiteRequestErrors::kBadServerResponse, "bad server response (status " + std::to_string(status) + ")"));
    }
    return VXSiteRequest::Result::succeeded(std::move(body));
}

}  // namespace

std::string VXSiteRequest::userAgentFor(const platform::PlistValue::Dictionary& info, int major,
                                        int minor, int patch) {
    return infoText(info, "CFBundleName", "Unknown") + "/" +
           infoText(info, "CFBundleShortVersionString", "0") + " (build " +
           infoText(info, "CFBundleVersion", "0") + "; Linux " + std::to_string(major) + "." +
           std::to_string(minor) + "." + std::to_string(patch) + ")";
}

std::string VXSiteRequest::userAgent() {
    static const std::string agent = [] {
        int major, minor, patch;
        kernelVersion(major, minor, patch);
        return userAgentFor(platform::Bundle::main().infoDictionary(), major, minor, patch);
    }();
    return agent;
}

SiteURLRequest VXSiteRequest::requestWithUrl(const QUrl& url) {
    SiteURLRequest request;
    request.url = url;
    request.timeoutInterval = 60;
    request.headers["User-Agent"] = userAgent();
    const std::int64_t maximum = platform::UserDefaults::standard()->integerForKey(kMaximumBodySizeKey);
    request.maximumBodySize = maximum > 0 ? static_cast<std::uint64_t>(maximum) : kDefaultMaximumBodySize;
    return request;
}

VXSiteRequest::Result VXSiteRequest::data(const QUrl& url) {
    if (url.isLocalFile()) return readFileURL(url);
    return data(requestWithUrl(url));
}

VXSiteRequest::Result VXSiteRequest::data(const SiteURLRequest& request) {
    const QUrl& url = request.url;
    if (url.isLocalFile()) return readFileURL(url);
    if (!url.isValid() || url.isEmpty()) return Result::failed(urlError(SiteRequestErrors::kBadURL, "bad URL"));
    return fetch(request);
}

TaskResult<long> VXSiteRequest::post(const SitePostRequest& post) {
    const QUrl& url = post.request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        return TaskResult<long>::failed(urlError(SiteRequestErrors::kUnsupportedURL, "unsupported URL"));
    }
    return exchange(post.request, &post.body, nullptr);
}

std::optional<VXSiteRequest::Bytes> VXSiteRequest::dataFromURL(const QUrl& url,
                                                                std::optional<VXError>* error) {
    Result result = data(url);
    if (result.isSucceeded()) return std::move(result.value());
    if (error) *error = result.error();
    return std::nullopt;
}
