#include "sidebar/views/choose_other_folder_button.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "localization/ui_accessibility_id.h"
#include "localization/volumes_table_localizable.h"
#include "sidebar/views/click_ignoring_views.h"
#include "sidebar/views/plain_tool_tip.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr const char* kIcon = "choose_folder";
constexpr const char* kIconHighlighted = "choose_folder_click";
// The rounded ends of the background pictures, kept as drawn while the middle stretches.
constexpr int kBackgroundCap = 10;

}  // namespace

ChooseOtherFolderButton::ChooseOtherFolderButton(QWidget* parent)
    : HoverCustomButton(parent),
      isMenuCollapsed_([this] { updateTitleVisibility(); }),
      iconImgView_(new ImageViewWithClickIgnoring(this)),
      titleLabel_(new TextFieldWithClickIgnoring(this)) {
    iconImgView_->setImage(namedImage(kIcon));
    iconName_ = kIcon;
}

ChooseOtherFolderButton::~ChooseOtherFolderButton() { setDrawer(nullptr); }

void ChooseOtherFolderButton::awakeFromNib() {
    updateIconAndTitle();
    setToolTip(plainToolTip(VolumesTableLocalizable::chooseNewFolderToolTip()));
    setDrawer(this);
    setImages("choose_folder_background_btn");
    setAccessibilityIdentifier(this, std::string(UIAccessibilityID::chooseOtherFolderButton));
    layOut();
}

void ChooseOtherFolderButton::setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) {
    isMenuCollapsed_.setObservable(collapsed);
    updateTitleVisibility();
}

void ChooseOtherFolderButton::updateTitleVisibility() { titleLabel_->setHidden(isMenuCollapsed_.isTrue()); }

void ChooseOtherFolderButton::applyTitleStyle(FigmaColor figmaColor) {
    titleColor_ = figmaColor;
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(*FigmaTextStyle::fromRaw(36), figmaColor);
    titleLabel_->setAttributedString(
        bridge->convertString(StyledTextBridge::prepareString(VolumesTableLocalizable::chooseFolderTitle())));
}

void ChooseOtherFolderButton::updateIconAndTitle() {
    const bool highlighted = isClicked_ || isHovered();
    iconName_ = highlighted ? kIconHighlighted : kIcon;
    iconImgView_->setImage(namedImage(iconName_));
    applyTitleStyle(highlighted ? FigmaColor::varButtonsChoosefolderTxtClick : FigmaColor::varButtonsChoosefolderTxt);
}

void ChooseOtherFolderButton::setIsHovered(bool hovered) {
    HoverCustomButton::setIsHovered(hovered);
    updateIconAndTitle();
}

void ChooseOtherFolderButton::mousePressEvent(QMouseEvent* event) {
    isClicked_ = true;
    updateIconAndTitle();
    HoverCustomButton::mousePressEvent(event);
}

void ChooseOtherFolderButton::mouseReleaseEvent(QMouseEvent* event) {
    HoverCustomButton::mouseReleaseEvent(event);
    isClicked_ = false;
    updateIconAndTitle();
}

bool ChooseOtherFolderButton::drawImage(const Image& image, QWidget* controlView, bool, int, const QRectF&) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter() || image.isNull() || !controlView) return true;
    const QSize size = controlView->size();
    if (size.isEmpty()) return true;
    const qreal ratio = controlView->devicePixelRatioF();
    // Rendered at the button's height, so only the middle stretches.
    const QSizeF natural = image.size().isEmpty() ? QSizeF(size) : image.size();
    const QSize drawn(std::max(2 * kBackgroundCap + 1, qRound(natural.width() * size.height() / natural.height())),
                      size.height());
    QImage rendered = image.render(drawn * ratio);
    rendered.setDevicePixelRatio(ratio);
    const int cap = std::min(kBackgroundCap, size.width() / 2);
    qDrawBorderPixmap(context->painter(), QRect(QPoint(0, 0), size), QMargins(cap, 0, cap, 0),
                      QPixmap::fromImage(rendered));
    return true;
}

void ChooseOtherFolderButton::resizeEvent(QResizeEvent* event) {
    HoverCustomButton::resizeEvent(event);
    layOut();
}

void ChooseOtherFolderButton::layOut() {
    const int middle = height() / 2;
    iconImgView_->setGeometry(kIconLeading, middle - kIconSize / 2, kIconSize, kIconSize);
    const int titleLeft = kIconLeading + kIconSize + kTitleGap;
    const int titleHeight = std::max(titleLabel_->sizeHint().height(), 1);
    // The title's centre sits 1 point above the button's.
    titleLabel_->setGeometry(titleLeft, middle - 1 - titleHeight / 2, std::max(width() - kTitleTrailing - titleLeft, 0),
                             titleHeight);
}
