#pragma once

// An e-mail draft for the user's mail program, and the texts of the running system that support
// drafts carry. The rate dialog uses it; the support drafts of the web pages and the promotion
// code reuse the same sender and texts.
//
// The draft opens in the user's mail program and nothing is sent without the user. It goes to
// xdg-email by argument vector; when that cannot be started, a "mailto:" link with subject and
// body percent-encoded as UTF-8 is opened with xdg-open. Never through a shell, so no text of
// the draft can change what runs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"

struct MailDraft {
    std::string recipient;
    std::string subject;
    std::string body;
};

class MailDraftSender {
public:
    // Text in the standard user defaults: the maker's support mailbox.
    static constexpr const char* kSupportAddressKey = "SupportEmailAddress";
    static constexpr const char* kDefaultSupportAddress = "support@velmora.com";

    static std::string supportAddress();

    // xdg-email --subject S --body B RECIPIENT
    static std::vector<std::string> xdgEmailArguments(const MailDraft& draft);
    // "mailto:RECIPIENT?Subject=S&body=B", every byte outside the unreserved characters of
    // URIs percent-encoded (UTF-8 stays UTF-8, "&" and "=" cannot split the query).
    static std::string mailtoURL(const MailDraft& draft);

    // Opens the draft; false when neither program could be started, or the recipient is empty
    // or looks like an option. nullptr: the real launcher.
    static bool open(const MailDraft& draft, WorkspaceLauncher* launcher = nullptr);
    // As open, and `outcome` hears, on the main queue, what became of the draft: none once the
    // program ended well (or a signal ended it), else why no mail program took it (the failure's
    // link is "mailto:" and the recipient alone). A program that is still running has heard
    // nothing yet. nullptr: the workspace's launcher.
    using Outcome = std::function<void(const std::optional<LinkOpenFailure>& failure)>;
    static bool open(const MailDraft& draft, WorkspaceLauncher* launcher, Outcome outcome);

    // The operating system as a user names it and its kernel release
    // ("Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64").
    static std::string operatingSystemVersionString();
    // The running executable's architecture: "i386", "ppc", "x86_64", "arm64", "ppc64" or
    // "unknown".
    static std::string executableArchitectureDescription();
};
