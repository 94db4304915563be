/*
 * Builds the widgets of one menu row once and refills them from a menu item whenever configure()
 * is called. configure() sets the tick image and the alphas, then the title, tick and shortcut
 * visibility from the payload, and ends in layoutViews(). A resize runs the same layout step
 * again. The two paths share the title's left edge, which configure() stores and layoutViews()
 * reads.
 */
#include "widgets/menus/context_menu_default_cell.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/menus/context_menu_default_items.h"

namespace {

constexpr double kTickSize = 16;
// The tick spans 8 to 24, which leaves 6 points before a title at the default left edge of 30.
constexpr double kTickLeft = 8;
constexpr double kTrailing = 12;

}  // namespace

// The title and the shortcut container start without a parent; adding them to the stack's layout
// gives them one, and with it an owner. The letters label takes the container as its parent, so
// the container must stay declared before it in the class.
ContextMenuDefaultCell::ContextMenuDefaultCell(QWidget* parent)
    : QWidget(parent),
      stackView_(new QWidget(this)),
      shortcutViewContainer_(new QWidget),
      shortcutLettersLabel_(new AttributedLabel(shortcutViewContainer_)),
      title_(new AttributedLabel),
      tickImageView_(new ImageView(this)) {
    setObjectName(QString::fromStdString(ContextMenuDefaultDisplayItem::kCellIdentifier()));
    auto* stack = new QHBoxLayout(stackView_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(title_, 1);
    stack->addWidget(shortcutViewContainer_);
    auto* container = new QHBoxLayout(shortcutViewContainer_);
    container->setContentsMargins(0, 0, 0, 0);
    container->addWidget(shortcutLettersLabel_);
    // The child views let mouse events through, so the cell receives them wherever the pointer is.
    for (QWidget* view : {static_cast<QWidget*>(stackView_), shortcutViewContainer_,
                          static_cast<QWidget*>(shortcutLettersLabel_), static_cast<QWidget*>(title_),
                          static_cast<QWidget*>(tickImageView_)}) {
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    visibleViews_ = {stackView_, shortcutViewContainer_, shortcutLettersLabel_, title_, tickImageView_};
    setAccessibilityIdentifier(shortcutLettersLabel_, std::string(UIAccessibilityID::contextMenuDefaultShortcutLettersLabel));
    setAccessibilityIdentifier(title_, std::string(UIAccessibilityID::contextMenuDefaultTitleLabel));
    setAccessibilityIdentifier(tickImageView_, std::string(UIAccessibilityID::contextMenuDefaultTickImage));
}

// Read from the recorded values, not from the effects, because the containers have an alpha but no
// effect.
double ContextMenuDefaultCell::alphaValue(const QWidget* view) const {
    const auto found = alphas_.find(view);
    return found == alphas_.end() ? 1.0 : found->second;
}

void ContextMenuDefaultCell::setAlphaValue(QWidget* view, double alpha) {
    alphas_[view] = alpha;
    // Only the views that draw are dimmed: Qt's opacity effects do not nest, and dimming each
    // container as well would compound the dimming.
    if (view == stackView_ || view == shortcutViewContainer_) return;
    if (alpha >= 1) {
        // Qt deletes the view's previous effect whenever another, or null, is set, so repeated
        // calls do not pile effects up.
        view->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(alpha);
    view->setGraphicsEffect(effect);
}

void ContextMenuDefaultCell::configure(VXContextMenuDisplayItem& item, bool isAlternative) {
    const VXCellConfigurationItem& payload = item.cellConfigurationItem();
    tickImageView_->setImage(namedImage("context_menu_tick_icon"));
    for (QWidget* view : visibleViews_) setAlphaValue(view, item.isEnable() ? 1.0 : kDisabledAlpha);
    const auto* configuration = dynamic_cast<const ContextMenuDefaultConfigurationItem*>(&payload);
    if (!configuration) return;
    const std::optional<AttributedString> alternative = configuration->alternativeTitle();
    title_->setAttributedString(isAlternative && alternative ? *alternative : configuration->title());
    tickImageView_->setHidden(!configuration->isSelected());
    titleLeading_ = configuration->leftPadding();
    // Overrides the line above: a selected entry that doesn't show its selection has no tick.
    if (!configuration->showSelection()) tickImageView_->setHidden(true);
    shortcutViewContainer_->setHidden(!configuration->shortcutConfig());
    layoutViews();
}

void ContextMenuDefaultCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

// For a 200 by 24 cell with a left edge of 30, the tick's top is (24 - 16) / 2 = 4 and the stack
// is 200 - 30 - 12 = 158 wide. A narrower cell than the margins gives 0, not a negative width.
void ContextMenuDefaultCell::layoutViews() {
    tickImageView_->setGeometry(QRectF(kTickLeft, (height() - kTickSize) / 2, kTickSize, kTickSize).toRect());
    stackView_->setGeometry(QRectF(titleLeading_, 0, std::max(0.0, width() - titleLeading_ - kTrailing), height()).toRect());
}
