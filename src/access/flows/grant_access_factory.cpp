/*
 * Builds the grant-access pane from the state of the moment: the folders the last scan could not
 * read, the full access switch and the emulated system version. The local helpers turn raw design
 * values into text, button and tag styles; the configurator collects these with titles, pictures
 * and the button's action. The pane takes the configurator first, and its description is then
 * replaced by the folder steps if there are any. Nothing is refreshed afterwards, so a later scan
 * shows only in a newly made pane.
 */
#include "access/flows/grant_access_factory.h"

#include <QApplication>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"
#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "access/checks/unreadable_folders.h"
#include "design_tokens/figma_color.h"
#include "foundation/app_info.h"
#include "foundation/image.h"
#include "foundation/paths_generator.h"
#include "foundation/workspace_helpers.h"
#include "localization/preferences_localizable.h"
#include "localization/unreadable_folders_localizable.h"
#include "platform/system_version.h"
#include "web/links/orx_link.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Alignment = ParagraphStyle::Alignment;

// The result of fromRaw is dereferenced without a test, so pass only raw values that the design
// enums know.
FigmaTextStyle textStyle(FigmaTextStyle::RawValue raw) { return *FigmaTextStyle::fromRaw(raw); }
FigmaColor token(FigmaColor::RawValue raw) { return *FigmaColor::fromRaw(raw); }
Color color(FigmaColor::RawValue raw) { return FigmaColor::color(raw); }

ParagraphStyle paragraph(Alignment alignment, double lineSpacing = 0) {
    ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
    style.lineSpacing = lineSpacing;
    return style;
}

std::shared_ptr<StyledTextBridge> titleStyle() {
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(textStyle(41), token(1002), Alignment::left,
                                                                  ParagraphStyle::LineBreakMode::byWordWrapping);
    // This style is set as a whole under the default tag, so it has to repeat the alignment and
    // the wrapping besides the line height.
    ParagraphStyle fixed = paragraph(Alignment::left);
    // Equal minimum and maximum pin every title line to a height of 18, whatever the font would
    // ask for.
    fixed.minimumLineHeight = fixed.maximumLineHeight = 18;
    bridge->setParagraphStyle(fixed, StyledTextBridge::DefaultTag());
    return bridge;
}

// The tagged steps and the granted text; the step texts' own indents are left to the lines.
VXDiskAccessVC::DescriptionStyle descriptionStyle(Alignment alignment, const std::optional<QUrl>& link) {
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(textStyle(36), token(999), alignment,
                                                                  ParagraphStyle::LineBreakMode::byWordWrapping);
    // Line spacing is chosen per tag: 1 by default, 9 for step1, 3 for step2 and step3, and 0 for
    // a2. A tag name here works only if the text spells it the same way.
    bridge->setParagraphStyle(paragraph(alignment, 1), StyledTextBridge::DefaultTag());
    bridge->setParagraphStyle(paragraph(alignment, 9), "step1");
    bridge->setParagraphStyle(paragraph(alignment, 3), "step2");
    bridge->setParagraphStyle(paragraph(alignment, 3), "step3");
    bridge->setParagraphStyle(paragraph(alignment), "a2");
    apply(*bridge, textStyle(35), token(1002), "a2");
    apply(*bridge, textStyle(36), token(1002), "a1");
    apply(*bridge, textStyle(36), token(942), "link");
    // Without a help URL the link text still gets its colour, but no target.
    if (link) bridge->setLink(*link, "link");

    VXDiskAccessVC::DescriptionStyle style;
    style.attrStringStyle = bridge;
    VXDecorativeTextViewTagStyle k1;
    k1.leftMargin = 2;
    k1.rightMargin = 3.5;
    VXDecorativeTextViewTagStyle k2;
    k2.backgroundColor = color(1000);
    k2.borderColor = color(1001);
    k2.cornerRadius = 4;
    k2.borderWidth = 0.5;
    // Negative insets draw the background larger than the text it lies behind.
    k2.backgroundInset = EdgeInsets{-3.5, -8, -2.5, -8};
    k2.leftMargin = 9.5;
    k2.rightMargin = 3.5;
    VXDecorativeTextViewTagStyle ar;
    // If the picture is missing, ar keeps its margin and its place in the map but has no image.
    if (const Image arrow = namedImage("in_text_arrow_icon"); !arrow.isNull()) {
        QImage picture = arrow.render(QSize(20, 20));
        picture.setDevicePixelRatio(2);  // drawn at 10 points
        ar.image = picture;
    }
    ar.leftMargin = 7;
    style.decorativeTextViewStyles = {{"k1", k1}, {"k2", k2}, {"ar", ar}};
    return style;
}

// Packs text style, text colour and a baseline shift of 1 into one compound modifier, because the
// configurator has a single slot for the button's style.
CustomButtonStyleModifierRef actionButtonStyle() {
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        makeButtonStyleModifier(textStyle(4)),
        std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textColor(color(701))),
        std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::baseLineOffset(1))});
}

// Uses the same text style 36 and colour 942 as the "link" tag in the description and the link
// button's own style; change them together to keep the links alike.
TextAttributes linkAttributes() {
    TextAttributes attributes = makeTextAttributes(textStyle(36));
    attributes.foregroundColor = color(942);
    attributes.cursor = Qt::PointingHandCursor;
    return attributes;
}

}  // namespace

std::optional<QUrl> GrantAccessFactory::fullDiskAccessHelpURL() {
    return ORXLink(ORXLink::fullDiskAccessHelp).url();
}

// An empty result tells generateGrantAccessVC() to leave the pane's description alone.
std::string GrantAccessFactory::foldersStepsText() {
    const std::vector<UnreadableFolder>& folders = UnreadableFolders::lastScan();
    if (folders.empty()) return {};
    std::string joined;
    // The line break goes in front of each line while joined already holds text, so the lines A
    // and B give "A\nB" with no break at either end.
    for (const std::string& line : UnreadableFolders::lines(folders, kPaneFolderLines))
        joined += (joined.empty() ? "" : "\n") + line;
    return UnreadableFoldersLocalizable::paneStepsWithAppName(BundleExtension::appName().value_or("Ordwell"), joined);
}

VXDiskAccessVC::Configurator GrantAccessFactory::configurator() {
    const std::vector<UnreadableFolder>& unreadable = UnreadableFolders::lastScan();
    // Linux closes a folder by its owner and mode: the pane is about the folders the last scan
    // could not read. The simulated switch still shows the steps without a list.
    const bool granted = VXFullDiskAccessManager::fullAccessGranted() && unreadable.empty();
    const bool newSystem = platform::SystemVersion::isAtLeast(13);
    const std::optional<QUrl> help = fullDiskAccessHelpURL();
    // Asked again, as the description's alignment always was.
    const Alignment alignment = newSystem && !granted ? Alignment::left : Alignment::center;

    VXDiskAccessVC::Configurator c;
    c.isDiskAccessGranted = granted;
    c.appName = BundleExtension::appName().value_or("Ordwell");
    c.titleStyle = titleStyle();
    // The description's own link and the link button below share one help URL; both have to cope
    // with none.
    c.descriptionStyle = descriptionStyle(alignment, help);
    c.actionBtnStyle = actionButtonStyle();
    c.actionButtonPlate = button_plates::accent(8);
    const Image icon = applicationIconImage();
    // A null icon is passed on as "no image" instead of as an empty picture.
    c.grantAccessHelpViewConfig =
        GrantAccessHelpViewConfig(granted ? GrantAccessHelpViewType::granted : GrantAccessHelpViewType::displaySteps,
                                  kShortAppName, icon.isNull() ? std::nullopt : std::optional<Image>(icon), true,
                                  granted ? 0.7 : 0.63);
    // Unreadable folders decide the title first, on any system version; the version picks between
    // the other two titles only when the scan's list is empty.
    c.titleString = !unreadable.empty() ? UnreadableFoldersLocalizable::paneTitle()
                    : newSystem         ? PreferencesLocalizable::gaTitleNeedsAccessStartFromVentura()
                                        : PreferencesLocalizable::gaTitleNeedsAccess();
    c.linkTextAttributes = linkAttributes();
    // Same condition as the left alignment above, so a change to one belongs in the other too.
    c.hideLinkButton = newSystem && !granted;
    c.linkBtnStyle = TextStyleApplierGenerator::makeStyledTextBridge(textStyle(36), token(942), Alignment::center);
    c.linkBtnURL = help;
    c.separatorColor = color(996);
    c.hideActionButton = granted;
    // The first folder shown selected, where its properties hold the permissions; without one
    // the home folder.
    const std::string shown = unreadable.empty() ? PathsGenerator::GetInstance().getHomeDirectory() : unreadable.front().path;
    // The path is captured by value: the button keeps showing the folder chosen when the pane was
    // made, even after another scan replaces the list.
    c.actionBtnAction = [shown] { VXWorkspace::revealInFinderUrl(shown, qApp); };
    c.hideLogoView = true;
    c.noAccessNeededStyle = TextStyleApplierGenerator::makeStyledTextBridge(textStyle(35), token(1002), Alignment::center);
    c.noAccessNeededTopDistance = 32;
    // Before version 13 the left picture's content stays unset.
    if (newSystem)
        c.leftContainerImageViewContent =
            namedImage(granted ? "pref_ga_left_container_content_granted" : "pref_ga_left_container_content_steps");
    return c;
}

std::unique_ptr<VXDiskAccessVC> GrantAccessFactory::generateGrantAccessVC() {
    auto pane = std::make_unique<VXDiskAccessVC>();
    const VXDiskAccessVC::Configurator c = configurator();
    pane->setConfigurator(c);
    // Must follow setConfigurator(), so that the folder steps are the last description set.
    // Reusing the configurator's description style gives them the same tags, spacing and link.
    if (const std::string steps = foldersStepsText(); !steps.empty()) pane->setDescription(steps, c.descriptionStyle);
    return pane;
}
