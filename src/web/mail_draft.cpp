/*
 * Turns a mail draft into the start of one of two desktop programs: xdg-email first, xdg-open with
 * a "mailto:" link only when the first cannot be started. The two open functions share the
 * recipient check and this order; the one with an outcome also watches the exit status and reports
 * it later. The remaining functions supply texts for support drafts.
 */
#include "web/mail_draft.h"

#include <QByteArray>
#include <QSysInfo>

#include <cerrno>

#include "platform/dispatch.h"
#include "platform/user_defaults.h"

namespace {

// Qt keeps letters, digits and "-._~" and encodes the rest, so "a b&c" becomes "a%20b%26c".
std::string encoded(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

}  // namespace

// A stored empty text counts as unset.
std::string MailDraftSender::supportAddress() {
    auto stored = platform::UserDefaults::standard()->stringForKey(kSupportAddressKey);
    return stored && !stored->empty() ? *stored : kDefaultSupportAddress;
}

// The recipient comes last and has no option name before it, so callers must first refuse one
// starting with "-".
std::vector<std::string> MailDraftSender::xdgEmailArguments(const MailDraft& draft) {
    return {"xdg-email", "--subject", draft.subject, "--body", draft.body, draft.recipient};
}

std::string MailDraftSender::mailtoURL(const MailDraft& draft) {
    // "@" stays readable in the address; everything else that is not unreserved is encoded.
    const std::string address =
        QByteArray::fromStdString(draft.recipient).toPercentEncoding("@").toStdString();
    return "mailto:" + address + "?Subject=" + encoded(draft.subject) + "&body=" + encoded(draft.body);
}

bool MailDraftSender::open(const MailDraft& draft, WorkspaceLauncher* launcher) {
    // xdg-email would read such a recipient as one of its options.
    if (draft.recipient.empty() || draft.recipient.front() == '-') return false;
    static WorkspaceLauncher real;
    WorkspaceLauncher& l = launcher ? *launcher : real;
    if (l.spawnDetached(xdgEmailArguments(draft))) return true;
    return l.spawnDetached({"xdg-open", mailtoURL(draft)});
}

bool MailDraftSender::open(const MailDraft& draft, WorkspaceLauncher* launcher, Outcome outcome) {
    const QUrl address(QString::fromStdString("mailto:" + draft.recipient));
    // Posts to the main queue, so the outcome is never called from inside open; the block holds
    // its own copy because it may run after open has returned.
    auto tell = [outcome](std::optional<LinkOpenFailure> failure) {
        if (!outcome) return;
        platform::DispatchQueue::main().async([outcome, failure = std::move(failure)] { outcome(failure); });
    };
    if (draft.recipient.empty() || draft.recipient.front() == '-') {
        tell(LinkOpenFailure{address, LinkOpenFailure::Reason::openerNotStarted, EINVAL});
        return false;
    }
    const std::shared_ptr<WorkspaceLauncher> workspace = launcher ? nullptr : VXWorkspace::launcher();
    WorkspaceLauncher& l = launcher ? *launcher : *workspace;
    // Both programs answer 3 when nothing on the desktop takes mail.
    auto ended = [tell, address](int status) {
        if (status <= 0) {
            tell(std::nullopt);
            return;
        }
        tell(LinkOpenFailure{address, status == 3 ? LinkOpenFailure::Reason::noProgramForLink : LinkOpenFailure::Reason::openerFailed,
                             status});
    };
    // Cleared so that an older error is not taken for this start's.
    errno = 0;
    // Once xdg-email has started, a bad exit status is only reported; xdg-open is not tried.
    if (l.spawnDetachedWatchingExit(xdgEmailArguments(draft), ended)) return true;
    errno = 0;
    if (l.spawnDetachedWatchingExit({"xdg-open", mailtoURL(draft)}, ended)) return true;
    // Saved before building the failure, which could change errno.
    const int error = errno;
    tell(LinkOpenFailure{address, error == ENOENT ? LinkOpenFailure::Reason::openerMissing : LinkOpenFailure::Reason::openerNotStarted,
                         error});
    return false;
}

std::string MailDraftSender::operatingSystemVersionString() {
    return (QSysInfo::prettyProductName() + " " + QSysInfo::kernelVersion()).toStdString();
}

// Chosen when compiling, so it names the build's target.
std::string MailDraftSender::executableArchitectureDescription() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "arm64";
#elif defined(__i386__)
    return "i386";
#elif defined(__powerpc64__)
    return "ppc64";
#elif defined(__powerpc__)
    return "ppc";
#else
    return "unknown";
#endif
}
