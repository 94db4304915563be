#pragma once

// A page's URL read from its text, as the page handlers compare it: the scheme and host exactly
// as written (a URL parser would lower-case both, and the handlers' rules are case-sensitive),
// and query items without resolving against a base.

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PageURL {
    // Text before the first ":" when it is a scheme (a letter, then letters, digits, "+-."); none
    // for a text without one.
    static std::optional<QString> scheme(const QString& url);
    // The authority after "scheme://" less any user part and port; none without "//" or when empty.
    static std::optional<QString> host(const QString& url);

    using QueryItem = std::pair<QString, std::optional<QString>>;
    // The query items in order, percent-decoded ("+" stays); an item without "=" has no value.
    static std::vector<QueryItem> queryItems(const QString& url);
    // The value of the first item of that name; none without such an item or for one without a
    // value.
    static std::optional<QString> queryItemValue(const QString& url, const QString& name);
};

// Whether a "file:" URL names an existing file inside contentFolder or the main bundle's
// resources, after resolving links and "..": a page may read only its own content.
bool isAllowedLocalFile(const QString& url, const std::optional<std::string>& contentFolder);
