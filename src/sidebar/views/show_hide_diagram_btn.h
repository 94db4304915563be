#pragma once

// The left-menu button that shows or hides the radial diagram. Its hint offers to show the chart
// while its diagram value (held weakly) says the diagram is hidden, and to hide it otherwise,
// also without a value. Its action and enabled state are its owner's. Main thread only.

#include <memory>

#include "sidebar/views/left_menu_button.h"
#include "sidebar/views/observable_boolean_follower.h"

class ShowHideDiagramBtn : public LeftMenuButton {
    Q_OBJECT

public:
    explicit ShowHideDiagramBtn(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared(),
                                ImageLookup images = namedImage,
                                std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard());

    std::shared_ptr<ObservableBoolean> isDiagramCollapsed() const { return isDiagramCollapsed_.observable(); }
    void setIsDiagramCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed);

protected:
    std::string pictureFamily(bool menuCollapsed) const override;
    std::string_view accessibilityIdentifier() const override;
    std::string hintTitle() const override;

private:
    ObservableBooleanFollower isDiagramCollapsed_;
};
