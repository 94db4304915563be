/*
 * Reads a set of known titles from a table file once, at construction, and later walks a menu
 * tree, replacing the titles found in that set with text in the user's language. Loading goes from
 * the language name through the file's path and bytes to at most one key per line. A failure on
 * that way leaves the set empty, so the walk then offers all titled items to the caller's block.
 * The set decides what is translated; the texts come from the bundle during the walk.
 */
#include "app/menu/main_menu_localizer.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStringDecoder>
#include <QWidget>

#include "VXCocoaPackage/bundle/resource_bundle_locator.h"
#include "localization/text_table.h"

namespace VXLocalizedMenu {

namespace {
struct Package;
// Marks the code of this package for the loader.
const char codeAnchor = 0;
}  // namespace

const platform::Bundle& packageBundle() { return packageBundleNamed<Package>(kBundleName, &codeAnchor); }

}  // namespace VXLocalizedMenu

namespace {

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == ' ' || c == '/';
}

bool isUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works lazily: only the conversion to QString runs it, so hasError() must come
    // after this line although the text itself is not used.
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// Qt reads "&" in an action's text as the mark of a mnemonic; a title shows it as written.
QString plainTitle(const std::string& title) { return QString::fromStdString(title).replace('&', "&&"); }

}  // namespace

MainMenuLocalizer::MainMenuLocalizer(std::string appName)
    : MainMenuLocalizer(std::move(appName), VXLocalizedMenu::packageBundle(), platform::Bundle::main()) {}

MainMenuLocalizer::MainMenuLocalizer(std::string appName, platform::Bundle resourceBundle,
                                     const platform::Bundle& mainBundle)
    : appName_(std::move(appName)), bundle_(std::move(resourceBundle)) {
    loadTableKeys(mainBundle);
}

std::string MainMenuLocalizer::developmentLanguage(const platform::Bundle& mainBundle) {
    return mainBundle.stringForInfoKey("CFBundleDevelopmentRegion").value_or("en");
}

std::optional<std::string> MainMenuLocalizer::tableFilePath(const std::string& language) const {
    const std::string path =
        bundle_.resourcePath() + "/" + language + ".lproj/" + VXLocalizedMenu::kTableName + ".strings";
    if (bundle_.isEmpty() || !QFile::exists(QString::fromStdString(path))) return std::nullopt;
    return path;
}

void MainMenuLocalizer::loadTableKeys(const platform::Bundle& mainBundle) {
    const std::string language = developmentLanguage(mainBundle);
    std::optional<std::string> path = tableFilePath(language);
    if (!path && language == "English") path = tableFilePath("en");
    if (!path) return;
    QFile file(QString::fromStdString(*path));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    locelizedStrings_ = tableKeys(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::set<std::string> MainMenuLocalizer::tableKeys(std::string_view bytes) {
    std::set<std::string> keys;
    if (!isUtf8(bytes)) return keys;
    // Left in place, the mark would stand before a "//" on the first line, and that comment would
    // then be searched for a key.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        if (auto key = keyOfLine(bytes.substr(0, end))) keys.insert(std::move(*key));
        // Without this exit a last line with no newline would loop for ever, as npos + 1 wraps to
        // 0 and removes nothing.
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return keys;
}

std::optional<std::string> MainMenuLocalizer::keyOfLine(std::string_view line) {
    if (line.empty() || line.substr(0, 2) == "//") return std::nullopt;
    // The leftmost match of "[a-zA-Z. /]*": it starts at a quote and, as the run cannot hold a
    // quote, its only possible end is the first character outside the run.
    for (size_t open = line.find('"'); open != std::string_view::npos; open = line.find('"', open + 1)) {
        size_t close = open + 1;
        while (close < line.size() && isKeyCharacter(line[close])) ++close;
        if (close < line.size() && line[close] == '"') return std::string(line.substr(open + 1, close - open - 1));
    }
    return std::nullopt;
}

void MainMenuLocalizer::localizeWithMenu(QWidget* menu, CustomItemsLocalizationBlock block) {
    // Kept in a member so that the recursion need not pass it on; it stays stored, with what it
    // captured, until the next call or the localizer's end.
    customItemsLocalizationBlock_ = std::move(block);
    localizeItems(menu);
}

// Expects titles still in their original form: once "File" has become "Ablage", a second walk
// finds no such key and hands the item to the block.
void MainMenuLocalizer::localizeItems(QWidget* menu) {
    if (!menu) return;
    for (QAction* item : menu->actions()) {
        // Qt doubles a written "&"; the title as the user reads it is the key.
        const std::string title = item->text().replace("&&", "&").toStdString();
        if (title.empty()) continue;
        QMenu* submenu = item->menu();
        if (locelizedStrings_.count(title)) {
            std::string text = bundle_.localizedString(title, title, VXLocalizedMenu::kTableName);
            // The title, not the text, is tested here: "Quit AppName" with the German text "%@
            // beenden" and the name "Ordwell" becomes "Ordwell beenden".
            if (title.find("AppName") != std::string::npos) text = localization::format(text, {appName_});
            item->setText(plainTitle(text));
            if (submenu) submenu->setTitle(plainTitle(text));
        } else if (customItemsLocalizationBlock_) {
            customItemsLocalizationBlock_(item);
        }
        // Reached whether or not the title was a key, so a submenu under an unknown title is still
        // walked.
        if (submenu) localizeItems(submenu);
    }
}
