#pragma once

// The values of the captioned-icon toolbar: its items, an item's state, the configurator that
// answers every colour and size of an item per state, the host's delegate, and the overflow rule.
//
// - The toolbar knows no look of its own for its items: without a configurator an item shows no
//   icon, caption or colours.
// - Items carry a tab's controller or view for hosts that use the toolbar as a tab bar; the
//   toolbar never reads them.
// - Main thread only.

#include <QMarginsF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string_generator.h"

class HeightRestoreIdentifiable {
public:
    virtual ~HeightRestoreIdentifiable() = default;
    virtual std::string heightRestoreIdentifier() const = 0;
};

// A tab of the package's preferences window.
class PreferencesViewProtocol : public HeightRestoreIdentifiable {
public:
    // Fills the tab the first time it is opened.
    virtual void loadDefaultInformation() = 0;
    // Refreshes it on every later opening and when the window becomes key.
    virtual void updateData() = 0;
    virtual bool isHeightResizable() const = 0;
};

struct SignedIconsToolBarItem {
    struct State {
        bool isSelected = false;
        bool isInKeyWindow = false;
        bool isHovered = false;
        bool isPressed = false;
        bool isDisabled = false;
        bool operator==(const State&) const = default;
    };

    Image templateIcon;
    std::string title;
    std::optional<std::string> accessibilityIdentifier;
    std::shared_ptr<PreferencesViewProtocol> tabVC;
    std::shared_ptr<PreferencesViewProtocol> tabView;
};

enum class SignedIconsToolBarDistribution { center, fill };

// Edge insets in the toolkit's order: top, left, bottom, right.
struct SignedIconsToolBarInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const SignedIconsToolBarInsets&) const = default;
};

class SignedIconsToolBarItemStateConfigurator {
public:
    using State = SignedIconsToolBarItem::State;
    virtual ~SignedIconsToolBarItemStateConfigurator() = default;
    virtual Color titleColor(const State& state) const = 0;
    virtual Color iconColor(const State& state) const = 0;
    virtual Color backgroundColor(const State& state) const = 0;
    virtual Color borderColor(const State& state) const = 0;
    virtual double borderWidth() const = 0;
    virtual SignedIconsToolBarInsets contentInsets() const = 0;
    virtual QSizeF imageSize() const = 0;
    virtual double imageToTitleSpacing() const = 0;
    virtual double cornerRadius() const = 0;
    virtual std::shared_ptr<const AttributedStringGenerator> titleTextStyle(const Color& color) const = 0;
};

class SignedIconsToolBarViewController;

// The host. Selection is sent only when it changes; a click on every click of an enabled item.
class SignedIconsToolBarDelegate {
public:
    virtual ~SignedIconsToolBarDelegate() = default;
    virtual void signedIconsToolBarDidSelectItemAt(SignedIconsToolBarViewController& toolBar,
                                                   std::optional<int> index) = 0;
    virtual void signedIconsToolBarDidClickItemAt(SignedIconsToolBarViewController& toolBar, int index) = 0;
};

// An item identifier read as a decimal integer (an optional sign, then digits), else none.
std::optional<int> toolBarItemIndex(const std::string& identifier);

// What one item needs to show its caption whole.
struct SignedIconsToolBarItemMeasure {
    double captionWidth = 0;
    double leading = 0;
    double trailing = 0;
};

// True when a centred stack that has grown to its margins on both sides (superview width =
// 2 × leading margin + stack width) is too narrow for its items, so it must share the width in
// proportion. Each item needs its caption, its insets and 12 more.
bool signedIconsToolBarNeedsProportionalFill(double superviewWidth, double leadingMargin, double stackWidth,
                                             double spacing, const std::vector<SignedIconsToolBarItemMeasure>& items);
