/*
 * Fetches from real servers on the loopback address and checks the bytes or the error code that
 * comes back. One plain HTTP server, held in static members, starts before the suite's first test
 * and stops after its last; url() turns a handler's path into an address on its port. Handlers run
 * on the server's side while the test's own thread blocks in the fetch. The https test adds a
 * second server with a certificate made on the spot. Tests that adjust a request take it from
 * requestWithUrl first, so the defaults are in place.
 */
#include "foundation/vx_site_request.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/utsname.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

using Bytes = VXSiteRequest::Bytes;

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A body of `size` bytes in `chunk`-byte pieces; no length announced when `chunked`.
void serveBody(httplib::Response& r, std::size_t size, bool chunked) {
    if (!chunked) {
        r.set_content(std::string(size, 'x'), "application/octet-stream");
        return;
    }
    // The provider is called again with the offset reached so far until done() is signalled. For
    // 65536 bytes that is four pieces of 16384, the last one starting at offset 49152.
    r.set_chunked_content_provider("application/octet-stream", [size](size_t offset, httplib::DataSink& sink) {
        const std::string piece(std::min<std::size_t>(16384, size - offset), 'x');
        sink.write(piece.data(), piece.size());
        if (offset + piece.size() == size) sink.done();
        return true;
    });
}

std::string gzipped(const std::string& plain) {
    z_stream z {};
    // Window bits 15 is the largest window; adding 16 makes zlib write a gzip header and trailer
    // instead of its own format, which is what "Content-Encoding: gzip" announces.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // An upper bound for these settings, so it is asked for after deflateInit2. With that much
    // room a single deflate call with Z_FINISH completes the stream.
    std::string out(deflateBound(&z, plain.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // The bound is larger than the result; only the bytes produced are kept.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// 16 MiB of zeros in well under 64 KiB.
const std::string& bomb() {
    // Compressed once, on first use. Initialisation of a local static is thread-safe, which
    // matters as both the test and a server handler call this.
    static const std::string bytes = gzipped(std::string(16 << 20, '\0'));
    return bytes;
}

// A loopback server on an ephemeral port for the whole suite.
class SiteRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new httplib::Server;
        auto& s = *server_;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        // The last status that still counts as success.
        s.Get("/s299", [](const httplib::Request&, httplib::Response& r) {
            r.status = 299;
            r.set_content("edge", "text/plain");
        });
        // A 3xx without a target: there is nothing to follow, so it is judged as a status outside
        // 200...299.
        s.Get("/s304", [](const httplib::Request&, httplib::Response& r) { r.status = 304; });
        s.Get("/s404", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
        s.Get("/agent", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.get_header_value("User-Agent"), "text/plain");
        });
        s.Get("/to-ok", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/hostname");
        });
        // `n` is the size in bytes; for `chunked` its presence counts, not its value.
        s.Get("/bytes", [](const httplib::Request& q, httplib::Response& r) {
            serveBody(r, std::stoul(q.get_param_value("n")), q.has_param("chunked"));
        });
        s.Get("/bomb", [](const httplib::Request&, httplib::Response& r) {
            // The body is compressed already; the header below only tells the client to decode it.
            r.set_content(bomb(), "application/octet-stream");
            r.set_header("Content-Encoding", "gzip");
        });
        // Far past the one-second floor, so that curl's once-a-second speed check is sure to
        // end the request first on a loaded machine.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::seconds(6));
            r.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so port_ is set by the time a test calls url().
        // The handlers above are registered earlier still, before any request can be served.
        port_ = s.bind_to_any_port("127.0.0.1");
        thread_ = new std::thread([] { server_->listen_after_bind(); });
        // The socket listens from bind_to_any_port on, so requests queue until the loop runs.
    }
    static void TearDownTestSuite() {
        // The order matters: stop() makes the listening call return, join() waits for that, and
        // only then may the server go, since the thread uses it. Deleting a thread that is still
        // joinable would end the program.
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
    }
    static QUrl url(const std::string& path) {
        return QUrl(QString::fromStdString("http://127.0.0.1:" + std::to_string(port_) + path));
    }

    // Static, so the thread's lambda and the handlers reach them without a capture.
    static inline httplib::Server* server_ = nullptr;
    static inline std::thread* thread_ = nullptr;
    static inline int port_ = 0;
};

TEST_F(SiteRequestTest, StatusCodes) {
    struct Case {
        const char* path;
        // "/empty" holds an empty string, not nullopt: a 200 without a body must succeed with zero
        // bytes.
        std::optional<std::string> body;  // none: kBadServerResponse
    } cases[] = {{"/ok", "hello"}, {"/s299", "edge"}, {"/empty", ""},
                 {"/to-ok", "hello"}, {"/s304", std::nullopt}, {"/s404", std::nullopt}};
    for (const auto& c : cases) {
        // Fresh for each case, so an error left by an earlier path cannot satisfy a later one.
        std::optional<VXError> error;
        const auto data = VXSiteRequest::dataFromURL(url(c.path), &error);
        if (c.body) {
            // The message is evaluated only when the assertion fails, so a success never reads the
            // empty error.
            ASSERT_TRUE(data) << c.path << ": " << error.value().localizedDescription();
            EXPECT_EQ(*data, bytesOf(*c.body)) << c.path;
        } else {
            EXPECT_FALSE(data) << c.path;
            EXPECT_EQ(error.value().domain(), SiteRequestErrors::kURLErrorDomain) << c.path;
            EXPECT_EQ(error.value().code(), SiteRequestErrors::kBadServerResponse) << c.path;
        }
    }
    // The result form says the same.
    EXPECT_TRUE(VXSiteRequest::data(url("/s299")).isSucceeded());
    EXPECT_TRUE(VXSiteRequest::data(url("/s404")).isFailed());
}

// The first answer is a valid redirect from the web to a local file. The fetch must end in an
// error instead of returning the file's contents.
TEST_F(SiteRequestTest, RedirectsStayOnTheWeb) {
    std::optional<VXError> error;
    EXPECT_FALSE(VXSiteRequest::dataFromURL(url("/to-file"), &error));
    EXPECT_EQ(error.value().domain(), SiteRequestErrors::kURLErrorDomain);
    EXPECT_EQ(error.value().code(), SiteRequestErrors::kUnsupportedURL);
}

TEST_F(SiteRequestTest, TheBodyIsCappedAfterDecoding) {
    constexpr std::size_t kCap = 64 * 1024;
    // If the compressed form were over the cap itself, "/bomb" would fail without showing that
    // decoded bytes are counted.
    ASSERT_LT(bomb().size(), kCap);
    // The cap is inclusive: 65536 bytes fit, 65537 do not. The chunked cases announce no length,
    // so the excess shows only as the body arrives. "/bomb" is below the cap on the wire and
    // 16777216 bytes once decoded.
    struct Case {
        std::string path;
        bool fits;
    } cases[] = {
        {"/bytes?n=65536", true},
        {"/bytes?n=65537", false},
        {"/bytes?n=65536&chunked=1", true},
        {"/bytes?n=1048576&chunked=1", false},
        {"/bomb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SiteURLRequest request = VXSiteRequest::requestWithUrl(url(c.path));
        request.maximumBodySize = kCap;
        const auto result = VXSiteRequest::data(request);
        if (c.fits) {
            ASSERT_TRUE(result.isSucceeded()) << result.error().localizedDescription();
            // Both fitting cases serve exactly kCap bytes, so a body cut short would show here.
            EXPECT_EQ(result.value().size(), kCap);
        } else {
            ASSERT_TRUE(result.isFailed());
            EXPECT_EQ(result.error().code(), SiteRequestErrors::kDataLengthExceedsMaximum)
                << result.error().localizedDescription();
        }
    }
    // The cap is a setting, with a generous default.
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    EXPECT_EQ(VXSiteRequest::requestWithUrl(url("/ok")).maximumBodySize, VXSiteRequest::kDefaultMaximumBodySize);
    platform::UserDefaults::standard()->setInteger(1000, VXSiteRequest::kMaximumBodySizeKey);
    EXPECT_EQ(VXSiteRequest::requestWithUrl(url("/ok")).maximumBodySize, 1000u);
    // This form takes no request to adjust, so the cap of 1000 must come from the setting; 1001
    // bytes is one too many.
    EXPECT_EQ(VXSiteRequest::data(url("/bytes?n=1001")).error().code(), SiteRequestErrors::kDataLengthExceedsMaximum);
    platform::UserDefaults::resetForTesting();
}

// Below a second, curl would read the time-out as "no limit" and wait for a slow server.
TEST_F(SiteRequestTest, ASubSecondTimeOutStillStopsASlowServer) {
    SiteURLRequest request = VXSiteRequest::requestWithUrl(url("/slow"));
    // Counts as one second, while the handler stays silent for six, so the time-out comes well
    // before the answer.
    request.timeoutInterval = 0.2;
    const auto result = VXSiteRequest::data(request);
    ASSERT_TRUE(result.isFailed());
    EXPECT_EQ(result.error().code(), SiteRequestErrors::kTimedOut);
}

// A self-signed certificate for 127.0.0.1, as PEM texts.
struct LoopbackCertificate {
    std::string certificate, key;

    LoopbackCertificate() {
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from a minute ago to an hour ahead, so a slightly differing clock does not reject
        // it.
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        // Points into the certificate: the entry added next changes it in place, and the name is
        // not freed separately.
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer equal to subject is what makes the certificate self-signed.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // The client matches an IP address against the subject alternative name. CA:TRUE lets the
        // same certificate serve as the authority that vouches for it, as the test passes this PEM
        // as an extra authority.
        for (auto [nid, value] : {std::pair {NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // Stores a copy at the end of the list, so the extension is freed right after.
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signed last, because the signature covers the fields and extensions set above.
        X509_sign(x, pkey, EVP_sha256());
        certificate = pem([&](BIO* b) { return PEM_write_bio_X509(b, x); });
        // No cipher and no passphrase: the key is written in plain PEM, so the server can load it
        // unprompted.
        key = pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, pkey, nullptr, nullptr, 0, nullptr, nullptr); });
        X509_free(x);
        EVP_PKEY_free(pkey);
    }

    template <class Write>
    static std::string pem(Write write) {
        BIO* b = BIO_new(BIO_s_mem());
        write(b);
        char* data = nullptr;
        const long n = BIO_get_mem_data(b, &data);
        // The data belongs to the BIO, so it is copied before BIO_free.
        std::string text(data, static_cast<std::size_t>(n));
        BIO_free(b);
        return text;
    }
};

// A secure request may be redirected only to another secure address.
TEST_F(SiteRequestTest, HttpsIsNotRedirectedToHttp) {
    // Declared before the server, so the PEM files outlive it.
    testsupport::TempDir dir;
    LoopbackCertificate cert;
    const std::string certPath = dir.write("cert.pem", cert.certificate).string();
    const std::string keyPath = dir.write("key.pem", cert.key).string();
    httplib::SSLServer secure(certPath.c_str(), keyPath.c_str());
    ASSERT_TRUE(secure.is_valid());
    const int securePort = secure.bind_to_any_port("127.0.0.1");
    const std::string secureBase = "https://127.0.0.1:" + std::to_string(securePort);
    secure.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("secure", "text/plain"); });
    secure.Get("/to-https", [&](const httplib::Request&, httplib::Response& r) { r.set_redirect(secureBase + "/ok"); });
    secure.Get("/to-http", [](const httplib::Request&, httplib::Response& r) {
        // The target exists and answers 200, so a failure comes from the change of scheme and not
        // from a dead address.
        r.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/ok");
    });
    std::thread serving([&] { secure.listen_after_bind(); });

    auto fetch = [&](const std::string& path) {
        SiteURLRequest request = VXSiteRequest::requestWithUrl(QUrl(QString::fromStdString(secureBase + path)));
        // Without this the self-signed certificate has no known authority and even "/ok" would
        // fail.
        request.extraCertificateAuthorities = certPath;
        return VXSiteRequest::data(request);
    };
    const auto direct = fetch("/ok");
    const auto toHttps = fetch("/to-https");
    const auto toHttp = fetch("/to-http");
    // Stopped and joined before the first ASSERT below: a failing ASSERT returns from the test,
    // and destroying a joinable thread would end the program.
    secure.stop();
    serving.join();

    ASSERT_TRUE(direct.isSucceeded()) << direct.error().localizedDescription();
    EXPECT_EQ(direct.value(), bytesOf("secure"));
    ASSERT_TRUE(toHttps.isSucceeded()) << toHttps.error().localizedDescription();
    EXPECT_EQ(toHttps.value(), bytesOf("secure"));
    ASSERT_TRUE(toHttp.isFailed());
    EXPECT_EQ(toHttp.error().code(), SiteRequestErrors::kAppTransportSecurityRequiresSecureConnection)
        << toHttp.error().localizedDescription();
    // Plain http may still move to https (and to http).
    EXPECT_EQ(VXSiteRequest::dataFromURL(url("/to-ok")), bytesOf("hello"));
}

TEST_F(SiteRequestTest, UserAgentIsSentAndNamesLinux) {
    const auto data = VXSiteRequest::dataFromURL(url("/agent"));
    ASSERT_TRUE(data);
    const std::string sent(data->begin(), data->end());
    EXPECT_EQ(sent, VXSiteRequest::userAgent());

    struct utsname u;
    ASSERT_EQ(::uname(&u), 0);
    // "...; Linux <major>.<minor>.<patch>)" with the running kernel's numbers.
    const auto at = sent.find("; Linux ");
    ASSERT_NE(at, std::string::npos) << sent;
    ASSERT_EQ(sent.back(), ')') << sent;
    // "; Linux " has 8 characters, and the ninth taken off is the closing parenthesis. In
    // "Tool/2.1 (build 210; Linux 13.4.1)" `at` is 19 and the size 34, so 6 characters from 27 on
    // give "13.4.1".
    const std::string numbers = sent.substr(at + 8, sent.size() - at - 9);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '.'), 2) << sent;
    EXPECT_EQ(numbers.find_first_not_of("0123456789."), std::string::npos) << sent;
    const std::string release = u.release;
    const std::string majorMinor = numbers.substr(0, numbers.rfind('.'));
    // Only major and minor are compared, as a prefix: "6.1.0" is cut to "6.1", which begins a
    // release such as "6.1.0-13".
    EXPECT_EQ(release.rfind(majorMinor, 0), 0u) << release << " vs " << sent;
    const auto request = VXSiteRequest::requestWithUrl(url("/ok"));
    EXPECT_EQ(request.timeoutInterval, 60);
    EXPECT_EQ(request.headers.at("User-Agent"), VXSiteRequest::userAgent());
}

}  // namespace
