#pragma once

// Retitles a menu built with English titles at start-up, from the menu package's own table
// "VXMainMenuLocalizable" in the bundle "VXLocalizedMenu_VXLocalizedMenu.bundle".
//
// - The keys are read once, at creation, from the development language's table (the main
//   bundle's "CFBundleDevelopmentRegion", else "en"): per line the first quoted run of ASCII
//   letters, dots, spaces and slashes. So a title with an ellipsis, a digit, an ampersand or an
//   apostrophe is never a key, and a file that is not UTF-8 gives no keys at all.
// - A title that is a key takes the text of the user's language; where the title holds
//   "AppName", that text is a format for the application's name. Untitled items (separators) are
//   skipped with their submenus; other titles go to the caller's block.
// - A missing or unreadable table leaves every title as it is. A missing resource bundle is a
//   damaged install: the first localizer stops the program with
//   "unable to find bundle named VXLocalizedMenu_VXLocalizedMenu".
// - Main thread only.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/bundle.h"

class QAction;
class QWidget;

namespace VXLocalizedMenu {

inline constexpr const char* kBundleName = "VXLocalizedMenu_VXLocalizedMenu";
inline constexpr const char* kTableName = "VXMainMenuLocalizable";

// Found on the first read, then the same bundle for the rest of the run.
const platform::Bundle& packageBundle();

}  // namespace VXLocalizedMenu

class MainMenuLocalizer {
public:
    using CustomItemsLocalizationBlock = std::function<void(QAction* item)>;

    // The package's bundle and the main bundle's development language.
    explicit MainMenuLocalizer(std::string appName);
    // With the bundles given (tests).
    MainMenuLocalizer(std::string appName, platform::Bundle resourceBundle, const platform::Bundle& mainBundle);

    // Retitles the items of a menu bar or menu, recursively.
    void localizeWithMenu(QWidget* menu, CustomItemsLocalizationBlock block);

    const std::string& appName() const { return appName_; }
    const std::set<std::string>& locelizedStrings() const { return locelizedStrings_; }

    // The keys of a table file's bytes; none when they are not UTF-8.
    static std::set<std::string> tableKeys(std::string_view bytes);
    // The key of one line, if it has one.
    static std::optional<std::string> keyOfLine(std::string_view line);
    static std::string developmentLanguage(const platform::Bundle& mainBundle);

private:
    void loadTableKeys(const platform::Bundle& mainBundle);
    std::optional<std::string> tableFilePath(const std::string& language) const;
    void localizeItems(QWidget* menu);

    const std::string appName_;
    CustomItemsLocalizationBlock customItemsLocalizationBlock_;
    std::set<std::string> locelizedStrings_;
    platform::Bundle bundle_;
};
