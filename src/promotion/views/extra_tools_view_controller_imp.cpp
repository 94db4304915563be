/*
 * Builds the tile's views once, then keeps them in step with pointer, selection and sizing.
 * Announcements carries hover, clicks and resizes from the root view to the tile. A changed state
 * or sizing ends in applyAppearance, which picks icon, colours and visible labels and closes with
 * viewDidLayout; a resize runs viewDidLayout alone. That step places the children and hands the
 * highlight held in selectionLayer_ to the root view, which paints it.
 */
#include "promotion/views/extra_tools_view_controller_imp.h"

#include <QCursor>
#include <QEvent>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCocoaPackage/views/image_extension.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "localization/ui_accessibility_id.h"
#include "localization/volumes_table_localizable.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int kTileHeight = 48;
constexpr int kBackgroundLeading = 8;
constexpr int kBackgroundVerticalInset = 2;
constexpr int kIconSide = 24;
constexpr int kTextGap = 10;
constexpr const char* kProductTitle = "Corvane Pro";
constexpr const char* kIconName = "clean_up_more_cv";

// The colour of a token as the current appearance shows it.
Color resolved(FigmaColor token) { return Color::fromQColor(token.color().qColor()); }

// The colour is part of the styled string, so a label changes colour only when its text is set
// again. Text too wide for the label is cut at its end.
void show(AttributedLabel* label, FigmaTextStyle style, FigmaColor color, const std::string& text) {
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(style, color, ParagraphStyle::Alignment::natural,
                                                                  ParagraphStyle::LineBreakMode::byTruncatingTail);
    setAccessibleAttributedString(*label, bridge->attributedString(bridge->preparedString(text)));
}

}  // namespace

// The tile hears its root view through a shared object, as the view holds its delegate weakly.
class ExtraToolsViewControllerImp::Announcements : public VXEventAnnouncerViewDelegate, public QObject {
public:
    explicit Announcements(ExtraToolsViewControllerImp& tile) : tile_(tile) {}
    void isHoveredChanged(VXEventAnnouncerView* view) override { tile_.isHoveredChanged(*view); }
    void shouldSelect(VXEventAnnouncerView* view) override { tile_.shouldSelect(*view); }
    // Returning false lets the view go on to handle the event itself. By the time Qt delivers a
    // resize the widget already reports its new size, so the layout can read it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) tile_.viewDidLayout();
        return false;
    }

private:
    ExtraToolsViewControllerImp& tile_;
};

// Announcements only stores the reference here, so it may be made while the tile is still under
// construction.
ExtraToolsViewControllerImp::ExtraToolsViewControllerImp(QWidget* parent)
    : view_(new ExtraToolsTileView(parent)), announcements_(std::make_shared<Announcements>(*this)) {
    view_->setFixedHeight(kTileHeight);
    backgroundView_ = new ColoredView(view_);
    iconImage_ = new ImageView(view_);
    singleLabel_ = new AttributedLabel(view_);
    titleLabel_ = new AttributedLabel(view_);
    descriptionLabel_ = new AttributedLabel(view_);
    for (QWidget* passive : std::initializer_list<QWidget*>{backgroundView_, iconImage_, singleLabel_, titleLabel_,
                                                           descriptionLabel_}) {
        // The tile takes the pointer as a whole.
        passive->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    awakeFromNib();
    viewDidLoad();
}

// A view that a container took can outlive the tile. The filter calls into the tile, so it comes
// off before the tile goes; view_ is null if the view went first.
ExtraToolsViewControllerImp::~ExtraToolsViewControllerImp() {
    if (view_) view_->removeEventFilter(announcements_.get());
}

// Sets the corner radius and ring width, which applyAppearance never touches, so this has to come
// before viewDidLoad.
void ExtraToolsViewControllerImp::awakeFromNib() {
    selectionLayer_.cornerRadius = kSelectionCornerRadius;
    selectionLayer_.backgroundColor = Color(0, 0, 0, 0);
    selectionLayer_.borderColor = Color(0, 0, 0, 0);
    selectionLayer_.borderWidth = 1;
    view_->setSelectionLayer(selectionLayer_);
}

void ExtraToolsViewControllerImp::viewDidLoad() {
    view_->setToolTip(QString::fromStdString(VolumesTableLocalizable::cleanUpMoreLabel()));
    view_->setHoveredCusor(QCursor(Qt::PointingHandCursor));
    // Called directly because state_ and sizing_ already hold their starting values:
    // setState(none) or setSizing(large) would return early and leave the tile without icon and
    // text.
    applyAppearance();
    view_->setDelegate(announcements_);
    view_->awakeFromNib();
    view_->installEventFilter(announcements_.get());
    using Id = UIAccessibilityID;
    setAccessibilityIdentifier(singleLabel_, std::string(Id::extraToolsSingleLabel));
    setAccessibilityIdentifier(titleLabel_, std::string(Id::extraToolsTitleLabel));
    setAccessibilityIdentifier(descriptionLabel_, std::string(Id::extraToolsDescriptionLabel));
    setAccessibilityIdentifier(iconImage_, std::string(Id::extraToolsIconImage));
    setAccessibilityIdentifier(view_, std::string(Id::extraToolsAdvertisementButton));
    view_->setAccessibleName(QString::fromStdString(VolumesTableLocalizable::cleanUpMoreLabel()));
}

void ExtraToolsViewControllerImp::viewDidLayout() {
    layOut();
    // Read after layOut, so the highlight matches the background's new geometry. Passing the whole
    // layer on also delivers any colours that applyAppearance has just changed.
    selectionLayer_.frame = QRectF(backgroundView_->geometry());
    view_->setSelectionLayer(selectionLayer_);
}

// The new value and look are in place before the delegate is called, so a delegate that reads the
// tile sees it selected, and one that sets true again from inside the call returns at the first
// line.
void ExtraToolsViewControllerImp::setIsSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    updateState();
    if (selected && delegate_) delegate_->extraToolsViewControllerOnSelected(*this);
}

void ExtraToolsViewControllerImp::applyLongStyles() { setSizing(Sizing::large); }

void ExtraToolsViewControllerImp::applyShortStyles() { setSizing(Sizing::small); }

void ExtraToolsViewControllerImp::isHoveredChanged(VXEventAnnouncerView& view) {
    if (view.isHovered() == isHovered_) return;
    // Stored even while the tile is selected, when the state does not change. Clearing the
    // selection later then lands on hover or none according to where the pointer is.
    isHovered_ = view.isHovered();
    updateState();
}

void ExtraToolsViewControllerImp::shouldSelect(VXEventAnnouncerView&) { setIsSelected(true); }

void ExtraToolsViewControllerImp::updateState() {
    setState(isSelected_ ? State::selected : isHovered_ ? State::hover : State::none);
}

void ExtraToolsViewControllerImp::setState(State state) {
    if (state == state_) return;
    state_ = state;
    applyAppearance();
}

void ExtraToolsViewControllerImp::setSizing(Sizing sizing) {
    if (sizing == sizing_) return;
    sizing_ = sizing;
    applyAppearance();
}

void ExtraToolsViewControllerImp::updateIcon() {
    iconLeading_ = kIconLeading;
    Image icon = namedImage(kIconName);
    // Drawn in one colour whatever its file holds, as the tint takes the picture's shape only.
    icon.setTemplate(true);
    const FigmaColor tint = state_ == State::none ? FigmaColor::varLeftsidebarIcon : FigmaColor::varLeftsidebarIconSelect;
    // A missing picture gives an empty image and skips the tinting, so the tile still works with
    // its text alone.
    iconImage_->setImage(icon.isNull() ? Image() : flexibleImageWith(icon, tint.color()));
}

// Runs from the top each time and relies on no earlier look. iconLeading_ and backgroundTrailing_
// start at 0 and layOut reads both, so they are set before viewDidLayout at the end.
void ExtraToolsViewControllerImp::applyAppearance() {
    ++appearanceApplications_;
    updateIcon();

    switch (state_) {
        case State::none:
            selectionLayer_.backgroundColor = Color(0, 0, 0, 0);
            selectionLayer_.borderColor = Color(0, 0, 0, 0);
            break;
        case State::selected:
            selectionLayer_.backgroundColor = resolved(FigmaColor::varLeftsidebarRowSelect);
            selectionLayer_.borderColor = resolved(FigmaColor::varLeftsidebarRowSelectStroke);
            break;
        case State::hover:
            selectionLayer_.backgroundColor = resolved(FigmaColor::varLeftsidebarRowHover);
            selectionLayer_.borderColor = resolved(FigmaColor::varLeftsidebarRowHover);
            break;
    }

    // Hover and selected share their text and icon colours; only the highlight tells the two
    // apart.
    const bool plain = state_ == State::none;
    const FigmaColor titleColor = plain ? FigmaColor::varLeftsidebarTitle : FigmaColor::varLeftsidebarTitleSelect;
    show(singleLabel_, FigmaTextStyle::footnote2, titleColor, VolumesTableLocalizable::cleanUpMoreLabel());
    show(titleLabel_, FigmaTextStyle::footnote2, titleColor, kProductTitle);
    show(descriptionLabel_, FigmaTextStyle::caption3,
         plain ? FigmaColor::varButtonsCorvaneSubtitle : FigmaColor::varButtonsCorvaneSubtitleSelect,
         VolumesTableLocalizable::cleanUpMoreLabel());

    // Sizing changes visibility only. layOut places the labels in both sizings, so going back to
    // large finds them in position.
    const bool large = sizing_ == Sizing::large;
    singleLabel_->setVisible(false);
    titleLabel_->setVisible(large);
    descriptionLabel_->setVisible(large);

    backgroundTrailing_ = kBackgroundTrailing;
    viewDidLayout();
}

void ExtraToolsViewControllerImp::layOut() {
    const int width = view_->width();
    const int height = view_->height();
    // At 204 x 48 this is x 8, y 2, width 204 - 8 - 6 = 190 and height 44. A view narrower than 14
    // gets width 0, not a negative one.
    const QRect background(kBackgroundLeading, kBackgroundVerticalInset,
                           std::max(0, width - kBackgroundLeading - int(backgroundTrailing_)),
                           std::max(0, height - 2 * kBackgroundVerticalInset));
    backgroundView_->setGeometry(background);
    const int iconX = background.x() + int(iconLeading_);
    iconImage_->setGeometry(iconX, (height - kIconSide) / 2, kIconSide, kIconSide);

    const int textX = iconX + kIconSide + kTextGap;
    // QRect::right() is x + width - 1. At width 204 the icon starts at 19, the text at 19 + 24 +
    // 10 = 53, and the text width is 197 - 53 = 144.
    const int textWidth = std::max(0, background.right() - textX);
    const int titleHeight = titleLabel_->sizeHint().height();
    const int descriptionHeight = descriptionLabel_->sizeHint().height();
    // Centres the two lines as one block. With heights of 16 and 12, for example, the title starts
    // at (48 - 28) / 2 = 10 and the description at 26.
    const int top = (height - titleHeight - descriptionHeight) / 2;
    titleLabel_->setGeometry(textX, top, textWidth, titleHeight);
    descriptionLabel_->setGeometry(textX, top + titleHeight, textWidth, descriptionHeight);
    singleLabel_->setGeometry(textX, (height - titleHeight) / 2, textWidth, titleHeight);
}
