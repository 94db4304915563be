/*
 * Turns a JSON description of text tables into C++ headers: one for each table, one for
 * accessibility identifiers if they are described, and a registry that lists every entry.
 * generate() parses the JSON, read() checks it and fills plain structs, and the write functions
 * build strings from those structs without checking again, so a new rule belongs in the reading
 * half. The first broken rule throws DataError, which generate() turns into an error text without
 * files. The "where" texts grow on the way down, so a message names the table, row or identifier
 * concerned.
 */
#include "localization/generator/text_table_generator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>

namespace localization::textgen {

namespace {

using nlohmann::json;

// Thrown inside this file only; generate() turns it into its error value.
struct DataError {
    std::string message;
};

// Being noreturn, it lets callers use a value right after its check, as member() does when it
// dereferences its iterator.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw DataError{where + ": " + what};
}

// For messages only, since nothing inside the text is escaped; text that goes into generated
// source passes through literal().
std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    // The ranges are spelled out so that the locale has no say and only ASCII letters count.
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!alpha(s[0])) return false;
    return std::all_of(s.begin(), s.end(), [&](char c) { return alpha(c) || digit(c); });
}

bool isHeaderFileName(std::string_view s) {
    // Three characters is the least that leaves a name before ".h", so "a.h" passes and ".h" does
    // not.
    if (s.size() < 3 || !s.ends_with(".h")) return false;
    return std::all_of(s.begin(), s.end() - 2,
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// "foo_localizable.h", or an include path to it such as "sidebar/foo_localizable.h".
bool isHeaderName(std::string_view s) {
    const std::size_t slash = s.rfind('/');
    if (slash == std::string_view::npos) return isHeaderFileName(s);
    std::size_t start = 0;
    while (start < slash) {
        const std::size_t end = s.find('/', start);
        const std::string_view folder = s.substr(start, end - start);
        // The first folder of the registry's header becomes a C++ namespace, so a folder has to be
        // an identifier. The same test refuses "../foo.h".
        if (folder.empty() || !isIdentifier(folder)) return false;
        start = end + 1;
    }
    return isHeaderFileName(s.substr(slash + 1));
}


// Catches a misspelt optional field, which would otherwise be ignored without a word.
void onlyFields(const json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            fail(where, "unknown field " + inQuotes(item.key()));
        }
    }
}

// The result refers into the given object, so it is valid only as long as that object lives
// unchanged.
const json& member(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) fail(where, std::string("missing ") + inQuotes(name));
    return *it;
}

std::string text(const json& object, const char* name, const std::string& where) {
    // A number or null is an error rather than being converted. An empty text passes, so callers
    // that need content test for it themselves.
    const json& value = member(object, name, where);
    if (!value.is_string()) fail(where, inQuotes(name) + " must be a text");
    return value.get<std::string>();
}

std::string optionalText(const json& object, const char* name, const std::string& where) {
    // An absent field and an empty text give the same result; a field of another type still fails.
    return object.contains(name) ? text(object, name, where) : std::string();
}

const json& array(const json& object, const char* name, const std::string& where) {
    const json& value = member(object, name, where);
    // An optional list is left out of the data when there is nothing in it; writing it as an empty
    // list is an error.
    if (!value.is_array() || value.empty()) fail(where, inQuotes(name) + " must be a list that is not empty");
    return value;
}

std::string upperFirst(std::string s) {
    // Raises an ASCII letter only; an underscore or a capital in front stays as it is.
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// ---- the data model -------------------------------------------------------------------------

enum class ArgType { text, count, taggedName };

// A taggedName is matched with placeholders like a text, but the generated member escapes it
// before formatting.
struct Arg {
    std::string name;
    ArgType type;
};

// Once readRow() returns, args and parameters hold the same entries, possibly in a different
// order. If oneDefault is set, there is exactly one entry and it is a count, which writeTable()
// relies on.
struct Row {
    std::string member;
    std::string key;
    std::string englishDefault;
    std::string comment;
    std::vector<Arg> args;  // in the order of the placeholders' numbers
    std::vector<Arg> parameters;  // in the order of the member's signature
    // A count text with a singular: read under key + "One" when the count is 1.
    std::optional<std::string> oneDefault;
};

// Which bundle a table's texts are looked up in: the application's, or the control kit's own.
enum class Bundle { main, package };

struct Table {
    std::string name;
    std::string header;
    std::string about;  // the header's opening comment
    // Written once at the top of the class as a note for translators on every entry, unlike a
    // row's own comment.
    std::string comment;
    std::vector<Row> rows;
    // Copied into the class line by line as they stand; only their being texts is checked.
    std::vector<std::string> declarations;  // hand-written members, defined in a source file
};

struct Identifier {
    std::string id;
    // Comes from accessibilityMemberName() unless an exception in the data replaces it.
    std::string member;
};

struct IdentifierGroup {
    // Used only as the comment above the group's constants.
    std::string screen;
    std::vector<Identifier> ids;
};

struct Accessibility {
    std::string name;
    std::string header;
    std::vector<IdentifierGroup> groups;
};

struct Data {
    std::string registryHeader;
    Bundle bundle = Bundle::main;
    std::vector<Table> tables;
    // Unset when the data has no such section; the registry is then written with an empty
    // identifier list.
    std::optional<Accessibility> accessibility;
};

// ---- reading and checking -------------------------------------------------------------------

bool sameKind(ArgType placeholder, ArgType argument) {
    // placeholders() yields only text and count, so a "%@" may take a text or a taggedName while
    // "%d" needs a count.
    return placeholder == ArgType::count ? argument == ArgType::count : argument != ArgType::count;
}

struct Placeholder {
    std::size_t argument;  // counted from 0
    ArgType type;
};

// The placeholders of a formatted text in order, each with the argument it takes as
// localization::format reads them: "%N$@" and "%N$d" argument N, a plain one the argument after
// the one the placeholder before it took; "%%" is a percent sign.
std::vector<Placeholder> placeholders(std::string_view format, const std::string& where) {
    std::vector<Placeholder> out;
    // The argument a plain placeholder would take. It also moves on after a numbered one: "%2$@
    // %@" takes arguments 1 and 2, counted from 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        std::size_t at = i + 1;
        std::size_t number = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') number = number * 10 + (format[at++] - '0');
        // Numbers in the format start at 1, so "%0$@" is not positional; the "$" is then seen as
        // the kind and refused.
        const bool positional = at > i + 1 && at < format.size() && format[at] == '$' && number > 0;
        if (positional) ++at;
        // The null character stands for the end of the format, so a lone "%" at the end is refused
        // below.
        const char kind = at < format.size() ? format[at] : '\0';
        // Only two percent signs side by side are an escape; "%1$%" goes on to the failure. The
        // extra step skips the second sign, which would otherwise start a placeholder.
        if (kind == '%' && at == i + 1) {
            ++i;
            continue;
        }
        // Digits without a "$" are refused too, so there are no widths such as "%5d". A bare sign
        // as in "100% done" has to be written "%%".
        if ((kind != '@' && kind != 'd') || (at > i + 1 && !positional)) {
            fail(where, "the default holds a \"%\" that is neither \"%@\", \"%d\", \"%N$@\", \"%N$d\" nor \"%%\"");
        }
        const std::size_t argument = positional ? number - 1 : next;
        out.push_back({argument, kind == 'd' ? ArgType::count : ArgType::text});
        next = argument + 1;
        // Leaves the index on the kind letter; the loop's own step then moves past it.
        i = at;
    }
    return out;
}

// Whether the placeholders take exactly the arguments, each of its kind ("%@" a text, "%d" a
// count); with `allowNone`, a text may also take none.
bool placeholdersMatch(const std::vector<Placeholder>& wanted, const std::vector<Arg>& args, bool allowNone) {
    std::vector<bool> taken(args.size(), false);
    for (const Placeholder& p : wanted) {
        if (p.argument >= args.size() || !sameKind(p.type, args[p.argument].type)) return false;
        // An argument may be taken more than once, as in "%1$@ and %1$@", but each has to be taken
        // at least once.
        taken[p.argument] = true;
    }
    // This comes after the loop but before the test of taken, since a text without placeholders
    // leaves every argument untaken.
    if (allowNone && wanted.empty()) return true;
    return std::all_of(taken.begin(), taken.end(), [](bool t) { return t; });
}


// Builds the key a row gets when it names none. For table T with prefixed keys, the stem
// "scanPathString" gives "T_ScanPathString" and "titleWithSettings" gives "T_Title_QMSettings".
std::string keyFormKey(const std::string& table, bool prefixed, const std::string& stem) {
    static constexpr std::string_view kSettings = "WithSettings";
    std::string key;
    // The size has to be greater, not equal, so that a stem that is just the suffix is not cut
    // down to nothing.
    if (stem.size() > kSettings.size() && stem.ends_with(kSettings)) {
        key = upperFirst(stem.substr(0, stem.size() - kSettings.size())) + "_QMSettings";
    } else {
        key = upperFirst(stem);
    }
    return prefixed ? table + "_" + key : key;
}

// Without "args" the row is a plain text. The order in the data is kept, because placeholder
// numbers count along it.
std::vector<Arg> readArgs(const json& row, const std::string& where) {
    std::vector<Arg> args;
    if (!row.contains("args")) return args;
    const json& list = array(row, "args", where);
    std::set<std::string> names;
    for (const json& entry : list) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            fail(where, "each of \"args\" must be [name, type]");
        }
        // Starts as text, so the chain below sets only the other two types and any unknown word
        // ends in the failure.
        Arg arg{entry[0].get<std::string>(), ArgType::text};
        const std::string type = entry[1].get<std::string>();
        if (type == "count") {
            arg.type = ArgType::count;
        } else if (type == "taggedName") {
            arg.type = ArgType::taggedName;
        } else if (type != "text") {
            fail(where, "parameter " + inQuotes(arg.name) + " has type " + inQuotes(type) +
                            "; the types are \"text\", \"count\" and \"taggedName\"");
        }
        if (!isIdentifier(arg.name)) fail(where, "parameter " + inQuotes(arg.name) + " is not a C++ name");
        if (!names.insert(arg.name).second) fail(where, "parameter " + inQuotes(arg.name) + " appears twice");
        args.push_back(std::move(arg));
    }
    return args;
}

// Checks one row and fills in what it leaves out. The arguments are read first, because the
// parameter order, the key stem and the placeholder check all depend on them.
Row readRow(const json& row, const Table& table, bool prefixed, const std::string& where) {
    if (!row.is_object()) fail(where, "a row must be an object");
    onlyFields(row, {"member", "argPart", "args", "parameters", "key", "comment", "default", "one"}, where);
    Row out;
    out.member = text(row, "member", where);
    if (!isIdentifier(out.member)) fail(where, inQuotes(out.member) + " is not a C++ name");
    out.englishDefault = text(row, "default", where);
    out.comment = optionalText(row, "comment", where);
    out.args = readArgs(row, where);
    // Without "parameters" the signature follows the placeholder order.
    out.parameters = out.args;
    if (row.contains("parameters")) {
        const json& order = array(row, "parameters", where);
        std::vector<Arg> parameters;
        for (const json& name : order) {
            // An entry that is not a text compares unequal to each name, so it ends in the same
            // failure as an unknown name.
            auto it = std::find_if(out.args.begin(), out.args.end(), [&](const Arg& a) { return name == a.name; });
            if (!name.is_string() || it == out.args.end()) fail(where, "\"parameters\" must name each of \"args\" once");
            parameters.push_back(*it);
        }
        std::set<std::string> names;
        for (const Arg& a : parameters) names.insert(a.name);
        // Both sizes are needed. For arguments a and b, the list [a, a] yields one distinct name,
        // while [a, b, a] yields two names but three entries.
        if (names.size() != out.args.size() || parameters.size() != out.args.size()) {
            fail(where, "\"parameters\" must name each of \"args\" once");
        }
        out.parameters = std::move(parameters);
    }

    // The key is formed from the member without the part that only describes its arguments:
    // scanPathStringWithName with the argPart "WithName" leaves "scanPathString".
    std::string stem = out.member;
    if (row.contains("argPart")) {
        const std::string argPart = text(row, "argPart", where);
        if (out.args.empty()) fail(where, "\"argPart\" without \"args\"");
        // The member has to be longer than its argPart, so the stem keeps at least one character.
        if (argPart.empty() || out.member.size() <= argPart.size() || !out.member.ends_with(argPart)) {
            fail(where, "the member does not end in its \"argPart\" " + inQuotes(argPart));
        }
        stem.resize(out.member.size() - argPart.size());
    }
    const std::string formKey = keyFormKey(table.name, prefixed, stem);
    if (row.contains("key")) {
        out.key = text(row, "key", where);
        if (out.key.empty()) fail(where, "the key is empty");
        // An explicit key is kept for real departures from the form, so a key in the data always
        // tells the reader something.
        if (out.key == formKey) fail(where, "the key is the one its table's form gives; leave it out");
    } else {
        out.key = formKey;
    }

    if (row.contains("one")) {
        out.oneDefault = text(row, "one", where);
        // The generated member picks between two keys by comparing its only argument with 1, which
        // needs that argument to be a count.
        if (out.args.size() != 1 || out.args[0].type != ArgType::count) {
            fail(where, "a row with \"one\" takes one parameter, a count");
        }
    }
    // A count text may leave the count to its translations.
    const bool countMayBeUnshown = out.oneDefault.has_value();
    // Both defaults go through the same check; the pointer is null when the row has no singular.
    for (const std::string* format : {&out.englishDefault, out.oneDefault ? &*out.oneDefault : nullptr}) {
        if (format == nullptr) continue;
        const std::vector<Placeholder> wanted = placeholders(*format, where);
        if (!placeholdersMatch(wanted, out.args, countMayBeUnshown)) {
            fail(where, "the default's placeholders (" + std::to_string(wanted.size()) +
                            ") do not match the parameters in number and kind (\"%@\" a text, \"%d\" a count)");
        }
    }
    return out;
}

Table readTable(const json& object, const std::string& where) {
    if (!object.is_object()) fail(where, "a table must be an object");
    onlyFields(object, {"name", "header", "keyForm", "about", "comment", "rows", "declarations"}, where);
    Table table;
    table.name = text(object, "name", where);
    // The name is read before the other fields so that their messages can already carry it.
    const std::string at = where + " " + inQuotes(table.name);
    if (!isIdentifier(table.name)) fail(at, "the name is not a C++ name");
    table.header = text(object, "header", at);
    if (!isHeaderName(table.header)) fail(at, "the header must be a name such as \"foo_localizable.h\"");
    table.comment = optionalText(object, "comment", at);
    table.about = optionalText(object, "about", at);
    if (object.contains("declarations")) {
        for (const json& line : array(object, "declarations", at)) {
            if (!line.is_string()) fail(at, "each of \"declarations\" must be a text");
            table.declarations.push_back(line.get<std::string>());
        }
    }
    const std::string form = text(object, "keyForm", at);
    if (form != "prefixed" && form != "plain") fail(at, "\"keyForm\" must be \"prefixed\" or \"plain\"");

    std::set<std::string> members, keys;
    const json& rows = array(object, "rows", at);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string rowWhere = at + ", row " + std::to_string(i + 1);
        // The row has not been checked yet, so its member is added to the message only if it can
        // be read as a text; readRow() reports the rest.
        if (rows[i].is_object() && rows[i].contains("member") && rows[i]["member"].is_string()) {
            rowWhere += " " + inQuotes(rows[i]["member"].get<std::string>());
        }
        Row row = readRow(rows[i], table, form == "prefixed", rowWhere);
        if (!members.insert(row.member).second) fail(rowWhere, "the member appears twice");
        if (!keys.insert(row.key).second) fail(rowWhere, "the key " + inQuotes(row.key) + " appears twice");
        // A singular uses up a second key: a row with the key "Files" and a "one" text also claims
        // "FilesOne", and another row with that key is refused.
        if (row.oneDefault && !keys.insert(row.key + "One").second) {
            fail(rowWhere, "the key " + inQuotes(row.key + "One") + " appears twice");
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Lower camel case: "scrollView" passes, "ScrollView" and "scroll_view" do not. An empty part, as
// between the dots of "a..b", fails here as well.
bool isComponent(std::string_view s) {
    return !s.empty() && s[0] >= 'a' && s[0] <= 'z' && isIdentifier(s) && s.find('_') == std::string_view::npos;
}

// Splits at the dots and keeps empty parts, so the result holds at least one element even for an
// empty text; accessibilityMemberName() relies on that when it takes the front.
std::vector<std::string> components(std::string_view id) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = id.find('.', start);
        out.emplace_back(id.substr(start, dot == std::string_view::npos ? id.npos : dot - start));
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

// With two parts the last one is free; with three or four it has to name a kind of control. So
// "sidebar.title" and "sidebar.add.button" pass and "sidebar.add.thing" fails.
void checkIdentifierForm(const std::string& id, const std::string& where) {
    static const std::set<std::string, std::less<>> kinds = {
        "label", "button", "image", "view", "table", "scrollView", "checkbox", "popupButton", "stackView",
        "progressIndicator", "progressBar", "pathControl", "webView", "field", "menuItem", "window"};
    const std::vector<std::string> parts = components(id);
    if (parts.size() < 2 || parts.size() > 4) fail(where, "an identifier has two to four parts");
    for (const std::string& part : parts) {
        if (!isComponent(part)) fail(where, "each part is a name in lower camel case");
    }
    // The one exception: the third part after "radial.sector" may be any component, as in
    // "radial.sector.first".
    const bool sector = parts.size() == 3 && parts[0] == "radial" && parts[1] == "sector";
    if (parts.size() >= 3 && !sector && !kinds.contains(parts.back())) {
        fail(where, "the last part " + inQuotes(parts.back()) + " is not a kind of control");
    }
}

// Reads the groups with names made by the rule, then applies the exceptions, and only then
// compares the member names, since an exception is the way to part two identifiers that the rule
// gives the same name.
Accessibility readAccessibility(const json& object, const std::string& where) {
    if (!object.is_object()) fail(where, "must be an object");
    onlyFields(object, {"name", "header", "groups", "exceptions"}, where);
    Accessibility out;
    out.name = text(object, "name", where);
    if (!isIdentifier(out.name)) fail(where, "the name is not a C++ name");
    out.header = text(object, "header", where);
    if (!isHeaderName(out.header)) fail(where, "the header must be a name such as \"foo.h\"");

    std::set<std::string> ids;
    const json& groups = array(object, "groups", where);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string groupWhere = where + " group " + std::to_string(g + 1);
        if (!groups[g].is_object()) fail(groupWhere, "a group must be an object");
        onlyFields(groups[g], {"screen", "ids"}, groupWhere);
        IdentifierGroup group{text(groups[g], "screen", groupWhere), {}};
        const json& list = array(groups[g], "ids", groupWhere);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string idWhere = groupWhere + ", id " + std::to_string(i + 1);
            if (!list[i].is_string()) fail(idWhere, "an identifier must be a text");
            const std::string id = list[i].get<std::string>();
            idWhere += " " + inQuotes(id);
            checkIdentifierForm(id, idWhere);
            if (!ids.insert(id).second) fail(idWhere, "the identifier appears twice");
            group.ids.push_back({id, accessibilityMemberName(id)});
        }
        out.groups.push_back(std::move(group));
    }

    if (object.contains("exceptions")) {
        const json& list = array(object, "exceptions", where);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string exWhere = where + " exception " + std::to_string(i + 1);
            const json& entry = list[i];
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
                fail(exWhere, "an exception must be [identifier, member]");
            }
            const std::string id = entry[0].get<std::string>();
            const std::string name = entry[1].get<std::string>();
            if (!isIdentifier(name)) fail(exWhere, inQuotes(name) + " is not a C++ name");
            // Points into out.groups, which no longer grows at this stage, so the pointer stays
            // valid. Identifiers are unique by now, so at most one matches and the search can run
            // on without a break.
            Identifier* found = nullptr;
            for (IdentifierGroup& group : out.groups) {
                for (Identifier& identifier : group.ids) {
                    if (identifier.id == id) found = &identifier;
                }
            }
            if (found == nullptr) fail(exWhere, inQuotes(id) + " is not one of the identifiers");
            // An exception that changes nothing is refused, which keeps leftovers out of the list
            // when an identifier is renamed.
            if (found->member == name) fail(exWhere, inQuotes(name) + " is the name the rule gives; leave it out");
            found->member = name;
        }
    }

    // Distinct identifiers can share a name, because the second of four parts is dropped:
    // "main.header.title.label" and "main.footer.title.label" both give mainTitleLabel, which
    // would declare the constant twice.
    std::set<std::string> members;
    for (const IdentifierGroup& group : out.groups) {
        for (const Identifier& identifier : group.ids) {
            if (!members.insert(identifier.member).second) {
                fail(where + " " + inQuotes(identifier.id), "its member name " + inQuotes(identifier.member) +
                                                               " is also another identifier's");
            }
        }
    }
    return out;
}

Data read(const json& root, const std::string& source) {
    if (!root.is_object()) fail(source, "the data must be an object");
    onlyFields(root, {"registryHeader", "bundle", "tables", "accessibility"}, source);
    Data data;
    data.registryHeader = text(root, "registryHeader", source);
    if (!isHeaderName(data.registryHeader)) fail(source, "\"registryHeader\" must be a name such as \"foo.h\"");
    // Without the field the texts are looked up in the application's bundle.
    const std::string bundle = root.contains("bundle") ? text(root, "bundle", source) : "main";
    if (bundle != "main" && bundle != "package") fail(source, "\"bundle\" must be \"main\" or \"package\"");
    data.bundle = bundle == "package" ? Bundle::package : Bundle::main;
    // The registry's header is entered first, so a table that gives the same header is refused as
    // a repeat.
    std::set<std::string> names, headers = {data.registryHeader};
    const json& tables = array(root, "tables", source);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        Table table = readTable(tables[i], source + ": table " + std::to_string(i + 1));
        if (!names.insert(table.name).second) fail(source, "the table " + inQuotes(table.name) + " appears twice");
        if (!headers.insert(table.header).second) fail(source, "the header " + inQuotes(table.header) + " appears twice");
        data.tables.push_back(std::move(table));
    }
    if (root.contains("accessibility")) {
        data.accessibility = readAccessibility(root["accessibility"], source + ": accessibility");
        if (!headers.insert(data.accessibility->header).second) {
            fail(source, "the header " + inQuotes(data.accessibility->header) + " appears twice");
        }
    }
    return data;
}

// ---- writing --------------------------------------------------------------------------------

std::string literal(std::string_view s) {
    static constexpr char kOctal[] = "01234567";
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for
        // control characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            // Always three octal digits: such an escape ends after the third, whereas a
            // hexadecimal one would swallow digits that follow it in the text. The byte 0x1F
            // becomes \037.
            out += '\\';
            out += kOctal[(c >> 6) & 7];
            out += kOctal[(c >> 3) & 7];
            out += kOctal[c & 7];
        } else {
            out += ch;  // UTF-8 passes through: the sources are UTF-8
        }
    }
    return out + "\"";
}

// Opens each generated header, including its guard against double inclusion, so the writers go
// straight on with their includes.
std::string banner(std::string_view source) {
    return "// Generated from " + std::string(source) +
           " by the text-table generator: edit that file, not this one.\n#pragma once\n\n";
}

// Tells whether some row takes an argument of this type, so that a table includes a header only if
// its members need it.
bool uses(const Table& table, ArgType type) {
    return std::any_of(table.rows.begin(), table.rows.end(), [&](const Row& row) {
        return std::any_of(row.args.begin(), row.args.end(), [&](const Arg& a) { return a.type == type; });
    });
}

std::string parameterType(ArgType type) { return type == ArgType::count ? "std::int64_t" : "std::string_view"; }

// The lines of `text` as a comment, each with `indent` before it.
std::string commentLines(const std::string& text, std::string_view indent) {
    std::string out;
    std::size_t start = 0;
    // The comparison includes the end, so an empty text still gives one "//" line, and a text that
    // ends in a line break gives a last empty one.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // An empty line gets no blank after the slashes, which avoids trailing spaces in the
        // header.
        out += std::string(indent) + (line.empty() ? "//" : "// " + line) + "\n";
        start = end + 1;
    }
    return out;
}

// The names that differ between the two bundles in a generated table. They point to string
// literals, so copies of the struct stay valid.
struct BundleNames {
    const char* include;
    const char* text;
    const char* formattedText;
    const char* lookup;
};

BundleNames namesOf(Bundle bundle) {
    if (bundle == Bundle::package) {
        return {"VXCommonCocoaControls/base/package_localizable.h", "VX_PACKAGE_TEXT", "VX_PACKAGE_FORMATTED_TEXT",
                "::VXCommonCocoaControls::localizedText"};
    }
    return {"localization/text_table.h", "ORDWELL_TEXT", "ORDWELL_FORMATTED_TEXT", "::localization::text"};
}

// Writes one class, each row in one of three shapes: a function written out for a count with a
// singular, the plain macro for a text without arguments, and the formatting macro for the rest.
// The singular is tested first, since such a row has an argument too.
std::string writeTable(const Table& table, Bundle bundle, std::string_view source) {
    const BundleNames names = namesOf(bundle);
    std::string out = banner(source);
    if (!table.about.empty()) out += commentLines(table.about, "") + "\n";
    if (uses(table, ArgType::count)) out += "#include <cstdint>\n";
    out += "#include <string>\n#include <string_view>\n\n#include \"" + std::string(names.include) + "\"\n";
    if (uses(table, ArgType::taggedName)) out += "#include \"platform/tag_text_escape.h\"\n";
    out += "\nclass " + table.name + " {\npublic:\n    ORDWELL_TEXT_TABLE(" + table.name + ")\n";
    if (!table.comment.empty()) out += "    // Translators, every entry: " + table.comment + "\n";
    out += "\n";
    for (const Row& row : table.rows) {
        if (!row.comment.empty()) out += "    // Translators: " + row.comment + "\n";
        if (row.oneDefault) {
            // Written out rather than through a macro because the key depends on the count: 1
            // reads the key with "One" added, while any other count, 0 included, reads the plain
            // key.
            const std::string& count = row.args[0].name;
            out += "    // Under " + literal(row.key + "One") + " when " + count + " is 1.\n";
            out += "    static std::string " + row.member + "(std::int64_t " + count + ") {\n";
            out += "        return ::localization::format(\n";
            out += "            " + count + " == 1 ? " + names.lookup + "(tableName, " + literal(row.key + "One") + ", " +
                   literal(*row.oneDefault) + ")\n";
            out += "                       : " + std::string(names.lookup) + "(tableName, " + literal(row.key) + ", " +
                   literal(row.englishDefault) + "),\n";
            out += "            {" + count + "});\n    }\n";
            continue;
        }
        if (row.args.empty()) {
            out += "    " + std::string(names.text) + "(" + row.member + ", " + literal(row.key) + ", " +
                   literal(row.englishDefault) + ")\n";
            continue;
        }
        // Two lists in two orders: the signature follows row.parameters, the values handed to the
        // format follow row.args. With args [name, count] and parameters [count, name], the member
        // is called with the count first, yet the first placeholder still gets the name.
        std::string parameters, arguments;
        for (const Arg& arg : row.parameters) {
            parameters += (parameters.empty() ? "" : ", ") + parameterType(arg.type) + " " + arg.name;
        }
        for (const Arg& arg : row.args) {
            if (!arguments.empty()) arguments += ", ";
            if (arg.type == ArgType::taggedName) {
                out += "    // " + arg.name + " goes into tagged text: it is escaped so that it shows as it stands.\n";
                arguments += "std::string_view(::platform::escapeTaggedText(" + arg.name + "))";
            } else {
                arguments += arg.name;
            }
        }
        // Four spaces, the macro's name and its bracket: continuation lines start right behind the
        // bracket, at 27 spaces for ORDWELL_FORMATTED_TEXT.
        const std::string indent(std::string(names.formattedText).size() + 5, ' ');
        out += "    " + std::string(names.formattedText) + "(" + row.member + ", " + literal(row.key) + ",\n" + indent +
               literal(row.englishDefault) + ",\n" + indent + "(" + parameters + "), (" + arguments + "))\n";
    }
    if (!table.declarations.empty()) {
        out += "\n";
        for (const std::string& line : table.declarations) out += line.empty() ? "\n" : "    " + line + "\n";
    }
    return out + "};\n";
}

std::string writeAccessibility(const Accessibility& a, std::string_view source) {
    std::string out = banner(source);
    out += "#include <string_view>\n\n";
    out += "// The accessibility identifiers by which interface automation finds the views: fixed texts, the\n"
           "// same in every language.\n";
    out += "class " + a.name + " {\npublic:\n";
    bool first = true;
    for (const IdentifierGroup& group : a.groups) {
        // The blank line goes between groups, not before the first.
        out += first ? "" : "\n";
        first = false;
        out += "    // " + group.screen + "\n";
        for (const Identifier& id : group.ids) {
            out += "    static constexpr std::string_view " + id.member + " = " + literal(id.id) + ";\n";
        }
    }
    return out + "};\n";
}

// The registry's namespace: the first folder of its header, else "localization".
std::string registryNamespace(const std::string& header) {
    // Agrees with includePath(), which puts a header without a folder under "localization/".
    const std::size_t slash = header.find('/');
    return slash == std::string::npos ? "localization" : header.substr(0, slash);
}

// Writes two lists, one of texts and one of identifiers, each a function-local static that is
// built on its first call and then shared. The entries name members of the other headers, so the
// registry includes all of them.
std::string writeRegistry(const Data& data, std::string_view source) {
    const std::string space = registryNamespace(data.registryHeader) + "::generated";
    std::string out = banner(source);
    out += "// Every generated text and accessibility identifier, for tests that walk them all.\n\n";
    out += "#include <cstdint>\n#include <string>\n#include <string_view>\n#include <vector>\n\n";
    for (const Table& table : data.tables) out += "#include \"" + includePath(table.header) + "\"\n";
    if (data.accessibility) out += "#include \"" + includePath(data.accessibility->header) + "\"\n";
    out += "\nnamespace " + space + " {\n\n";
    out += "struct TextEntry {\n"
           "    std::string_view table;\n"
           "    std::string_view member;\n"
           "    std::string_view key;\n"
           "    std::string_view englishDefault;\n"
           "    bool formatted;\n"
           "    // Reads the member; a formatted one gets empty texts and zero counts.\n"
           "    std::string (*read)();\n"
           "};\n\n";
    out += "inline const std::vector<TextEntry>& textEntries() {\n    static const std::vector<TextEntry> entries = {\n";
    for (const Table& table : data.tables) {
        for (const Row& row : table.rows) {
            // One line of the list. Whether a text counts as formatted depends on its having
            // arguments, not on its default containing a placeholder.
            auto entry = [&](const std::string& key, const std::string& englishDefault, const std::string& read) {
                out += "        {" + literal(table.name) + ", " + literal(row.member) + ", " + literal(key) + ", " +
                       literal(englishDefault) + ", " + (row.args.empty() ? "false" : "true") + ", " + read + "},\n";
            };
            // The lambda captures nothing and states its return type, so it converts to the plain
            // function pointer in TextEntry.
            auto call = [&](const std::string& values) {
                return "[]() -> std::string { return " + table.name + "::" + row.member + "(" + values + "); }";
            };
            if (row.oneDefault) {
                // One member, two entries: calling it with 1 reads the singular key and with 0 the
                // plain one, so a walk over the list reaches both texts.
                entry(row.key + "One", *row.oneDefault, call("std::int64_t{1}"));
                entry(row.key, row.englishDefault, call("std::int64_t{0}"));
            } else if (row.args.empty()) {
                // A member without arguments already has the signature that the entry's pointer
                // needs, so its address will do.
                entry(row.key, row.englishDefault, "&" + table.name + "::" + row.member);
            } else {
                std::string values;
                // Follows the signature's order, not the placeholders', because these values are
                // passed in a call to the member.
                for (const Arg& arg : row.parameters) {
                    values += (values.empty() ? "" : ", ");
                    values += arg.type == ArgType::count ? "std::int64_t{0}" : "std::string_view()";
                }
                entry(row.key, row.englishDefault, call(values));
            }
        }
    }
    out += "    };\n    return entries;\n}\n\n";
    // Written even without identifiers, so that code using accessibilityEntries() compiles for any
    // data.
    out += "struct AccessibilityEntry {\n    std::string_view member;\n    std::string_view identifier;\n};\n\n";
    out += "inline const std::vector<AccessibilityEntry>& accessibilityEntries() {\n"
           "    static const std::vector<AccessibilityEntry> entries = {\n";
    if (data.accessibility) {
        for (const IdentifierGroup& group : data.accessibility->groups) {
            for (const Identifier& id : group.ids) {
                out += "        {" + literal(id.member) + ", " + data.accessibility->name + "::" + id.member + "},\n";
            }
        }
    }
    out += "    };\n    return entries;\n}\n\n}  // namespace " + space + "\n";
    return out;
}

}  // namespace

// Used both for the registry's include lines and for the place main writes a file to, so the two
// agree: "foo.h" becomes "localization/foo.h", while "sidebar/foo.h" stays.
std::string includePath(const std::string& header) {
    return header.find('/') == std::string::npos ? "localization/" + header : header;
}

std::string accessibilityMemberName(std::string_view identifier) {
    std::vector<std::string> parts = components(identifier);
    // The second of four parts is dropped first, which brings the rest down to the three-part
    // case: "sidebar.list.add.button" gives sidebarAddButton.
    if (parts.size() == 4) parts.erase(parts.begin() + 1);
    // A menu item goes by its command alone: "file.open.menuItem" gives fileOpen. The size test
    // keeps at least one part.
    if (parts.size() > 1 && parts.back() == "menuItem") parts.pop_back();
    // Avoids a doubled word: "scan.progress.progressBar" gives scanProgressBar, not
    // scanProgressProgressBar. It runs last, so it compares the parts that are left after the two
    // steps above.
    if (parts.size() == 3 && parts[2].starts_with(parts[1])) parts.erase(parts.begin() + 1);
    std::string out = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) out += upperFirst(parts[i]);
    return out;
}

// Returns either the full set of headers or an error text. File names are the headers as the data
// gives them; the caller applies includePath(). Only DataError is caught here, so any other
// exception reaches the caller.
GenerateResult generate(std::string_view jsonText, std::string_view sourceName) {
    const std::string source(sourceName);
    GenerateResult result;
    try {
        json root;
        try {
            root = json::parse(jsonText);
        } catch (const json::parse_error& e) {
            // Rethrown as the reader's own error type, so malformed JSON and broken rules leave by
            // the same path, both starting with the source name.
            throw DataError{source + ": " + e.what()};
        }
        // All checks are done before the first header is written.
        const Data data = read(root, source);
        for (const Table& table : data.tables) {
            result.files.push_back({table.header, writeTable(table, data.bundle, sourceName)});
        }
        if (data.accessibility) {
            result.files.push_back({data.accessibility->header, writeAccessibility(*data.accessibility, sourceName)});
        }
        result.files.push_back({data.registryHeader, writeRegistry(data, sourceName)});
    } catch (const DataError& e) {
        // An error never comes with files, so a caller that tests only the error cannot pick up a
        // partial set.
        result.files.clear();
        result.error = e.message;
    }
    return result;
}

}  // namespace localization::textgen
