#pragma once

// The left-menu button that switches the menu between its two widths. Its hint offers the other
// width, read from the stored width each time the hint is built, and follows a change of it while
// it shows. Its action is its owner's. Main thread only.

#include "sidebar/views/left_menu_button.h"

class SwitchLeftMenuWidthState : public LeftMenuButton {
    Q_OBJECT

public:
    explicit SwitchLeftMenuWidthState(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared(),
                                      ImageLookup images = namedImage,
                                      std::shared_ptr<platform::UserDefaults> defaults =
                                          platform::UserDefaults::standard());

protected:
    std::string pictureFamily(bool menuCollapsed) const override;
    std::string_view accessibilityIdentifier() const override;
    std::string hintTitle() const override;
    void menuWidthDidChange() override;
};
