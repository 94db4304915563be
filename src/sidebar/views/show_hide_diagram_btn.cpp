/*
 * Supplies the picture family, the identifier and the hint of a left-menu button. A change of the
 * followed boolean runs updateHintTitle, and hintTitle reads the boolean's value at each call
 * instead of keeping a copy.
 */
#include "sidebar/views/show_hide_diagram_btn.h"

#include "localization/ui_accessibility_id.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"

ShowHideDiagramBtn::ShowHideDiagramBtn(QWidget* parent, MainQueue& queue, ImageLookup images,
                                       std::shared_ptr<platform::UserDefaults> defaults)
    : LeftMenuButton(parent, queue, std::move(images), std::move(defaults)),
      isDiagramCollapsed_([this] { updateHintTitle(); }) {}

void ShowHideDiagramBtn::setIsDiagramCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) {
    isDiagramCollapsed_.setObservable(collapsed);
}

// The family depends on the menu's width alone; hiding the diagram changes the hint, not the
// family.
std::string ShowHideDiagramBtn::pictureFamily(bool menuCollapsed) const {
    return menuCollapsed ? "show_hide_diagram_small" : "show_hide_diagram";
}

std::string_view ShowHideDiagramBtn::accessibilityIdentifier() const { return UIAccessibilityID::hideDiagramButton; }

std::string ShowHideDiagramBtn::hintTitle() const {
    using L = NoScannedVolumeViewControllerLocalizable;
    return isDiagramCollapsed_.isTrue() ? L::showPieChart() : L::hidePieChart();
}
