/*
 * Builds the overview's widgets once in the constructor and refills them on each show(), which
 * sets the name, picks the icon and its size, and shows or hides the rows. Positions come from
 * layoutBlock(), not from an outer Qt layout; it runs at the end of the constructor, after each
 * show() and when the root view reports a resize. Mouse presses come from the root view through
 * mouseDown(), which decides whether the scan action runs. The helpers above the class turn plain
 * or tagged strings into styled text and a location into a pixmap.
 */
#include "diagram/content/overview_volume_view_controller.h"

#include <QFile>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QVBoxLayout>

#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "diagram/content/controller_root_view.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "foundation/paths_generator.h"
#include "localization/ui_accessibility_id.h"
#include "scan/locations/top_level_item.h"
#include "sidebar/item_parameter.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreakMode = ParagraphStyle::LineBreakMode;

// An upper bound: layoutBlock() makes the block narrower when the view is.
constexpr int kBlockWidth = 440;
constexpr int kGapAfterIcon = 18;
// Fixed whatever the view's width; the height of the info line is worked out from it.
constexpr int kInfoWidth = 300;
constexpr int kInfoGap = 28;

// The length is passed along, so a zero byte inside the text does not cut it short.
QString fromBytes(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// For text without markup. A string with tags belongs in infoText(), as here its tags would show
// as characters.
AttributedString plainStyled(FigmaTextStyle style, FigmaColor color, const std::string& plain) {
    return TextStyleApplierGenerator::makeStyledTextBridge(style, color)->attributedString(
        StyledTextBridge::prepareString(plain));
}

// The plain words in one style, the words inside "b" in another, centred and wrapped.
AttributedString infoText(const std::string& tagged) {
    StyledTextBridge bridge;
    const std::string& tag = StyledTextBridge::DefaultTag();
    // The default tag stands for the words outside any tag, so it carries the plain style.
    apply(bridge, FigmaTextStyle::body2, FigmaColor::varCentalsidebarHomefolderSubtitle, tag);
    apply(bridge, FigmaTextStyle::body3, FigmaColor::varCentalsidebarHomefolderTitle, "b");
    ParagraphStyle paragraph = FigmaTextStyle(FigmaTextStyle::body2).paragraphStyle(Alignment::center,
                                                                                    LineBreakMode::byWordWrapping);
    bridge.setParagraphStyle(paragraph, tag);
    return bridge.attributedString(tagged);
}

AttributedLabel* label(QWidget* parent, std::string_view identifier) {
    auto* made = new AttributedLabel(parent);
    setAccessibilityIdentifier(made, std::string(identifier));
    return made;
}

// The desktop's icon for what the location is. Chosen without touching the path: on a dead
// mount a look at the file would hold the main thread.
QIcon workspaceIcon(const TopLevelItem& item, const std::string& path) {
    // Needed before QIcon::fromTheme() below, which finds icons through the current theme.
    ensureIconTheme();
    const QFileIconProvider provider;
    if (item.isVol()) return provider.icon(QFileIconProvider::Drive);
    if (item.isFolder()) return provider.icon(QFileIconProvider::Folder);
    // MatchExtension goes by the file name alone and does not open the file.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString(path)), QMimeDatabase::MatchExtension);
    // From the exact icon to the general one: a name ending in .png asks for image-png, then
    // image-x-generic. If the theme has neither, the icon is null and the provider's file icon is
    // used.
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return themed.isNull() ? provider.icon(QFileIconProvider::File) : themed;
}

QPixmap iconPixmap(const TopLevelItem& item, int side, qreal ratio) {
    const std::string path = item.getPath();
    // Compared as strings, so another spelling of the same folder, such as one through a symbolic
    // link, does not match.
    if (path == PathsGenerator::GetInstance().getHomeDirectory()) {
        const Image image = namedImage("home_folder_big");
        if (!image.isNull()) {
            // Rendered in device pixels: a side of 160 at a ratio of 2 gives 320 pixels. The ratio
            // set on the image makes it draw at 160 again; without it the picture would appear
            // twice as large. If the named image is missing, the desktop icon is used instead.
            QImage rendered = image.render(QSize(side, side) * ratio);
            rendered.setDevicePixelRatio(ratio);
            return QPixmap::fromImage(rendered);
        }
    }
    return workspaceIcon(item, path).pixmap(QSize(side, side), ratio);
}

}  // namespace

OverviewVolumeViewController::OverviewVolumeViewController() : view_(new ControllerRootView) {
    view_->onResize = [this] { layoutBlock(); };
    view_->onMouseDown = [this](int clickCount, QPointF point) { mouseDown(clickCount, point); };
    volumeInfoContainer_ = new QWidget(view_);
    iconImgView_ = new QLabel(volumeInfoContainer_);
    iconImgView_->setAlignment(Qt::AlignCenter);
    setAccessibilityIdentifier(iconImgView_, std::string(UIAccessibilityID::overviewVolumeIconImage));

    textColumn_ = new QWidget(volumeInfoContainer_);
    auto* column = new QVBoxLayout(textColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    topItemNameLabel_ = label(textColumn_, UIAccessibilityID::overviewVolumeTopItemNameLabel);
    column->addWidget(topItemNameLabel_);
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    // Indexed by row, like `valueIds`. Should kRowCount grow, the entries not listed would be
    // empty names without an error from the compiler.
    const std::array<std::string_view, kRowCount> captionIds = {
        UIAccessibilityID::overviewVolumeParam1Label, UIAccessibilityID::overviewVolumeParam2Label,
        UIAccessibilityID::overviewVolumeParam3Label, UIAccessibilityID::overviewVolumeParam4Label};
    const std::array<std::string_view, kRowCount> valueIds = {
        UIAccessibilityID::overviewVolumeValue1Label, UIAccessibilityID::overviewVolumeValue2Label,
        UIAccessibilityID::overviewVolumeValue3Label, UIAccessibilityID::overviewVolumeValue4Label};
    for (int i = 0; i < kRowCount; ++i) {
        pLabels_[i] = label(textColumn_, captionIds[i]);
        vLabels_[i] = label(textColumn_, valueIds[i]);
        rows->addWidget(pLabels_[i], i, 0);
        rows->addWidget(vLabels_[i], i, 1);
    }
    // Spare width goes to the values, so the captions stay as narrow as their text.
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    column->addStretch();

    // A child of the view and not of the block, so a double click on this line is outside the
    // block and does not scan.
    infoLabel_ = label(view_, UIAccessibilityID::overviewVolumeInfoLabel);
    infoLabel_->setAttributedString(infoText(NoScannedVolumeViewControllerLocalizable::clickScanButtonLabel()));
    // Comes last because it measures the info label and the text column, which must exist and be
    // filled by then.
    layoutBlock();
}

// Defined here, where ControllerRootView is a complete type; the header only declares it.
OverviewVolumeViewController::~OverviewVolumeViewController() = default;

QWidget* OverviewVolumeViewController::view() const { return view_.data(); }

void OverviewVolumeViewController::show(const TopLevelItem& item) {
    topItemNameLabel_->setAttributedString(
        plainStyled(FigmaTextStyle::title2, FigmaColor::varCentalsidebarHomefolderTitle, item.getName()));

    const bool home = item.getPath() == PathsGenerator::GetInstance().getHomeDirectory();
    // Set before the pixmap is made and before layoutBlock(), as both use the new side.
    iconSide_ = home ? 160 : 121;
    iconLeading_ = home ? 14 : 34;
    iconImgView_->setPixmap(iconPixmap(item, static_cast<int>(iconSide_), view_->devicePixelRatioF()));

    const std::vector<ItemParameter> parameters = ItemParameter::parameters(item);
    // Runs over the labels, not the parameters: with one parameter rows 1 to 3 are hidden, and a
    // fifth parameter would be left out.
    for (std::size_t i = 0; i < kRowCount; ++i) {
        AttributedLabel* caption = pLabels_[i];
        AttributedLabel* value = vLabels_[i];
        if (i >= parameters.size()) {
            caption->hide();
            value->hide();
            value->setToolTip({});
            continue;
        }
        const ItemParameter& row = parameters[i];
        caption->setAttributedString(plainStyled(FigmaTextStyle::body2, FigmaColor::varCentalsidebarHomefolderSubtitle,
                                                 row.name + ":"));
        value->setAttributedString(
            plainStyled(FigmaTextStyle::body2, FigmaColor::varCentalsidebarHomefolderTitle, row.value));
        // The labels are reused, so a row without a tooltip gets an empty one, which clears that
        // of the previous location.
        value->setToolTip(row.tooltip ? fromBytes(*row.tooltip) : QString());
        caption->show();
        value->show();
    }
    // Rows shown or hidden change the height of the text column, and the icon may have a new size.
    layoutBlock();
}

void OverviewVolumeViewController::mouseDown(int clickCount, QPointF point) {
    // Exactly two: the third press of a triple click comes with a count of 3 and does not scan
    // again.
    if (clickCount != 2) return;
    if (!QRectF(volumeInfoContainer_->geometry()).contains(point)) return;
    if (scanAction_) scanAction_();
}

void OverviewVolumeViewController::layoutBlock() {
    const int side = static_cast<int>(iconSide_);
    const int leading = static_cast<int>(iconLeading_);
    // At least 120 are kept beside the icon and its leading, of which 102 remain for the text
    // after the gap of 18. In a view 300 wide the home folder gets max(276, 160 + 14 + 120) = 294.
    const int blockWidth = std::min(kBlockWidth, std::max(view_->width() - 24, side + leading + 120));
    const int blockHeight = 160;
    const int infoHeight = infoLabel_->heightForWidth(kInfoWidth);
    const int total = blockHeight + kInfoGap + infoHeight;
    // In a view too low for everything the block starts at 0, so the bottom is cut off and not the
    // top.
    const int top = std::max(0, (view_->height() - total) / 2);
    volumeInfoContainer_->setGeometry((view_->width() - blockWidth) / 2, top, blockWidth, blockHeight);
    iconImgView_->setGeometry(leading, (blockHeight - side) / 2, side, side);
    // The home folder's text starts at 14 + 160 + 18 = 192, that of other locations at 34 + 121 +
    // 18 = 173.
    const int textLeft = leading + side + kGapAfterIcon;
    const int textHeight = textColumn_->sizeHint().height();
    // A column higher than the block starts at its top and is cut to its height; a lower one is
    // centred.
    textColumn_->setGeometry(textLeft, std::max(0, (blockHeight - textHeight) / 2), blockWidth - textLeft,
                             std::min(blockHeight, textHeight));
    infoLabel_->setGeometry((view_->width() - kInfoWidth) / 2, top + blockHeight + kInfoGap, kInfoWidth, infoHeight);
}
