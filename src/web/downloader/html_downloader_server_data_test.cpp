/*
 * Feeds small manifests to HTMLDownloaderServerData and checks the address chosen, the numbers
 * read and when the content counts as usable. Many of them come from manifest(), which wraps the
 * given entries in a Tools element, and are read with the configuration of validData(). Preferred
 * languages and system version are set through static functions, so the Languages and SystemAt
 * guards set them for a scope and put them back. A guard has to be in place before the server
 * object is built, since the constructor consults both.
 */
#include "web/downloader/html_downloader_server_data.h"

#include "web/downloader/html_downloader_test_support.h"

#include "platform/system_version.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using downloader_testing::validData;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A manifest with the given entries below <Tools>.
Bytes manifest(const std::string& entries) {
    // The Other element with version 9 is a decoy: a lookup that strayed outside Tools would give
    // 9 instead of the expected number.
    return bytesOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest><Other><version>9</version></Other><Tools>" +
                   entries + "</Tools></manifest>");
}

const std::string kPlain = "<version>4</version><majorVersion>2</majorVersion><url>https://cdn.example.invalid/p.zip</url>";

class Languages {
public:
    explicit Languages(std::vector<std::string> languages) {
        HTMLDownloaderLocales::setPreferredLanguagesSourceForTesting([languages] { return languages; });
    }
    // An empty source brings the system's languages back; without this, later tests would run with
    // the ones set here.
    ~Languages() { HTMLDownloaderLocales::setPreferredLanguagesSourceForTesting({}); }
};

class SystemAt {
public:
    explicit SystemAt(const char* version) { platform::SystemVersion::set(version); }
    ~SystemAt() { platform::SystemVersion::reset(); }
};

// In the first row fr_FR has no element, so fr is the match. In the third de_DE, de and en_US miss
// and en takes the address beside the version. With "de-DE" alone no try is left and the name is
// "default".
TEST(HTMLDownloaderServerData, TheLocaleIsChosenByThePreferredLanguages) {
    const std::string localized = kPlain +
        "<localizedUrls><fr>https://cdn.example.invalid/fr.zip</fr><en>https://cdn.example.invalid/never.zip</en>"
        "<it>https://cdn.example.invalid/it.zip</it></localizedUrls>";
    struct Case {
        std::vector<std::string> languages;
        std::string entries;
        const char* identifier;
        const char* url;
    } cases[] = {
        {{"fr-FR", "en-US"}, localized, "fr", "https://cdn.example.invalid/fr.zip"},
        // "en" is the address below the root, never the localized "en" element.
        {{"en-GB", "fr-FR"}, localized, "en", "https://cdn.example.invalid/p.zip"},
        {{"de-DE", "en-US"}, kPlain + "<localizedUrls><it>https://cdn.example.invalid/it.zip</it></localizedUrls>", "en",
         "https://cdn.example.invalid/p.zip"},
        {{"de-DE"}, kPlain + "<localizedUrls><it>x</it></localizedUrls>", "default", "https://cdn.example.invalid/p.zip"},
        {{"fr-FR"}, kPlain, "default", "https://cdn.example.invalid/p.zip"},
        {{"pt_BR.UTF-8"}, kPlain + "<localizedUrls><pt_BR>https://cdn.example.invalid/br.zip</pt_BR></localizedUrls>",
         "pt_BR", "https://cdn.example.invalid/br.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        Languages languages(c.languages);
        const HTMLDownloaderServerData server(validData(), manifest(c.entries));
        EXPECT_TRUE(server.isCanBeUsed());
        EXPECT_EQ(server.localizationIdentifier(), c.identifier);
        EXPECT_EQ(server.url(), QUrl(c.url));
        EXPECT_EQ(server.version(), 4);
        EXPECT_EQ(server.majorVersion(), 2);
    }
    // The script "Hans" is passed over for the country CN. "C" is too short for a language and the
    // last tag is empty, so neither gives an identifier.
    EXPECT_EQ(HTMLDownloaderLocales::identifiersFor({"fr-FR", "en-US", "zh-Hans-CN", "it", "C", ""}),
              (std::vector<std::string>{"fr_FR", "fr", "en_US", "en", "zh_CN", "zh", "it"}));
}

TEST(HTMLDownloaderServerData, MinimumSystemVersionIsPaddedToThreeParts) {
    struct Case {
        const char* system;
        const char* minimum;
        bool fits;
    } cases[] = {
        {"10.15", "10.15", true},   {"10.14.9", "10.15", false}, {"13.0", "13", true},
        {"12.9", "13", false},      {"12.6.1", "12.6.1.4", true}, {"12.6", "12.6.1.4", false},
        {"15.0", "bad", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + c.minimum);
        SystemAt system(c.system);
        const HTMLDownloaderServerData server(
            validData(), manifest(kPlain + "<data>minimum-system-version:" + std::string(c.minimum) + "</data>"));
        EXPECT_EQ(server.isSystemVersionFits(), c.fits);
        // The manifest is otherwise usable, so the system version alone decides here.
        EXPECT_EQ(server.isCanBeUsed(), c.fits);
    }
}

TEST(HTMLDownloaderServerData, ExpirationAndApplicationIndex) {
    const double now = 1'800'000'000;
    const HTMLDownloaderServerData atNow(validData(), manifest(kPlain + "<data>expiration:1800000000</data>"));
    EXPECT_TRUE(atNow.isCanBeUsed(now));
    // The time is floored to 1800000000, which is not past the limit; one full second later it is.
    EXPECT_TRUE(atNow.isCanBeUsed(now + 0.9));
    EXPECT_FALSE(atNow.isCanBeUsed(now + 1));
    // Goes through the overload that reads the clock; second 1000 lies in 1970.
    EXPECT_FALSE(HTMLDownloaderServerData(validData(), manifest(kPlain + "<data>expiration:1000</data>")).isCanBeUsed());

    // With 2 configured the manifest needs at least 2, and a missing element fails. With -1 the
    // manifest's index is not compared, so even 0 passes.
    struct Case {
        std::int32_t configured;
        const char* entry;  // the index element, or none
        bool usable;
    } cases[] = {{2, "<maxIndex>3</maxIndex>", true}, {2, "<maxIndex>2</maxIndex>", true},
                 {2, "<maxIndex>1</maxIndex>", false}, {2, nullptr, false}, {-1, "<maxIndex>0</maxIndex>", true},
                 {-1, nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.configured) + (c.entry ? c.entry : " none"));
        auto data = validData();
        data->currentAppIndex = c.configured;
        data->xml_max_app_index_tag = "maxIndex";
        const HTMLDownloaderServerData server(data, manifest(kPlain + (c.entry ? c.entry : "")));
        EXPECT_EQ(server.isCanBeUsed(), c.usable);
        if (!c.entry) {
            EXPECT_EQ(server.currentAppIndex(), -1);
        }
    }
}

// "wide" and the empty element read as 0 and fall back just as "-5" does, while " 300px" skips the
// blank and stops at the "p". No row has a height element, so the height stays 480.
TEST(HTMLDownloaderServerData, PageSizeFallsBackToTheEmbeddedOne) {
    auto data = validData();
    data->width->embeddedValue = 640;
    data->height->embeddedValue = 480;
    struct Case {
        const char* width;
        double expected;
    } cases[] = {{"0", 640}, {"-5", 640}, {"", 640}, {"wide", 640}, {"320", 320}, {" 300px", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const HTMLDownloaderServerData server(data, manifest(kPlain + "<width>" + c.width + "</width>"));
        EXPECT_EQ(server.windowSize(), (HTMLDownloaderServerData::Size{c.expected, 480}));
    }
}

TEST(HTMLDownloaderServerData, CustomDataIsKeysAndValues) {
    // "bad" has no colon and "a:b:c" has two, so neither gives an entry, and the second auto-show
    // replaces the first.
    const HTMLDownloaderCustomData data(std::string("refresh-rate: 86400; auto-show:1;bad;a:b:c;auto-show:2"));
    ASSERT_TRUE(data.customData());
    EXPECT_EQ(*data.customData(), (std::map<std::string, std::string>{{"refresh-rate", "86400"}, {"auto-show", "2"}}));
    EXPECT_EQ(data.refreshRate(), 86400);
    EXPECT_EQ(data.autoShow(), "2");
    EXPECT_FALSE(data.objectForKey("bad"));
    EXPECT_FALSE(HTMLDownloaderCustomData(std::nullopt).customData());
    EXPECT_EQ(HTMLDownloaderCustomData(std::nullopt).refreshRate(), 0);

    // The value holds no colon, so the pair is kept. customData() returns the element's raw text,
    // not the parsed map.
    const HTMLDownloaderServerData limited(validData(), manifest(kPlain + "<data>start-date:2026-01-01</data>"));
    EXPECT_TRUE(limited.hasTimeLimit());
    EXPECT_EQ(limited.customData(), "start-date:2026-01-01");
    EXPECT_FALSE(HTMLDownloaderServerData(validData(), manifest(kPlain)).hasTimeLimit());
}

// The rows fail at different steps: no data, a parse error, no Tools below the root, a version of
// 0 ("x" reads as 0 too), a missing version or address, a document type. The last fails because
// Tools is looked for among the root's children.
TEST(HTMLDownloaderServerData, BadManifestsAreNotUsable) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<manifest><Tools><version>1</version><url>https://x.invalid/p.zip</url></Tools>",  // unclosed
        "<manifest><Other><version>1</version><url>https://x.invalid/p.zip</url></Other></manifest>",
        "<manifest><Tools><version>0</version><url>https://x.invalid/p.zip</url></Tools></manifest>",
        "<manifest><Tools><version>x</version><url>https://x.invalid/p.zip</url></Tools></manifest>",
        "<manifest><Tools><url>https://x.invalid/p.zip</url></Tools></manifest>",
        "<manifest><Tools><version>3</version></Tools></manifest>",
        "<!DOCTYPE m [<!ENTITY e \"3\">]><manifest><Tools><version>&e;</version><url>https://x.invalid/p.zip</url></Tools></manifest>",
        "<Tools><version>3</version><url>https://x.invalid/p.zip</url></Tools>",  // R is the root itself
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const HTMLDownloaderServerData server(validData(), bytesOf(text));
        EXPECT_FALSE(server.isCanBeUsed());
    }
    // An address that is not a URL leaves the address empty; the manifest is still usable.
    const HTMLDownloaderServerData odd(validData(), manifest("<version>3</version><url>::not a url</url>"));
    EXPECT_TRUE(odd.isCanBeUsed());
    EXPECT_TRUE(odd.url().isEmpty());
    // Text split by comments and CDATA is read whole.
    const HTMLDownloaderServerData split(validData(), manifest("<version>1<!-- c -->2</version><url><![CDATA[https://x.invalid/a?b=1&c=2]]></url>"));
    // The comment leaves two text nodes, "1" and "2", joined to 12. Inside CDATA the "&" needs no
    // escape, so the address keeps its whole query.
    EXPECT_EQ(split.version(), 12);
    EXPECT_EQ(split.url(), QUrl("https://x.invalid/a?b=1&c=2"));
}

}  // namespace
