/*
 * Checks what needs no server: the user-agent text for given inputs, the reading of file URLs and
 * the refusal of other schemes. Failures are read from the optional error, whose domain tells a
 * disk error from a URL error. The tests share no state.
 */
#include "foundation/vx_site_request.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

namespace {

using Bytes = VXSiteRequest::Bytes;

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(SiteRequestUserAgent, Form) {
    using platform::PlistValue;
    PlistValue::Dictionary info{{"CFBundleName", PlistValue(std::string("Tool"))},
                                {"CFBundleShortVersionString", PlistValue(std::string("2.1"))},
                                {"CFBundleVersion", PlistValue(std::string("210"))}};
    EXPECT_EQ(VXSiteRequest::userAgentFor(info, 13, 4, 1), "Tool/2.1 (build 210; Linux 13.4.1)");
    // A name of the wrong type counts as missing and gives "Unknown"; a missing build or version
    // gives "0".
    info["CFBundleName"] = PlistValue(std::int64_t{7});
    info.erase("CFBundleVersion");
    EXPECT_EQ(VXSiteRequest::userAgentFor(info, 6, 1, 0), "Unknown/2.1 (build 0; Linux 6.1.0)");
    EXPECT_EQ(VXSiteRequest::userAgentFor({}, 6, 1, 0), "Unknown/0 (build 0; Linux 6.1.0)");
}

TEST(SiteRequestFiles, FileURLsAreReadFromDisk) {
    testsupport::TempDir dir;
    // The explicit length keeps the zero byte: the bare literal would end after "<p>", 3 bytes
    // instead of 9.
    const auto file = dir.write("page.html", std::string("<p>\0x</p>", 9));
    const auto data = VXSiteRequest::dataFromURL(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, bytesOf(std::string("<p>\0x</p>", 9)));

    // A missing file is a reading error.
    std::optional<VXError> error;
    EXPECT_FALSE(VXSiteRequest::dataFromURL(
        QUrl::fromLocalFile(QString::fromStdString((dir.path() / "missing").string())), &error));
    EXPECT_EQ(error.value().domain(), SiteRequestErrors::kPOSIXErrorDomain);
    EXPECT_EQ(error.value().code(), ENOENT);
}

TEST(SiteRequestFiles, OnlyTheWebIsFetched) {
    // Other schemes are refused before any connection is made.
    std::optional<VXError> error;
    EXPECT_FALSE(VXSiteRequest::dataFromURL(QUrl("ftp://127.0.0.1:9/x"), &error));
    EXPECT_EQ(error.value().domain(), SiteRequestErrors::kURLErrorDomain);
    EXPECT_EQ(error.value().code(), SiteRequestErrors::kUnsupportedURL);
    // An empty URL must fail too; which code it gives is left open.
    EXPECT_TRUE(VXSiteRequest::data(QUrl()).isFailed());
}

}  // namespace
