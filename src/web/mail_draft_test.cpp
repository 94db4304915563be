/*
 * Checks the mail drafts without starting a real program: a recording launcher stands in for the
 * desktop and notes each argument vector. The tests cover the choice between the two programs, the
 * encoding of the link, refused recipients, the support address setting and the system texts. The
 * last test runs the watching form of open through a table of endings and waits on the main run
 * loop for each outcome.
 */
#include "web/mail_draft.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include <cerrno>
#include <chrono>
#include <optional>

#include "foundation/workspace_helpers.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"

namespace {

// Records what would be started; programs named in `missing` cannot be started.
class RecordingLauncher : public WorkspaceLauncher {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> missing;
    std::optional<int> exitStatus;  // none: the program runs on
    // Looks only at the program's name, and sets ENOENT as a real start of an absent program
    // would, since open derives its reason from errno. A failed start is not recorded.
    bool spawnDetached(const std::vector<std::string>& argv) override {
        if (std::find(missing.begin(), missing.end(), argv.at(0)) != missing.end()) {
            errno = ENOENT;
            return false;
        }
        started.push_back(argv);
        return true;
    }
    // Calls ended before returning, so a test needs no real process; a launcher without an exit
    // status never calls it.
    bool spawnDetachedWatchingExit(const std::vector<std::string>& argv, std::function<void(int)> ended) override {
        if (!spawnDetached(argv)) return false;
        if (exitStatus) ended(*exitStatus);
        return true;
    }
};

// The body mixes line breaks, query separators and shell syntax, so a launcher argument equal to
// it shows that nothing was split, escaped or expanded.
const MailDraft kDraft{"support@velmora.com", "Ordwell Concern", "\n\nSent from:Ordwell v1\n& =?; $(rm -rf ~)\n"};

TEST(MailDraft, GoesToXdgEmailAsSeparateArguments) {
    RecordingLauncher launcher;
    EXPECT_TRUE(MailDraftSender::open(kDraft, &launcher));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"xdg-email", "--subject", "Ordwell Concern", "--body",
                                                             kDraft.body, "support@velmora.com"}));
}

// With xdg-email missing, the only recorded start must be xdg-open. The two bytes C3 AB of the
// subject appear as "%C3%AB" and the space as "%20", not "+".
TEST(MailDraft, WithoutXdgEmailAMailtoLinkCarriesNonAsciiTextAsUtf8) {
    RecordingLauncher launcher;
    launcher.missing = {"xdg-email"};
    const MailDraft draft{"support@velmora.com", "Zo\xc3\xab Concern", "caf\xc3\xa9 & tea=1\n"};
    EXPECT_TRUE(MailDraftSender::open(draft, &launcher));
    ASSERT_EQ(launcher.started.size(), 1u);
    ASSERT_EQ(launcher.started[0].at(0), "xdg-open");
    const std::string link = launcher.started[0].at(1);
    EXPECT_EQ(link.rfind("mailto:support@velmora.com?Subject=Zo%C3%AB%20Concern&body=", 0), 0u) << link;
    // An independent reader of the link gets the texts back whole.
    const QUrlQuery query(QUrl(QString::fromStdString(link)));
    EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded).toStdString(), draft.subject);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(), draft.body);
    // Had the body's "&" stayed unencoded, " tea=1" would count as a third item.
    EXPECT_EQ(query.queryItems().size(), 2);

    launcher.missing = {"xdg-email", "xdg-open"};
    EXPECT_FALSE(MailDraftSender::open(draft, &launcher));
}

// The empty record matters as well as the false result: it shows the recipient was refused before
// any program was started.
TEST(MailDraft, ARecipientThatIsEmptyOrLooksLikeAnOptionOpensNothing) {
    RecordingLauncher launcher;
    EXPECT_FALSE(MailDraftSender::open({"", "s", "b"}, &launcher));
    EXPECT_FALSE(MailDraftSender::open({"--utf8", "s", "b"}, &launcher));
    EXPECT_TRUE(launcher.started.empty());
}

// The first check relies on the setting being absent; removing it at the end keeps the shared
// defaults clean for other tests.
TEST(MailDraft, TheSupportAddressIsASetting) {
    auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(MailDraftSender::supportAddress(), MailDraftSender::kDefaultSupportAddress);
    defaults->setObject(platform::PlistValue("help@example.org"), MailDraftSender::kSupportAddressKey);
    EXPECT_EQ(MailDraftSender::supportAddress(), "help@example.org");
    defaults->removeObjectForKey(MailDraftSender::kSupportAddressKey);
}

TEST(MailDraft, SystemTextsNameTheSystemAndAKnownArchitecture) {
    EXPECT_FALSE(MailDraftSender::operatingSystemVersionString().empty());
    const std::string arch = MailDraftSender::executableArchitectureDescription();
    EXPECT_TRUE(arch == "i386" || arch == "ppc" || arch == "x86_64" || arch == "arm64" || arch == "ppc64" ||
                arch == "unknown")
        << arch;
}

}  // namespace

namespace {

// What a draft's outcome says, for each end of the mail program: the link names the recipient only.
TEST(MailDraft, TheOutcomeSaysWhetherAMailProgramTookTheDraft) {
    using Reason = LinkOpenFailure::Reason;
    // Each row gives the programs that are missing, the exit status of the one that starts, and
    // the expected reason with its detail. The detail is an exit status when a program ran and an
    // errno value when none did.
    const struct {
        const char* name;
        std::vector<std::string> missing;
        std::optional<int> status;
        std::string recipient;
        std::optional<Reason> reason;  // none: taken
        int detail;
    } cases[] = {
        {"the mail program shows the draft", {}, 0, "support@velmora.com", std::nullopt, 0},
        {"no mail program on the desktop", {}, 3, "support@velmora.com", Reason::noProgramForLink, 3},
        {"xdg-email fails otherwise", {}, 4, "support@velmora.com", Reason::openerFailed, 4},
        {"xdg-open's answer without xdg-email", {"xdg-email"}, 3, "support@velmora.com", Reason::noProgramForLink, 3},
        {"neither program is there", {"xdg-email", "xdg-open"}, std::nullopt, "support@velmora.com", Reason::openerMissing,
         ENOENT},
        {"a recipient that looks like an option", {}, 0, "-x", Reason::openerNotStarted, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLauncher launcher;
        launcher.missing = c.missing;
        launcher.exitStatus = c.status;
        // Two levels: the outer one tells whether the outcome has been called, the inner one is
        // what it said. A plain optional could not tell "taken" from "not heard yet".
        std::optional<std::optional<LinkOpenFailure>> told;
        MailDraft draft = kDraft;
        draft.recipient = c.recipient;
        // The result is ignored because the outcome is what is tested; it must also arrive when
        // open returns false, as for "-x".
        MailDraftSender::open(draft, &launcher, [&](const std::optional<LinkOpenFailure>& failure) { told = failure; });
        // The outcome is queued on the main queue, so the loop has to run. Waiting here also keeps
        // told alive until the callback has written to it.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return told.has_value(); }, std::chrono::seconds(5)));
        ASSERT_EQ(told->has_value(), c.reason.has_value());
        if (!c.reason) continue;
        EXPECT_EQ((*told)->reason, *c.reason);
        EXPECT_EQ((*told)->detail, c.detail);
        // Subject and body must not appear in the reported link.
        EXPECT_EQ((*told)->url, QUrl(QString::fromStdString("mailto:" + c.recipient)));
    }
}

}  // namespace
