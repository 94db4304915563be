/*
 * Looks up a text by table and key, and fills a text's placeholders with names and counts.
 * format() walks its format once from left to right, copying plain characters and handing each
 * matched argument to append(), which writes it by the type it holds. Written arguments are not
 * scanned again, so a "%@" inside a name stays as it is.
 */
#include "localization/text_table.h"

#include <algorithm>

#include <QLocale>
#include <QString>

#include "platform/bundle.h"

namespace localization {

std::string text(std::string_view table, std::string_view key, std::string_view englishDefault) {
    return platform::Bundle::main().localizedString(std::string(key), std::string(englishDefault),
                                                    std::string(table));
}

namespace {

std::string countText(std::int64_t count) {
    // The default locale decides the digit grouping: 1234 reads "1,234" in US English.
    return QLocale().toString(static_cast<qlonglong>(count)).toStdString();
}

void append(std::string& out, const FormatArgument& argument) {
    if (const auto* textArgument = std::get_if<std::string_view>(&argument)) {
        out.append(*textArgument);
    } else {
        out.append(countText(std::get<std::int64_t>(argument)));
    }
}

}  // namespace

std::string format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    const std::size_t count = arguments.size();
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;  // the argument a plain placeholder takes
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        if (format[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        // "%N$@" names argument N (from 1); the index is capped so a huge one reads nothing.
        std::size_t digitsEnd = i + 1;
        std::size_t position = 0;
        for (; digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9'; ++digitsEnd) {
            // With two arguments, "%99$@" gives 9, capped to 3, then 39, capped to 3 again; a long
            // run of digits cannot overflow.
            position = std::min(position * 10 + static_cast<std::size_t>(format[digitsEnd] - '0'), count + 1);
        }
        const bool positional = digitsEnd > i + 1 && digitsEnd < format.size() && format[digitsEnd] == '$';
        const std::size_t spec = positional ? digitsEnd + 1 : i + 1;
        if (spec == format.size() || (format[spec] != '@' && format[spec] != 'd')) {
            // Only the percent sign is written; the following turns copy the rest, so "%s" stays
            // "%s".
            out.push_back(c);
            continue;
        }
        // A translation may order the placeholders differently from the English text;
        // each argument is still written as what it is.
        const std::size_t index = positional ? position - 1 : next;
        if ((!positional || position > 0) && index < count) {
            append(out, arguments.begin()[index]);
            // A numbered placeholder also moves the plain ones: with a and b, "%2$@ %1$@ %@" gives
            // "b a b".
            next = index + 1;
        } else {
            // A placeholder without an argument, "%0$@" included, stays in the text as written and
            // leaves next alone.
            out.append(format.substr(i, spec + 1 - i));
        }
        i = spec;
    }
    return out;
}

}  // namespace localization
