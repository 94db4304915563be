// Not built yet: Debian's cpp-httplib is a compiled library (its header only declares the
// server), and ordwell_httplib gives the include folder but does not link libcpp-httplib.
// Once it does (pkg-config "cpp-httplib"), rename this file to vx_site_request_http_test.cpp.

#include "foundation/vx_site_request.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/utsname.h>

#include <algorithm>
#include <thread>

namespace {

using Bytes = VXSiteRequest::Bytes;

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A loopback server on an ephemeral port for the whole suite.
class SiteRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new httplib::Server;
        auto& s = *server_;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        s.Get("/s299", [](const httplib::Request&, httplib::Response& r) {
            r.status = 299;
            r.set_content("edge", "text/plain");
        });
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
        port_ = s.bind_to_any_port("127.0.0.1");
        thread_ = new std::thread([] { server_->listen_after_bind(); });
        // The socket listens from bind_to_any_port on, so requests queue until the loop runs.
    }
    static void TearDownTestSuite() {
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
    }
    static QUrl url(const std::string& path) {
        return QUrl(QString::fromStdString("http://127.0.0.1:" + std::to_string(port_) + path));
    }

    static inline httplib::Server* server_ = nullptr;
    static inline std::thread* thread_ = nullptr;
    static inline int port_ = 0;
};

TEST_F(SiteRequestTest, StatusCodes) {
    struct Case {
        const char* path;
        std::optional<std::string> body;  // none: kBadServerResponse
    } cases[] = {{"/ok", "hello"}, {"/s299", "edge"}, {"/empty", ""},
                 {"/to-ok", "hello"}, {"/s304", std::nullopt}, {"/s404", std::nullopt}};
    for (const auto& c : cases) {
        std::optional<VXError> error;
        const auto data = VXSiteRequest::dataFromURL(url(c.path), &error);
        if (c.body) {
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

TEST_F(SiteRequestTest, RedirectsStayOnTheWeb) {
    std::optional<VXError> error;
    EXPECT_FALSE(VXSiteRequest::dataFromURL(url("/to-file"), &error));
    EXPECT_EQ(error.value().domain(), SiteRequestErrors::kURLErrorDomain);
    EXPECT_EQ(error.value().code(), SiteRequestErrors::kUnsupportedURL);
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
    const std::string numbers = sent.substr(at + 8, sent.size() - at - 9);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '.'), 2) << sent;
    EXPECT_EQ(numbers.find_first_not_of("0123456789."), std::string::npos) << sent;
    const std::string release = u.release;
    const std::string majorMinor = numbers.substr(0, numbers.rfind('.'));
    EXPECT_EQ(release.rfind(majorMinor, 0), 0u) << release << " vs " << sent;
    const auto request = VXSiteRequest::requestWithUrl(url("/ok"));
    EXPECT_EQ(request.timeoutInterval, 60);
    EXPECT_EQ(request.headers.at("User-Agent"), VXSiteRequest::userAgent());
}

}  // namespace
