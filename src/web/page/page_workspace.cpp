/*
 * Carries out what a page asks of the desktop, through one replaceable shared instance. A link
 * passes the scheme rule in openURL, and a mail link is rebuilt as well, before openCheckedURL
 * hands it on. Subclasses can replace that last step alone and keep the rule.
 */
#include "web/page/page_workspace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <array>

#include "foundation/workspace_helpers.h"
#include "web/page/page_url.h"

namespace {

std::shared_ptr<PageWorkspace>& sharedSlot() {
    static std::shared_ptr<PageWorkspace> slot;
    return slot;
}

}  // namespace

// Makes the plain instance on first use, and again after setShared has emptied the slot.
std::shared_ptr<PageWorkspace> PageWorkspace::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<PageWorkspace>();
    return slot;
}

void PageWorkspace::setShared(std::shared_ptr<PageWorkspace> workspace) { sharedSlot() = std::move(workspace); }

// "mailto:x?attach=f&Subject=A%26B" becomes "mailto:x?Subject=A%26B": names match in any case and
// keep their spelling.
std::optional<QString> PageWorkspace::cleanedMailto(const QString& url) {
    if (PageURL::scheme(url).value_or(QString()).toLower() != QLatin1String("mailto")) return std::nullopt;
    const qsizetype start = url.indexOf(QLatin1Char(':')) + 1;
    qsizetype end = url.indexOf(QLatin1Char('?'), start);
    if (end < 0) end = url.indexOf(QLatin1Char('#'), start);
    QString cleaned = QStringLiteral("mailto:") + url.mid(start, end < 0 ? -1 : end - start);
    static const std::array<QLatin1String, 4> kept {QLatin1String("to"), QLatin1String("cc"),
                                                    QLatin1String("subject"), QLatin1String("body")};
    QChar separator = QLatin1Char('?');
    for (const auto& [name, value] : PageURL::queryItems(url)) {
        const bool allowed =
            std::any_of(kept.begin(), kept.end(), [&](QLatin1String k) { return name.compare(k, Qt::CaseInsensitive) == 0; });
        // An item without "=" is dropped too.
        if (!allowed || !value) continue;
        // The value was decoded on reading, so it is encoded again; a bare "&" would start a new
        // item.
        cleaned += separator + name + QLatin1Char('=') +
                   QString::fromLatin1(QUrl::toPercentEncoding(*value));
        // Changes only after an item is kept, so the first kept one always follows "?".
        separator = QLatin1Char('&');
    }
    return cleaned;
}

bool PageWorkspace::openURL(const QString& url) {
    const QString scheme = PageURL::scheme(url).value_or(QString()).toLower();
    if (scheme == QLatin1String("mailto")) {
        const auto cleaned = cleanedMailto(url);
        return cleaned && openCheckedURL(*cleaned);
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return openCheckedURL(url);
}

bool PageWorkspace::openCheckedURL(const QString& url) { return VXWorkspace::openURL(QUrl(url)); }

void PageWorkspace::copyText(const QString& text) {
    // Without a GUI application there is no clipboard, and the text is dropped.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->clipboard()->setText(text);
    }
}

bool PageWorkspace::openApp(const std::string&) { return false; }

bool PageWorkspace::isAppInstalled(const std::string&) { return false; }
