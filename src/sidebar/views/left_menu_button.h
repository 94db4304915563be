#pragma once

// What the left menu's two image buttons share: they follow the stored width of the menu
// ("Key_isVolumesMenuCollapsed" in the standard user defaults, false when missing) for as long as
// they exist, showing the picture family of that width with a cross-fade and giving their panel
// the same look, and hiding or showing their panel with themselves.
//
// - The observation of the defaults starts at awakeFromNib() and ends with the button; other keys
//   are never heard.
// - The panel is held weakly.
// - Main thread only.

#include <QPointer>

#include <memory>
#include <string>
#include <string_view>

#include "platform/user_defaults.h"
#include "sidebar/views/left_menu_background_view.h"
#include "widgets/buttons/custom_button_with_hint.h"

class LeftMenuButton : public CustomButtonWithHint {
    Q_OBJECT

public:
    static constexpr const char* kMenuCollapsedKey = "Key_isVolumesMenuCollapsed";

    ~LeftMenuButton() override;

    LeftMenuBackgroundView* bgView() const { return bgView_; }
    void setBgView(LeftMenuBackgroundView* view) { bgView_ = view; }
    bool isObservingDefaults() const { return static_cast<bool>(observation_); }

    // The base set-up, the identifier, the picture of the stored width, the hint's text and the
    // observation of the stored width.
    void awakeFromNib();
    void updateImageForMenuWidth();
    void setVisible(bool visible) override;

    // The stored width: true while the menu is collapsed.
    static bool isMenuCollapsedStored(const platform::UserDefaults& defaults);

protected:
    LeftMenuButton(QWidget* parent, MainQueue& queue, ImageLookup images,
                   std::shared_ptr<platform::UserDefaults> defaults);

    const platform::UserDefaults& defaults() const { return *defaults_; }
    virtual std::string pictureFamily(bool menuCollapsed) const = 0;
    virtual std::string_view accessibilityIdentifier() const = 0;
    virtual std::string hintTitle() const = 0;
    // The stored width changed.
    virtual void menuWidthDidChange() { updateImageForMenuWidth(); }

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
    platform::UserDefaults::ObserverToken observation_;
    QPointer<LeftMenuBackgroundView> bgView_;
};
