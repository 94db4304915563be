#include "promotion/manager/promo_manager.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "testsupport/temp_home.h"

namespace {

using platform::PlistValue;
using Info = PlistValue::Dictionary;

const std::string kWideAmpersand = "\xEF\xBC\x86";

// The main bundle for one test: an application with the given Info.plist values.
struct MainBundle {
    testsupport::TempDir dir;
    explicit MainBundle(const PlistValue::Dictionary& info) {
        dir.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
        platform::Bundle::setMainForTesting((dir.path() / "Ordwell.app").string());
    }
    ~MainBundle() { platform::Bundle::restoreMainForTesting(); }
};

struct SubId {
    explicit SubId(std::optional<std::string> subId) {
        PromoManager::setSubIdSource({[subId] { return subId; }, [subId] { return subId; }});
    }
    ~SubId() { PromoManager::setSubIdSource({}); }
};

// Records what would be started; programs named in `missing` cannot be started.
class RecordingLauncher : public WorkspaceLauncher {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> missing;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        if (std::find(missing.begin(), missing.end(), argv.at(0)) != missing.end()) return false;
        started.push_back(argv);
        return true;
    }
};

struct Launcher {
    std::shared_ptr<RecordingLauncher> recording = std::make_shared<RecordingLauncher>();
    Launcher() { VXWorkspace::setLauncherForTesting(recording); }
    ~Launcher() { VXWorkspace::setLauncherForTesting(nullptr); }
};

TEST(PromoManager, VersionsCombineReleaseBuildAndSubId) {
    struct Case {
        std::string release, build;
        std::optional<std::string> subId;
        std::string withSubId, withBuild, withMarks;
    };
    const std::vector<Case> cases = {
        {"6.1", "120", "7", "120.7", "6.1 (120.7)", "6.1 (120.7) Pro"},
        {"6.1", "120", std::nullopt, "120", "6.1 (120)", "6.1 (120) Pro"},
        {"120", "120", std::nullopt, "120", "120", "120 (120) Pro"},
        {"6.1", "", std::nullopt, "", "6.1", "6.1 Pro"},
        {"", "120", "", "120", "", " Pro"},
    };
    for (const Case& c : cases) {
        PlistValue::Dictionary info{{"CFBundleName", "Ordwell Pro"}};
        if (!c.release.empty()) info["CFBundleShortVersionString"] = c.release;
        if (!c.build.empty()) info["VX_USER_DISPLAYABLE_BUILD_NUMBER"] = c.build;
        MainBundle bundle(info);
        SubId subId(c.subId);
        EXPECT_EQ(PromoManager::getAppBuildVersionWithSubId(), c.withSubId) << c.release << "/" << c.build;
        EXPECT_EQ(PromoManager::getAppReleaseVersionWithBuildNumber(), c.withBuild) << c.release << "/" << c.build;
        EXPECT_EQ(PromoManager::getAppReleaseVersionWithBuildNumberWithMarks(), c.withMarks)
            << c.release << "/" << c.build;
    }
}

TEST(PromoManager, TheNameLosesItsEditionAndDefaultsToSpanwick) {
    {
        MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
        EXPECT_EQ(PromoManager::getAppName(), "Ordwell");
        EXPECT_EQ(PromoManager::getAppNameWithMarks(), "Ordwell Pro");
    }
    MainBundle nameless(Info{{"CFBundleIdentifier", "com.velmora.ordwell"}});
    EXPECT_EQ(PromoManager::getAppName(), "Spanwick");
    EXPECT_EQ(PromoManager::getAppNameWithMarks(), "Spanwick Pro");
}

TEST(PromoManager, MachineNamesAreThoseMailAlwaysCarried) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x86_64", "x86_64"}, {"aarch64", "arm64"}, {"arm64", "arm64"}, {"i386", "i386"}, {"ppc", "ppc"},
        {"ppc64", "ppc64"},   {"i686", "unknown"},  {"riscv64", "unknown"}, {"", "unknown"}};
    for (const auto& [machine, name] : cases) EXPECT_EQ(PromoManager::architectureNameOfMachine(machine), name) << machine;
}

TEST(PromoManager, TheDraftCarriesTypeBodyAndWhereItWasSentFrom) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"},
                       {"CFBundleIdentifier", "com.velmora.ordwell"},
                       {"CFBundleShortVersionString", "6.1"},
                       {"VX_USER_DISPLAYABLE_BUILD_NUMBER", "120"}});
    SubId subId("7");
    const std::string info = "Ordwell 6.1 (120.7) Pro\ncom.velmora.ordwell\nOS X " +
                             MailDraftSender::operatingSystemVersionString() + " (" +
                             PromoManager::machineArchitectureDescription() + ")\n";
    EXPECT_EQ(PromoManager::emailInformationBlock(), info);

    struct Case {
        std::optional<std::string> type, body;
        std::string subject, text;
    };
    const std::vector<Case> cases = {
        {"Freezes", "A & B", "Ordwell Pro Freezes", "A " + kWideAmpersand + " B\n\nSent from:\n" + info},
        {std::nullopt, "hello", "Ordwell Pro", "hello\n\nSent from:\n" + info},
        {"", "hello", "Ordwell Pro ", "hello\n\nSent from:\n" + info},
        {"Check for Updates issue", std::nullopt, "Ordwell Pro Check for Updates issue", "\n\nSent from:\n" + info},
        {"Q&A", "", "Ordwell Pro Q" + kWideAmpersand + "A", "\n\nSent from:\n" + info},
    };
    for (const Case& c : cases) {
        const MailDraft draft = PromoManager::emailDraftOfType(c.type, c.body);
        EXPECT_EQ(draft.subject, c.subject);
        EXPECT_EQ(draft.body, c.text);
        EXPECT_EQ(draft.recipient, MailDraftSender::supportAddress());
    }
}

TEST(PromoManager, TheDraftGoesToXdgEmailAsAnArgumentVector) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
    Launcher launcher;
    PromoManager::getInstance().createEmailOfType("Freezes", "$(touch /tmp/x); A & B");
    ASSERT_EQ(launcher.recording->started.size(), 1u);
    const MailDraft draft = PromoManager::emailDraftOfType("Freezes", "$(touch /tmp/x); A & B");
    EXPECT_EQ(launcher.recording->started[0], (std::vector<std::string>{"xdg-email", "--subject", "Ordwell Pro Freezes",
                                                                        "--body", draft.body, draft.recipient}));
}

TEST(PromoManager, WithoutXdgEmailANonAsciiNameGoesAsUtf8InAMailtoLink) {
    MainBundle bundle(Info{{"CFBundleName", "Orw\xc3\xa9ll Pro"}});
    Launcher launcher;
    launcher.recording->missing = {"xdg-email"};
    PromoManager::getInstance().createEmailOfType("Freezes", "caf\xc3\xa9 & tea");
    ASSERT_EQ(launcher.recording->started.size(), 1u);
    ASSERT_EQ(launcher.recording->started[0].at(0), "xdg-open");
    const std::string link = launcher.recording->started[0].at(1);
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%:@?=&"),
              std::string::npos)
        << link;
    EXPECT_NE(link.find("Subject=Orw%C3%A9ll%20Pro%20Freezes&"), std::string::npos) << link;
    const QUrlQuery query(QUrl(QString::fromStdString(link)));
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
              PromoManager::emailDraftOfType("Freezes", "caf\xc3\xa9 & tea").body);
}

TEST(PromoManager, WithNoMailProgramOneLineIsLogged) {
    MainBundle bundle(Info{{"CFBundleName", "Ordwell Pro"}});
    Launcher launcher;
    launcher.recording->missing = {"xdg-email", "xdg-open"};
    testing::internal::CaptureStderr();
    PromoManager::getInstance().createEmailOfType(std::nullopt, "text");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("e-mail"), std::string::npos) << logged;
}

}  // namespace
