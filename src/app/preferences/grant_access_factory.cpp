/*
 * Hands out grant-access controllers from a replaceable maker, held as one function for the whole
 * process. Without a maker, each call builds a placeholder whose label states the permission as it
 * was at that moment. setMaker affects later calls only; controllers already given out stay as
 * they are.
 */
#include "app/preferences/grant_access_factory.h"

#include <QVBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "foundation/app_info.h"
#include "localization/preferences_localizable.h"
#include "widgets/text_style_applier_generator.h"

namespace {

// A local static is built on first use, so a maker can be installed even during static
// initialisation.
GrantAccessFactory::Maker& maker() {
    static GrantAccessFactory::Maker installed;
    return installed;
}

}  // namespace

GrantAccessViewController::~GrantAccessViewController() = default;

PlaceholderGrantAccessViewController::PlaceholderGrantAccessViewController() : view_(new QWidget) {
    const std::string text = VXFullDiskAccessManager::fullAccessGranted()
                                 ? PreferencesLocalizable::fullDiskAccessGrantedDescriptionSimplifiedWithAppName(
                                       BundleExtension::appName().value_or("Ordwell"))
                                 : PreferencesLocalizable::gaTitleNeedsAccess();
    const auto style = TextStyleApplierGenerator::makeStyledTextBridge(
        FigmaTextStyle::callout, FigmaColor::fromRaw(1002).value(), ParagraphStyle::Alignment::center,
        ParagraphStyle::LineBreakMode::byWordWrapping);
    auto* label = new AttributedLabel;
    label->setAttributedString(style->attributedString(style->preparedString(text)));
    auto* column = new QVBoxLayout(view_);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(label, 0, Qt::AlignCenter);
}

// The QPointer turns null when a container has deleted the view, and deleting null does nothing,
// so the view is deleted once in either case.
PlaceholderGrantAccessViewController::~PlaceholderGrantAccessViewController() { delete view_.data(); }

std::unique_ptr<GrantAccessViewController> GrantAccessFactory::generateGrantAccessVC() {
    if (maker()) return maker()();
    return std::make_unique<PlaceholderGrantAccessViewController>();
}

// The parameter hides the function of the same name, hence the leading ::.
void GrantAccessFactory::setMaker(Maker maker) { ::maker() = std::move(maker); }
