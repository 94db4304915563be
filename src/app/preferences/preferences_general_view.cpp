/*
 * Builds the General pane in code, lays it out by hand and passes each control's change straight
 * to its setting. The constructor creates the controls, connects them and then runs awakeFromNib
 * for titles, colours and identifiers; the description text follows once the event loop runs.
 * updateData carries the settings back into the controls. A new description ends in
 * layoutControls, because its wrapped height decides where the controls under it go.
 */
#include "app/preferences/preferences_general_view.h"

#include <QTimer>

#include <array>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "web/links/orx_link.h"
#include "design_tokens/figma_color.h"
#include "foundation/cached_settings.h"
#include "foundation/workspace_helpers.h"
#include "localization/preferences_localizable.h"
#include "platform/notification_center.h"
#include "widgets/text_style_applier_generator.h"

namespace {

// The position here is also the row in the popup: setUpAppearanceModeButton adds the titles in
// this order, updateData selects by position and the change handler turns the row back into a
// mode. Row 2 is dark, for example.
constexpr std::array<AppAppearanceType, 3> kModes = {AppAppearanceType::automatic, AppAppearanceType::light,
                                                     AppAppearanceType::dark};

Color token(FigmaColor::RawValue raw) { return FigmaColor::color(raw); }

std::string modeTitle(AppAppearanceType mode) {
    switch (mode) {
        case AppAppearanceType::automatic: return PreferencesLocalizable::autoAppearanceOptionName();
        case AppAppearanceType::light: return PreferencesLocalizable::lightAppearanceOptionName();
        // Stands for dark; a mode added to kModes needs its own case, or it would be titled as
        // dark.
        default: return PreferencesLocalizable::darkAppearanceOptionName();
    }
}

AttributedString styled(FigmaTextStyle style, FigmaColor::RawValue color, const std::string& text) {
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(style, token(color));
    return bridge->convertString(text);
}

// A null button and any state other than on count as off.
bool isOn(const KitButton* button) { return button && button->state() == control_state::on; }

void setOn(KitButton* button, bool on) { button->setState(on ? control_state::on : control_state::off); }

}  // namespace

// Opens links through xdg-open, not the toolkit's own desktop services.
class PreferencesGeneralView::LinkOpener final : public VXTextViewContainerDelegate {
public:
    bool onVXTextViewContainer(VXTextViewContainer*, const QUrl& link) override {
        VXWorkspace::openURL(link);
        return true;
    }
};

// improvementProgram may be null: its check box then shows off and clicks on it write nothing.
// appearanceManager is kept by reference, so it must outlive the view.
PreferencesGeneralView::PreferencesGeneralView(QWidget* parent,
                                               std::shared_ptr<ImprovementProgramParticipation> improvementProgram,
                                               AppAppearanceManager& appearanceManager)
    : QWidget(parent),
      improvementProgram_(std::move(improvementProgram)),
      appearanceManager_(appearanceManager),
      linkOpener_(std::make_shared<LinkOpener>()) {
    appearanceModeLabel_ = new AttributedLabel(this);
    appearanceBtn_ = new VXPopupButton(this);
    appearanceBtn_->awakeFromNib();
    separatorView2_ = new ColoredView(this);
    showHintForSelectedItemCheckbox_ = new PreferencesCheckboxButton(this);
    separatorView_ = new ColoredView(this);
    sendAnonymousDataCheckbox_ = new PreferencesCheckboxButton(this);
    sendAnonymousDataTextView_ = new VXTextViewContainer(this);
    sendAnonymousDataTextView_->disableTextSelection();
    sendAnonymousDataTextView_->setDelegate(linkOpener_);
    allowRemovingHiddenFiles_ = new PreferencesCheckboxButton(this);
    allowRemovingHiddenFilesWarningLabel_ = new AttributedLabel(this);
    // Hidden until the appearance block is set up.
    appearanceBtn_->hide();
    appearanceModeLabel_->hide();
    separatorView2_->hide();

    connect(showHintForSelectedItemCheckbox_, &KitButton::actionSent, this,
            [this] { showHintForSelectedItemCheckboxPressed(showHintForSelectedItemCheckbox_); });
    connect(sendAnonymousDataCheckbox_, &KitButton::actionSent, this,
            [this] { onSendAnonymousDataButtonPressed(sendAnonymousDataCheckbox_); });
    connect(allowRemovingHiddenFiles_, &KitButton::actionSent, this,
            [this] { onAllowRemovingHiddenFilesPressed(allowRemovingHiddenFiles_); });
    // Comes last, since it uses the controls made above. During construction virtual calls stop at
    // this class, so a subclass's own setUpAppearanceModeButton or setUpCheckboxTitles is not run
    // from here.
    awakeFromNib();
}

PreferencesGeneralView::~PreferencesGeneralView() = default;

void PreferencesGeneralView::awakeFromNib() {
    setUpAppearanceModeButton();
    setUpCheckboxTitles();
    separatorView_->setBackgroundColor(token(995));
    separatorView2_->setBackgroundColor(token(995));
    allowRemovingHiddenFilesWarningLabel_->setAttributedString(
        styled(FigmaTextStyle::footnote2, 999, PreferencesLocalizable::allowRemovingHiddenFilesWarning()));
    appearanceModeLabel_->setAttributedString(
        styled(FigmaTextStyle::callout, 1002, PreferencesLocalizable::appearanceModelabel()));

    appearanceBtn_->setBackgroundColor(token(817));
    TextAttributes title = makeTextAttributes(FigmaTextStyle::callout);
    title.foregroundColor = token(1002);
    appearanceBtn_->setTitleAttributes(title);
    appearanceBtn_->setBorderColor(token(819));
    appearanceBtn_->setTarget([this](VXPopupButton* sender) { onAppearanceModeValuePopUpButtonChanged(sender); });

    QPointer<PreferencesGeneralView> self(this);
    // A zero timer fires only after control returns to the event loop, when construction is over,
    // so here an override of setUpAnonymousDataDescription does run. If updateData comes first,
    // the text is simply built twice.
    QTimer::singleShot(0, this, [self] {
        if (self) self->setUpAnonymousDataDescription();
    });

    const std::pair<QWidget*, const char*> identifiers[] = {
        {showHintForSelectedItemCheckbox_, "preferencesGeneral.showHint.checkbox"},
        {sendAnonymousDataTextView_, "preferencesGeneral.anonymousDataDescription.label"},
        {sendAnonymousDataCheckbox_, "preferencesGeneral.sendAnonymousData.checkbox"},
        {allowRemovingHiddenFiles_, "preferencesGeneral.allowRemovingHidden.checkbox"},
        {allowRemovingHiddenFilesWarningLabel_, "preferencesGeneral.hiddenFilesWarning.label"},
        {appearanceBtn_, "preferencesGeneral.appearance.popupButton"},
        {appearanceModeLabel_, "preferencesGeneral.appearanceMode.label"},
    };
    for (const auto& [view, identifier] : identifiers) setAccessibilityIdentifier(view, identifier);
}

void PreferencesGeneralView::setUpAppearanceModeButton() {
    // Emptying the list first keeps a repeated call from doubling the rows.
    appearanceBtn_->removeAllItems();
    for (AppAppearanceType mode : kModes) appearanceBtn_->addItem(modeTitle(mode));
    appearanceBtn_->show();
    appearanceModeLabel_->show();
    separatorView2_->show();
    // Starts at 0 and has to be set before layoutControls reads it; 91 puts the first check box
    // below the separator at 72.
    showHintCheckboxTopConstraint_.constant = 91;
    layoutControls();
}

void PreferencesGeneralView::setUpCheckboxTitles() {
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::callout, token(1002));
    const std::pair<KitButton*, std::string> titles[] = {
        {showHintForSelectedItemCheckbox_, PreferencesLocalizable::checkboxTitleShowHintForSelectedItems()},
        {sendAnonymousDataCheckbox_, PreferencesLocalizable::checkboxTitleSendAnnonymousData()},
        {allowRemovingHiddenFiles_, PreferencesLocalizable::allowRemovingHiddenFiles()},
    };
    for (const auto& [button, text] : titles) button->setAttributedTitle(bridge->convertString(text));
}

void PreferencesGeneralView::updateData() {
    const AppAppearanceType mode = appearanceManager_.mode();
    const auto found = std::find(kModes.begin(), kModes.end(), mode);
    if (found != kModes.end()) {
        appearanceBtn_->selectItem(int(found - kModes.begin()));
        appearanceBtn_->setEnabled(true);
    } else {
        // A mode that is not in kModes has no row, so the popup is switched off and no row is
        // selected for it.
        appearanceBtn_->setEnabled(false);
    }
    setOn(showHintForSelectedItemCheckbox_, showHintForSelectedItem());
    setOn(sendAnonymousDataCheckbox_, improvementProgram_ && improvementProgram_->isParticipating());
    // The leading :: picks the free function that reads the setting. Without it the name would
    // find this class's accessor for the check box, whose pointer converts to true, and the box
    // would show on whatever the setting is.
    setOn(allowRemovingHiddenFiles_, ::allowRemovingHiddenFiles());
    setUpAnonymousDataDescription();
}

void PreferencesGeneralView::setUpAnonymousDataDescription() {
    auto bridge = std::make_shared<StyledTextBridge>();
    const std::string& tag = StyledTextBridge::DefaultTag();
    ParagraphStyle paragraph;
    paragraph.lineSpacing = 1;
    paragraph.alignment = ParagraphStyle::Alignment::left;
    bridge->setParagraphStyle(paragraph, tag);
    apply(*bridge, FigmaTextStyle::footnote2, FigmaColor::fromRaw(999), tag);
    if (const std::optional<QUrl> help = ORXLink(ORXLink::consentModeHelpFromSettings).url()) {
        bridge->setLink(*help, "link");
    } else {
        // A tag the bridge does not know stays in the text as written: give it the plain look.
        apply(*bridge, FigmaTextStyle::footnote2, FigmaColor::fromRaw(999), "link");
    }
    const AttributedString text = bridge->convertString(PreferencesLocalizable::sendAnnonymousDescription());
    sendAnonymousDataTextView_->setLinkTextAttributes(
        TextAttributes{.foregroundColor = token(942), .cursor = Qt::PointingHandCursor});
    sendAnonymousDataTextView_->setText(text);
    layoutControls();
}

void PreferencesGeneralView::onAppearanceModeValuePopUpButtonChanged(VXPopupButton* sender) {
    const int index = sender ? sender->indexOfSelectedItem() : -1;
    // A null sender gives -1 and is dropped here with any row outside kModes, so the index is
    // valid for the lookup; row 1 sets light.
    if (index < 0 || index >= int(kModes.size())) return;
    appearanceManager_.setMode(kModes[std::size_t(index)]);
}

void PreferencesGeneralView::showHintForSelectedItemCheckboxPressed(KitButton* sender) {
    setShowHintForSelectedItem(isOn(sender));
}

void PreferencesGeneralView::onSendAnonymousDataButtonPressed(KitButton* sender) {
    if (improvementProgram_) improvementProgram_->setParticipating(isOn(sender));
}

void PreferencesGeneralView::onAllowRemovingHiddenFilesPressed(KitButton* sender) {
    setAllowRemovingHiddenFiles(isOn(sender));
    // Posted after the setter has returned, so observers that read the setting in response do not
    // get the earlier value.
    platform::NotificationCenter::defaultCenter().post(kAllowRemovingHiddenFilesChanged);
}

namespace {

constexpr int kSide = 32;
constexpr int kBoxIndent = 28;  // the box and the title's padding
constexpr int kRowHeight = 22;

}  // namespace

void PreferencesGeneralView::layoutControls() {
    if (!sendAnonymousDataTextView_) return;
    // The floor of 360 leaves at least 296 for the rows and 268 for indented text; a narrower view
    // is clipped at its right edge.
    const int width = std::max(this->width(), 360);
    const int inner = width - 2 * kSide;
    const int labelWidth = appearanceModeLabel_->sizeHint().width();
    appearanceModeLabel_->setGeometry(kSide, 30, labelWidth, kRowHeight);
    appearanceBtn_->setGeometry(kSide + labelWidth + 12, 27, 160, 28);
    separatorView2_->setGeometry(kSide, 72, inner, 1);
    // With the constant at 91 the hint box is at 91, the separator at 129, the data check box at
    // 146 and its description at 172.
    int y = int(showHintCheckboxTopConstraint_.constant);
    showHintForSelectedItemCheckbox_->setGeometry(kSide, y, inner, kRowHeight);
    y += kRowHeight + 16;
    separatorView_->setGeometry(kSide, y, inner, 1);
    y += 17;
    sendAnonymousDataCheckbox_->setGeometry(kSide, y, inner, kRowHeight);
    y += kRowHeight + 4;
    const int textWidth = inner - kBoxIndent;
    // heightForWidth may give 0 or a negative value, as a plain QWidget does with -1; the size
    // hint's height is then used.
    const int textHeight = sendAnonymousDataTextView_->heightForWidth(textWidth);
    sendAnonymousDataTextView_->setGeometry(kSide + kBoxIndent, y, textWidth,
                                            textHeight > 0 ? textHeight : sendAnonymousDataTextView_->sizeHint().height());
    // bottom() is the last row inside the rectangle, top + height - 1: text at 172 and 40 high
    // ends at 211, so y is 229 and 17 rows stay free.
    y = sendAnonymousDataTextView_->geometry().bottom() + 18;
    allowRemovingHiddenFiles_->setGeometry(kSide, y, inner, kRowHeight);
    y += kRowHeight + 2;
    allowRemovingHiddenFilesWarningLabel_->setGeometry(kSide + kBoxIndent, y, textWidth,
                                                       allowRemovingHiddenFilesWarningLabel_->heightForWidth(textWidth));
}

QSize PreferencesGeneralView::sizeHint() const {
    // Uses the positions of the last layout pass, so the hint depends on the current width. A
    // bottom of 250 gives the minimum, 320; one of 340 gives 370.
    const int bottom = allowRemovingHiddenFilesWarningLabel_ ? allowRemovingHiddenFilesWarningLabel_->geometry().bottom() : 0;
    return {560, std::max(bottom + 30, 320)};
}

void PreferencesGeneralView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}
