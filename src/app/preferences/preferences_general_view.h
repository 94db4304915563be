#pragma once

// PreferencesGeneralView: the General tab's four settings: the appearance mode, the hint for the
// selected item, the improvement programme (with its description and "Learn more" link) and
// whether hidden files may be removed (with its fixed warning).
//
// - Every control writes its setting at once; the pane keeps no copy: updateData() reads all four
//   again each time the tab is shown.
// - The hidden-files check box posts "allowRemovingHiddenFilesChanged" once per click.
// - "Learn more" opens the consent-mode help page with xdg-open; without an address for it the
//   same words show without a link.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "analytics/settings/improvement_program_settings.h"
#include "app/preferences/preferences_checkbox_button.h"
#include "app/state/app_appearance.h"
#include "widgets/buttons/popup_button.h"

class PreferencesGeneralView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kAllowRemovingHiddenFilesChanged = "allowRemovingHiddenFilesChanged";

    struct Constraint {
        double constant = 0;
    };

    explicit PreferencesGeneralView(
        QWidget* parent = nullptr,
        std::shared_ptr<ImprovementProgramParticipation> improvementProgram = ImprovementProgramSettings::shared(),
        AppAppearanceManager& appearanceManager = AppAppearanceManager::shared());
    ~PreferencesGeneralView() override;

    PreferencesCheckboxButton* showHintForSelectedItemCheckbox() const { return showHintForSelectedItemCheckbox_; }
    VXTextViewContainer* sendAnonymousDataTextView() const { return sendAnonymousDataTextView_; }
    PreferencesCheckboxButton* sendAnonymousDataCheckbox() const { return sendAnonymousDataCheckbox_; }
    PreferencesCheckboxButton* allowRemovingHiddenFiles() const { return allowRemovingHiddenFiles_; }
    AttributedLabel* allowRemovingHiddenFilesWarningLabel() const { return allowRemovingHiddenFilesWarningLabel_; }
    const Constraint& showHintCheckboxTopConstraint() const { return showHintCheckboxTopConstraint_; }
    VXPopupButton* appearanceBtn() const { return appearanceBtn_; }
    AttributedLabel* appearanceModeLabel() const { return appearanceModeLabel_; }
    ColoredView* separatorView() const { return separatorView_; }
    ColoredView* separatorView2() const { return separatorView2_; }
    const std::shared_ptr<ImprovementProgramParticipation>& improvementProgram() const { return improvementProgram_; }

    virtual void setUpAppearanceModeButton();
    virtual void loadDefaultInformation() {}
    virtual void updateData();
    virtual void onAppearanceModeValuePopUpButtonChanged(VXPopupButton* sender);
    virtual void showHintForSelectedItemCheckboxPressed(KitButton* sender);
    virtual void onSendAnonymousDataButtonPressed(KitButton* sender);
    virtual void onAllowRemovingHiddenFilesPressed(KitButton* sender);
    virtual void setUpAnonymousDataDescription();
    virtual void setUpCheckboxTitles();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class LinkOpener;
    void awakeFromNib();
    void layoutControls();

    QPointer<PreferencesCheckboxButton> showHintForSelectedItemCheckbox_;
    QPointer<VXTextViewContainer> sendAnonymousDataTextView_;
    QPointer<PreferencesCheckboxButton> sendAnonymousDataCheckbox_;
    QPointer<PreferencesCheckboxButton> allowRemovingHiddenFiles_;
    QPointer<AttributedLabel> allowRemovingHiddenFilesWarningLabel_;
    Constraint showHintCheckboxTopConstraint_;
    QPointer<VXPopupButton> appearanceBtn_;
    QPointer<AttributedLabel> appearanceModeLabel_;
    QPointer<ColoredView> separatorView_;
    QPointer<ColoredView> separatorView2_;
    const std::shared_ptr<ImprovementProgramParticipation> improvementProgram_;
    AppAppearanceManager& appearanceManager_;
    std::shared_ptr<LinkOpener> linkOpener_;
};
