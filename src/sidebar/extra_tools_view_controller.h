#pragma once

// The tools panel as the sidebar embeds it, under the table of locations. The sidebar makes it
// once through the factory it is given, holds it for as long as it lives, puts its view into the
// panel's container and gives it the short look while the sidebar is collapsed, the long one
// otherwise. Without a factory (or with one that makes none) the container stays empty.
//
// - Selecting the panel replaces the selected location: the panel tells its delegate, the
//   sidebar deselects its rows and sets isSelected; choosing a location sets it back to false.
// - The delegate is the sidebar, which outlives the panel it holds; it is not owned.
// - Main thread only.

#include <functional>
#include <memory>

class QWidget;
class ExtraToolsViewController;

class ExtraToolsViewControllerDelegate {
public:
    virtual ~ExtraToolsViewControllerDelegate() = default;
    // The user selected the panel.
    virtual void extraToolsViewControllerOnSelected(ExtraToolsViewController& controller) = 0;
};

class ExtraToolsViewController {
public:
    virtual ~ExtraToolsViewController() = default;

    virtual void setDelegate(ExtraToolsViewControllerDelegate* delegate) = 0;
    // Shows the panel as the sidebar's selection.
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool selected) = 0;
    // The looks of the collapsed and of the expanded sidebar.
    virtual void applyShortStyles() = 0;
    virtual void applyLongStyles() = 0;
    // The panel's view; the sidebar's container takes it as a child (and so owns it).
    virtual QWidget* view() = 0;
};

// Makes the tools panel ("loads it from its nib"); none where there is none to make.
using ExtraToolsViewControllerFactory = std::function<std::unique_ptr<ExtraToolsViewController>()>;
