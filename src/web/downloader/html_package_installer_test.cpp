/*
 * Checks the address rule alone, on parsed URLs and without any network access.
 */
#include "web/downloader/html_package_installer.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

TEST(HTMLPackageInstallerTest, ContentComesOverHttpsOrFromALoopbackAddress) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://pages.example/m.xml", true},
        {"http://127.0.0.1:8080/m.xml", true},
        {"http://127.4.5.6/m.xml", true},
        {"http://[::1]/m.xml", true},
        {"http://LocalHost/m.xml", true},
        // Names that only look like a loopback address.
        {"http://127.evil.example/m.xml", false},
        {"http://127.0.0.1.evil.example/m.xml", false},
        {"http://[::2]/m.xml", false},
        {"http://10.0.0.1/m.xml", false},
        {"ftp://127.0.0.1/m.xml", false},
        {"https:///m.xml", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HTMLPackageInstaller::isAllowedContentURL(QUrl(QString::fromUtf8(c.url))), c.allowed);
    }
}

}  // namespace
