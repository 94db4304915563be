#include "localization/text_table.h"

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
    std::string out;
    out.reserve(format.size());
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        const char spec = format[i + 1];
        if (spec == '%') {
            out.push_back('%');
            ++i;
        } else if (spec == '@' || spec == 'd') {
            // A translation may order the placeholders differently from the English text;
            // each argument is still written as what it is.
            if (next != arguments.end()) {
                append(out, *next++);
            } else {
                out.append(format.substr(i, 2));
            }
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace localization
