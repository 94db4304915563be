#pragma once

// The program's entries of the custom context menu: the item (behaviour: selectable, actions,
// separator, hidden, enabled, shortcut, sub-menu) and its payload (what the cell shows: a styled
// title and alternative title, the tick, the title's left padding, the shortcut, the side of a
// sub-menu).
//
// - Titles are styled markup in the menus' body style and active text colour, truncated at the
//   tail: a caller that puts a file name into one escapes it first
//   (StyledTextBridge::prepareString).
// - The width an entry needs is its main title's width plus the left padding plus 12; the
//   alternative title is never measured.
// - Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

class ContextMenuDefaultConfigurationItem : public VXCellConfigurationItem {
public:
    static constexpr double kDefaultLeftPadding = 30;
    static constexpr double kTrailingSpace = 12;
    using TitleMeasure = std::function<double(const AttributedString& title)>;

    ContextMenuDefaultConfigurationItem(const std::string& title, const std::optional<std::string>& alternativeTitle,
                                        bool isSelected, bool showSelection, double leftPadding = kDefaultLeftPadding,
                                        std::optional<VXContextMenuShortcutConfig> shortcutConfig = std::nullopt,
                                        VXContextSubMenuDirection subMenuDirection = VXContextSubMenuDirection::none);

    bool isSelected() const override { return isSelected_; }
    void setIsSelected(bool selected) override { isSelected_ = selected; }
    AttributedString title() const override { return title_; }
    void setTitle(AttributedString title) override { title_ = std::move(title); }
    std::optional<AttributedString> alternativeTitle() const override { return alternativeTitle_; }
    void setAlternativeTitle(std::optional<AttributedString> title) override { alternativeTitle_ = std::move(title); }
    double leftPadding() const { return leftPadding_; }
    void setLeftPadding(double padding) { leftPadding_ = padding; }
    bool showSelection() const { return showSelection_; }
    void setShowSelection(bool show) { showSelection_ = show; }
    std::optional<VXContextMenuShortcutConfig> shortcutConfig() const override { return shortcutConfig_; }
    void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> shortcut) override {
        shortcutConfig_ = std::move(shortcut);
    }
    VXContextSubMenuDirection subMenuDirection() const override { return subMenuDirection_; }
    void setSubMenuDirection(VXContextSubMenuDirection direction) { subMenuDirection_ = direction; }

    double requiredWidth() const override;
    // The title's one-line width; tests measure with their own.
    void setTitleMeasure(TitleMeasure measure) { measure_ = std::move(measure); }

private:
    bool isSelected_;
    AttributedString title_;
    std::optional<AttributedString> alternativeTitle_;
    double leftPadding_;
    bool showSelection_;
    std::optional<VXContextMenuShortcutConfig> shortcutConfig_;
    VXContextSubMenuDirection subMenuDirection_;
    TitleMeasure measure_;
};

class ContextMenuDefaultDisplayItem : public VXContextMenuDisplayItem {
public:
    static constexpr double kRowHeight = 24;
    static const std::string& kCellIdentifier();
    static const std::string& kRowViewIdentifier();

    explicit ContextMenuDefaultDisplayItem(std::shared_ptr<VXCellConfigurationItem> cellConfigurationItem);

    std::shared_ptr<VXCellConfigurationItem> configurationItem() const { return cellConfigurationItem_; }
    void setCellConfigurationItem(std::shared_ptr<VXCellConfigurationItem> item);

    std::string cellIdentifier() const override { return kCellIdentifier(); }
    // A factory of new cells, made afresh on every read.
    VXContextMenuCellFactory cellNib() const override;
    std::string cellNibName() const override { return kCellIdentifier(); }
    VXCellConfigurationItem& cellConfigurationItem() override { return *cellConfigurationItem_; }
    const VXCellConfigurationItem& cellConfigurationItem() const override { return *cellConfigurationItem_; }
    std::string rowViewIdentifier() const override { return kRowViewIdentifier(); }
    // A new row view with the item's separator and enabled state.
    std::unique_ptr<QWidget> makeRowView() const override;
    double rowHeight() const override { return kRowHeight; }
    bool canBeSelected() const override { return canBeSelected_; }
    void setCanBeSelected(bool can) override { canBeSelected_ = can; }
    VXContextMenuAction actionBlock() const override { return actionBlock_; }
    void setActionBlock(VXContextMenuAction action) override { actionBlock_ = std::move(action); }
    VXContextMenuAction alternativeActionBlock() const override { return alternativeActionBlock_; }
    void setAlternativeActionBlock(VXContextMenuAction action) override { alternativeActionBlock_ = std::move(action); }
    bool hasSeparator() const override { return hasSeparator_; }
    void setHasSeparator(bool has) override { hasSeparator_ = has; }
    bool isHidden() const override { return isHidden_; }
    void setIsHidden(bool hidden) override { isHidden_ = hidden; }
    bool isEnable() const override { return isEnable_; }
    void setIsEnable(bool enable) override { isEnable_ = enable; }
    std::optional<VXContextMenuShortcutConfig> shortcutConfig() const override { return shortcutConfig_; }
    void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> shortcut) override {
        shortcutConfig_ = std::move(shortcut);
    }
    std::shared_ptr<VXContextMenuPresenter> subMenu() const override { return subMenu_; }
    void setSubMenu(std::shared_ptr<VXContextMenuPresenter> subMenu) override { subMenu_ = std::move(subMenu); }

private:
    std::shared_ptr<VXCellConfigurationItem> cellConfigurationItem_;
    std::shared_ptr<VXContextMenuPresenter> subMenu_;
    bool canBeSelected_ = true;
    bool hasSeparator_ = false;
    VXContextMenuAction actionBlock_;
    VXContextMenuAction alternativeActionBlock_;
    std::optional<VXContextMenuShortcutConfig> shortcutConfig_;
    bool isHidden_ = false;
    bool isEnable_ = true;
};
