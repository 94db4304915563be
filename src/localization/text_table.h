#pragma once

// The mechanism that every text table (a class whose name ends in `Localizable`) shares:
// a member looks its key up in the strings table named after its class in the main bundle
// and falls back to the English default written beside the key. Tables keep no state and
// repeat the lookup on every read, so a member may be read from any thread.
//
// A table lists its entries with the macros below:
//
//     class FooLocalizable {
//     public:
//         ORDWELL_TEXT_TABLE(FooLocalizable)
//         ORDWELL_TEXT(titleString, "FooLocalizable_TitleString", "Title")
//         ORDWELL_FORMATTED_TEXT(countString, "FooLocalizable_CountString", "%d items",
//                                (std::int64_t count), (count))
//     };

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace localization {

// The localized text of `key` in the strings table `table` of the main bundle for the
// user's language, or `englishDefault` where there is none. Never fails.
std::string text(std::string_view table, std::string_view key, std::string_view englishDefault);

// One value inserted into a formatted text: a text for "%@", a count for "%d".
using FormatArgument = std::variant<std::string_view, std::int64_t>;

// Fills `format` with `arguments`: "%N$@" or "%N$d" takes argument N (counted from 1), a
// plain "%@" or "%d" the argument after the one the placeholder before it took (the first at
// the start), and "%%" writes one percent sign. Only `format` is read as a format: an argument's own "%" is
// inserted as it stands. A count is written with the digit grouping of the user's locale.
// A placeholder without an argument left stays as written; any other "%" sequence is kept.
std::string format(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace localization

#define ORDWELL_TEXT_TABLE(Table) \
    static constexpr std::string_view tableName = #Table;

#define ORDWELL_TEXT(member, key, englishDefault)                     \
    static std::string member() {                                     \
        return ::localization::text(tableName, key, englishDefault);  \
    }

#define ORDWELL_TEXT_EXPAND(...) __VA_ARGS__

// `parameters` is the parenthesised parameter list, `arguments` the parenthesised list of
// values to insert, in the order of the placeholders.
#define ORDWELL_FORMATTED_TEXT(member, key, englishDefault, parameters, arguments)   \
    static std::string member parameters {                                          \
        return ::localization::format(::localization::text(tableName, key, englishDefault), \
                                      {ORDWELL_TEXT_EXPAND arguments});              \
    }
