/*
 * Finds an application's desktop entry and turns its Exec value into a program with arguments. A
 * lookup by identifier or by name gives a path, read() loads that file, and arguments() splits the
 * Exec it kept. Decoding takes two steps in a fixed order: unescapedValue() while reading, then
 * quotes and field codes in splitExec(). Nothing is cached, so each lookup goes to the disk again.
 */
#include "promotion/manager/desktop_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>

namespace {

// The carriage return is cut at the end only, so "Name=Foo\r" from a file with Windows line ends
// still gives "Foo".
std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The string escapes of a value.
std::string unescapedValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        // An unknown escape keeps its backslash, because splitExec() still needs it: \" and \$
        // must arrive there unchanged.
        default: out += '\\'; out += value[i]; break;
        }
    }
    return out;
}

// An argument without its field codes; "%%" stays one "%".
std::string withoutFieldCodes(const std::string& argument) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // "--title=%c" becomes "--title=", "100%%" becomes "100%", and a lone "%" at the end
        // stays.
        if (argument[i] == '%' && i + 1 < argument.size()) {
            if (argument[++i] == '%') out += '%';
            continue;
        }
        out += argument[i];
    }
    return out;
}

std::vector<QString> applicationFolders() {
    std::vector<QString> folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        folders.push_back(folder);
    return folders;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::read(const std::string& path) {
    std::error_code ec;
    // The error_code form answers false for a missing path instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream file(path);
    if (!file) return std::nullopt;
    DesktopEntry entry{path, std::nullopt, std::nullopt};
    bool inMainGroup = false;
    for (std::string line; std::getline(file, line);) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Groups such as "[Desktop Action New]" may carry their own Name and Exec, which must
            // not be taken for the application's.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        // Splitting at the first "=" keeps later ones in the value: "Exec=env A=1 app" gives "env
        // A=1 app". A translated "Name[de]" stays a different key and is passed over.
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = unescapedValue(trimmed(line.substr(equals + 1)));
        // The first of a key counts, as a reader of the desktop takes it.
        if (key == "Name" && !entry.name) entry.name = value;
        if (key == "Exec" && !entry.exec) entry.exec = value;
    }
    // The loop ends normally with eof and fail set; bad means a read error, and then a partly read
    // entry must not pass for a whole one.
    if (file.bad()) return std::nullopt;
    return entry;
}

std::optional<std::string> DesktopEntry::pathForId(const std::string& id) {
    if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos || id.find('\0') != std::string::npos)
        return std::nullopt;
    for (const QString& folder : applicationFolders()) {
        const QString path = folder + '/' + QString::fromStdString(id) + ".desktop";
        if (QFileInfo(path).isFile()) return QFile::encodeName(path).toStdString();
    }
    return std::nullopt;
}

std::optional<std::string> DesktopEntry::pathForName(const std::string& name) {
    for (const QString& folder : applicationFolders()) {
        const QDir dir(folder);
        // Sorting by file name makes the choice repeatable when two entries in one folder share a
        // Name.
        for (const QFileInfo& info : dir.entryInfoList({"*.desktop"}, QDir::Files, QDir::Name)) {
            const std::string path = QFile::encodeName(info.absoluteFilePath()).toStdString();
            if (const auto entry = read(path); entry && entry->name == name) return path;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> DesktopEntry::arguments() const {
    if (!exec) return std::nullopt;
    return splitExec(*exec);
}

std::optional<std::vector<std::string>> DesktopEntry::splitExec(const std::string& exec) {
    std::vector<std::string> arguments;
    std::string current;
    // quoted holds between two quotes, while hadQuotes lasts to the end of the argument. Quotes in
    // the middle therefore join on: --x="a b"c is the one argument --x=a bc.
    bool inArgument = false, quoted = false, hadQuotes = false;
    const auto finish = [&] {
        // A field code alone was an argument of its own: it leaves nothing; "" stays an argument.
        std::string argument = withoutFieldCodes(current);
        if (!argument.empty() || hadQuotes) arguments.push_back(std::move(argument));
        current.clear();
        inArgument = hadQuotes = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() && std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument) finish();
        } else if (c == '"') {
            quoted = inArgument = hadQuotes = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inArgument) finish();
    // An Exec of just "%U" leaves nothing, so a returned vector has at least one element, the
    // program.
    if (arguments.empty()) return std::nullopt;
    return arguments;
}
