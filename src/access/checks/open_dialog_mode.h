#pragma once

// OpenDialogMode: what the choose-folder panel is opened for, with its message and the title of
// its confirming button (table "ChooseFolderControllerLocalizable"). The path enters the message
// as it stands: the panel shows plain text.

#include <string>
#include <variant>

struct OpenDialogMode {
    struct ChooseFolder {};
    struct GrantAccessToFolder {
        std::string path;
        bool isVolume = false;
    };

    std::variant<ChooseFolder, GrantAccessToFolder> value;

    static OpenDialogMode chooseFolder() { return {ChooseFolder{}}; }
    static OpenDialogMode grantAccessToFolder(std::string path, bool isVolume) {
        return {GrantAccessToFolder{std::move(path), isVolume}};
    }

    std::string message() const;
    std::string buttonTitle() const;
};
