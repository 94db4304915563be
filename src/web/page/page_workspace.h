#pragma once

// What a page may cause on the desktop: open a web or mail link, put text on the clipboard, start
// or look for one of the maker's other applications. The handlers of every page go through the
// one shared instance, so tests put a recording one in its place.
//
// - Only http, https and mailto links leave a page; every other scheme is refused, never handed
//   to the desktop. A mail link keeps its address and the items to, cc, subject and body: the
//   rest (an attachment among them) is dropped.
// - Applications: the plain instance knows none; the program sets one that starts desktop entries.

#include <QString>

#include <memory>
#include <optional>
#include <string>

class PageWorkspace {
public:
    virtual ~PageWorkspace() = default;

    static std::shared_ptr<PageWorkspace> shared();
    // None: the plain instance again.
    static void setShared(std::shared_ptr<PageWorkspace> workspace);

    // The mail link with only its address and the allowed items; none when the text is no mailto.
    static std::optional<QString> cleanedMailto(const QString& url);

    // Opens the link in the user's browser or mail program (after the rule above); false when it
    // was refused or nothing could be started.
    virtual bool openURL(const QString& url);
    // Replaces the clipboard's contents with plain text.
    virtual void copyText(const QString& text);
    virtual bool openApp(const std::string& bundleId);
    virtual bool isAppInstalled(const std::string& bundleId);

protected:
    // The link after the rule, to a program that opens it.
    virtual bool openCheckedURL(const QString& url);
};
