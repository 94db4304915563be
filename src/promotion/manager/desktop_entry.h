#pragma once

// Installed applications as the desktop knows them: desktop entries (".desktop" files) in the
// XDG application folders ($XDG_DATA_HOME/applications first, then those of $XDG_DATA_DIRS),
// and the program an entry starts.
//
// - Only the "[Desktop Entry]" group is read; its untranslated "Name" and "Exec".
// - The Exec line is split as the Desktop Entry rules say (blanks between arguments, double
//   quotes with \" \` \$ \\ inside them), after the string escapes (\s \n \t \r \\). Field codes
//   (%f, %U, %i, ...) are dropped and "%%" is "%". An unterminated quote gives no program.
// - Nothing is ever handed to a shell: the arguments go to the launcher as a vector.

#include <optional>
#include <string>
#include <vector>

struct DesktopEntry {
    std::string path;
    std::optional<std::string> name;
    std::optional<std::string> exec;

    // None when the file cannot be read.
    static std::optional<DesktopEntry> read(const std::string& path);
    // "<id>.desktop" in the first application folder that has it; none for an identifier that is
    // no plain file name.
    static std::optional<std::string> pathForId(const std::string& id);
    // The first entry of the application folders whose Name is exactly `name`.
    static std::optional<std::string> pathForName(const std::string& name);

    // The program and its arguments; none without Exec, for a bad quote or nothing left.
    std::optional<std::vector<std::string>> arguments() const;
    static std::optional<std::vector<std::string>> splitExec(const std::string& exec);
};
