/*
 * Builds a miniature settings window and places the call-outs for the chosen configuration over
 * it. Loading creates a root view that follows the host and, inside it, a canvas that holds the
 * whole miniature; viewDidLoad then fills in pictures, colours and texts. Applying a configuration
 * sets up the call-outs, puts them on the canvas, installs the scaling effect and runs a layout
 * pass with the new scale. Layout goes from root to canvas to subviews, and ends by telling the
 * tab background which tab to highlight.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_localizable.h"

namespace {

// The scale is a divisor in the layout and a factor in painting, so zero, negative values,
// infinity and NaN are turned down; callers then work at full size.
bool usableScale(double scale) { return std::isfinite(scale) && scale > 0; }

}  // namespace

GASelectedTabView::GASelectedTabView(QWidget* parent) : QWidget(parent) {}

QRectF GASelectedTabView::highlightRect(const QRectF& tabFrame) {
    return {tabFrame.x() + 3, tabFrame.y() + 1, tabFrame.width() + 8, tabFrame.height()};
}

double GASelectedTabView::highlightRadius(const QRectF& tabFrame) { return tabFrame.height() > 8 ? 3 : 0; }

void GASelectedTabView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 3, 3);
    painter.fillPath(background, GAStyles::tabsBackgroundColor().qColor());
    if (!lastTab_) return;
    // The tab's frame in its row, y up, and the highlight flipped back into this view.
    const QWidget* row = lastTab_->parentWidget();
    const double rowHeight = row ? row->height() : height();
    const QRect tab = lastTab_->geometry();
    // Turns Qt's downward y into the upward y that highlightRect expects. With the row and this
    // view both 14 high and a tab at y 0, height 14, the upward y is 0, the highlight gets 1, and
    // flipping back gives 14 - 1 - 14 = -1: one point higher on screen than the tab.
    const QRectF tabUp(tab.x(), rowHeight - tab.y() - tab.height(), tab.width(), tab.height());
    const QRectF up = highlightRect(tabUp);
    const double radius = highlightRadius(tabUp);
    QPainterPath path;
    path.addRoundedRect(QRectF(up.x(), height() - up.y() - up.height(), up.width(), up.height()), radius, radius);
    const QColor color = GAStyles::selectedTabColor().qColor();
    painter.fillPath(path, color);
    // A pen of width 0 is cosmetic in Qt: it draws a one-pixel outline whatever the painter's
    // transform is.
    painter.setPen(QPen(color, 0));
    painter.drawPath(path);
}

void GAStackView::layoutArrangedSubviews() {
    const QList<QWidget*> views = arrangedSubviews();
    if (views.isEmpty()) return;
    const double share = double(width()) / double(views.size());
    for (qsizetype i = 0; i < views.size(); ++i) {
        // Rounds the two edges and takes their difference as the width, so neighbours meet without
        // gaps or overlaps and the row is filled exactly. Three views in a width of 100 have edges
        // 0, 33, 67 and 100, hence widths 33, 34 and 33.
        views[i]->setGeometry(int(std::lround(share * double(i))), 0, int(std::lround(share * double(i + 1)) - std::lround(share * double(i))),
                              height());
    }
}

void GAStackView::resizeEvent(QResizeEvent*) { layoutArrangedSubviews(); }

// Takes the widget as already rendered, with its subviews, and draws that picture smaller. Only
// the painting shrinks; the widget's geometry stays at the size ÷ scale that the root's layout
// gave it.
void GAScaleEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves before scaling, so the offset itself is not shrunk and the top left corner stays in
    // place.
    painter->translate(offset);
    painter->scale(scale_, scale_);
    painter->drawPixmap(0, 0, pixmap);
    painter->restore();
}

GrantAccessHelpViewController::GrantAccessHelpViewController()
    : helpLayoutViewController_(std::make_unique<GAHelpLayoutViewController>()),
      sectionsTable_(std::make_unique<GASectionsTable>()),
      firstHelp_(std::make_unique<GAMagnifiedContainer>()),
      secondHelp_(std::make_unique<GAMagnifiedContainer>()),
      thirdHelp_(std::make_unique<GAMagnifiedContainer>()) {
    // Loads the three container views at once, whichever of them the configuration later shows.
    for (GAMagnifiedContainer* help : {firstHelp_.get(), secondHelp_.get(), thirdHelp_.get()}) help->loadViewIfNeeded();
}

GrantAccessHelpViewController::~GrantAccessHelpViewController() = default;

QWidget* GrantAccessHelpViewController::makeView() {
    auto* root = new GALayoutView;
    root->setObjectName("grantAccessHelp.pane.view");
    // All of the miniature hangs under the canvas and not the root, because the scaling effect is
    // set on the canvas and covers just its subtree.
    canvas_ = new GALayoutView(root);
    root->layoutSubviews = [this](QSize size) {
        if (!canvas_) return;
        // Read from config_ in each pass, so a new scale counts from the next layout. The size is
        // rounded up to leave no bare strip: a side of 400 at 0.79 needs 506.3, becomes 507, and
        // covers 400.5 once shrunk.
        const double scale = config_.useScale && usableScale(config_.scaleCoef) ? config_.scaleCoef : 1.0;
        // A hair under each whole point, so that 308 at 0.7 is 440 and not 441.
        canvas_->setGeometry(0, 0, int(std::ceil(size.width() / scale - 1e-6)), int(std::ceil(size.height() / scale - 1e-6)));
    };

    // Qt stacks later siblings above earlier ones, so the order of creation matters: the
    // backgrounds come first, and the tab background comes before the tabs it lies under.
    bgLightView_ = new ColoredView(canvas_);
    bgDarkView_ = new ColoredView(canvas_);
    tabsBGView_ = new GASelectedTabView(canvas_);
    tabsStackView_ = new GAStackView(canvas_);
    // The stack arranges its direct children in order of creation, so being parented here is what
    // makes a label a tab, and its position is the index given to gaTabTitle.
    for (int i = 0; i < GAPaneMetrics::tabCount; ++i) new AttributedLabel(tabsStackView_);
    leftContainerView_ = new QWidget(canvas_);
    rightContainerView_ = new ColoredView(canvas_);
    sectionDescriptionLabel_ = new AttributedLabel(rightContainerView_);
    rightPanelListBgImageView_ = new ImageView(rightContainerView_);
    lockImageView_ = new ImageView(canvas_);
    lockDescriptionLabel_ = new AttributedLabel(canvas_);

    canvas_->layoutSubviews = [this](QSize size) { layoutCanvas(size); };
    reportLayout(canvas_);
    return root;
}

// Works in canvas points, before any scaling. Outlets are weak pointers, so a view that has been
// deleted is passed over; the other frames are rounded to whole points.
void GrantAccessHelpViewController::layoutCanvas(QSize size) {
    const QSizeF s(size);
    auto place = [](QWidget* view, const QRectF& frame) {
        if (view) view->setGeometry(frame.toRect());
    };
    place(bgLightView_, QRectF(QPointF(), s));
    place(bgDarkView_, GAPaneMetrics::contentBox(s));
    place(tabsBGView_, GAPaneMetrics::tabRow(s));
    place(tabsStackView_, GAPaneMetrics::tabStack(s));
    place(leftContainerView_, GAPaneMetrics::sectionsList(s));
    const QRectF panel = GAPaneMetrics::rightPanel(s);
    place(rightContainerView_, panel);
    // Both frames are relative to the panel, the parent of these views. The label ends at 8 + 28 =
    // 36, four points above the list, and the list's height of panel - 50 leaves ten points below
    // it.
    place(sectionDescriptionLabel_, QRectF(10, 8, panel.width() - 20, 28));
    place(rightPanelListBgImageView_, QRectF(10, 40, panel.width() - 20, panel.height() - 50));
    place(lockImageView_, GAPaneMetrics::lock(s));
    place(lockDescriptionLabel_, GAPaneMetrics::lockDescription(s));
}

void GrantAccessHelpViewController::viewDidLoad() {
    if (rightPanelListBgImageView_) rightPanelListBgImageView_->setImage(gaImage("pref_ga_appslist_bg"));
    if (lockImageView_) lockImageView_->setImage(gaImage("pref_ga_lock_icon"));
    if (bgLightView_) {
        bgLightView_->setCornerRadius(10);
        bgLightView_->setBackgroundColor(GAStyles::lightBackgroundColor());
    }
    if (bgDarkView_) {
        bgDarkView_->setCornerRadius(4);
        bgDarkView_->setBackgroundColor(GAStyles::darkBackgroundColor());
    }
    if (leftContainerView_) addToContainer(sectionsTable_->view(), leftContainerView_);
    setupRightContainer();
    setupTabs();
    setupLockDescription();
}

void GrantAccessHelpViewController::setupRightContainer() {
    if (rightContainerView_) {
        rightContainerView_->setCornerRadius(4);
        rightContainerView_->setBackgroundColor(GAStyles::rightPanelBackgroundColor());
        rightContainerView_->setBorderWidth(1);
        rightContainerView_->setBorderColor(GAStyles::rightPanelBorderColor());
    }
    if (sectionDescriptionLabel_) {
        sectionDescriptionLabel_->setAttributedString(
            gaText(GrantAccessHelpViewLocalizable::secrionDescription(), 7, GAStyles::textColor()));
    }
}

void GrantAccessHelpViewController::setupTabs() {
    if (!tabsStackView_) return;
    const QList<QWidget*> tabs = tabsStackView_->arrangedSubviews();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        auto* field = qobject_cast<AttributedLabel*>(tabs[i]);
        if (!field) continue;
        const GAStyledText title = gaTabTitle(int(i));
        // The font is set on the label as well, because an empty title gives an attributed string
        // that carries no attributes.
        if (title.attributes.font) field->setFont(title.attributes.font->qFont());
        field->setAttributedString(withParagraph(title.attributedString(), centred()));
    }
    tabsStackView_->layoutArrangedSubviews();
}

void GrantAccessHelpViewController::setupLockDescription() {
    if (!lockDescriptionLabel_) return;
    lockDescriptionLabel_->setAttributedString(gaText(GrantAccessHelpViewLocalizable::lockDescription(), 6, GAStyles::textColor()));
}

// Runs after the canvas has placed its subviews, when the tabs have their frames. The last of the
// four tabs is the highlighted one, and the repaint is requested even if it is the same tab, since
// the highlight is computed from its current geometry.
void GrantAccessHelpViewController::viewDidLayout() {
    if (!tabsStackView_ || !tabsBGView_) return;
    const QList<QWidget*> tabs = tabsStackView_->arrangedSubviews();
    if (tabs.isEmpty()) return;
    tabsBGView_->setLastTab(tabs.last());
    tabsBGView_->update();
}

// Needs a loaded view: until makeView has run, canvas_ is empty, and both the call-outs and the
// scaling effect would be skipped.
void GrantAccessHelpViewController::apply(GrantAccessHelpViewConfig config) {
    config_ = std::move(config);
    switch (config_.type) {
    case GrantAccessHelpViewType::granted: layoutGranted(); break;
    case GrantAccessHelpViewType::displaySteps: layoutSteps(); break;
    case GrantAccessHelpViewType::empty: break;
    }
    if (config_.useScale && canvas_) {
        // The widget takes ownership of the effect and deletes the one it replaces; null removes
        // it. A scale that is not usable thus gets no effect, matching the factor 1 used in the
        // layout.
        canvas_->setGraphicsEffect(usableScale(config_.scaleCoef) ? new GAScaleEffect(config_.scaleCoef) : nullptr);
    }
    // The host's size need not have changed, so no resize event can be counted on; this pass gives
    // the canvas its size for the new scale.
    if (auto* root = qobject_cast<GALayoutView*>(view())) root->layoutNow();
}

// Adds the call-outs to the canvas, so that they shrink together with the miniature.
void GrantAccessHelpViewController::addHelpLayout() {
    if (canvas_) addToContainer(helpLayoutViewController_->view(), canvas_);
}

void GrantAccessHelpViewController::layoutSteps() {
    auto first = std::make_shared<GAFirstStep>();
    auto third = std::make_shared<GAThirdStep>();
    auto second = std::make_shared<GASecondStep>();
    // The third step is loaded, then given its configuration, then told to apply it, all before
    // its container receives it.
    third->loadViewIfNeeded();
    third->setConfig(GAThirdStepConfig{config_.appName, config_.appIcon});
    third->applyConfig();

    using Badge = GAMagnifiedContainerTopContentType;
    firstHelp_->apply(GAMagnifiedContainerConfig{first, Badge::label(1), 74, 0, 0, 2, 14});
    secondHelp_->apply(GAMagnifiedContainerConfig{second, Badge::label(2), 120, 5, 3, 0, 0});
    thirdHelp_->apply(GAMagnifiedContainerConfig{third, Badge::label(3), 150, 7, 0, 0, 0});

    addHelpLayout();
    // The second place shows the application's row, the third the lock.
    helpLayoutViewController_->set(firstHelp_->view(), thirdHelp_->view(), secondHelp_->view(),
                                   GrantAccessHelpViewType::displaySteps);

    // Comes after the call-outs are in place, since the badge is looked for among the descendants
    // of view(). The constraint keeps one instance: while the earlier one lives, another
    // layoutSteps makes none. One that fails to activate is deleted here, so the member does not
    // point to it.
    QWidget* badge = firstHelp_->topContentView();
    if (badge && !firstStepTopContentToTopConstraint_ && containsView(badge, view())) {
        auto* constraint = new GAMinimumTopConstraint(badge, view(), 0);
        if (constraint->activate()) {
            firstStepTopContentToTopConstraint_ = constraint;
        } else {
            delete constraint;
        }
    }
}

// Looks at descendants only: a view is not contained in itself, and a null root contains nothing.
bool GrantAccessHelpViewController::containsView(const QWidget* view, const QWidget* root) {
    if (!root) return false;
    for (const QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == view || containsView(view, child)) return true;
    }
    return false;
}

void GrantAccessHelpViewController::layoutGranted() {
    auto third = std::make_shared<GAThirdStep>();
    third->loadViewIfNeeded();
    // The running application's own icon, whatever the configuration carries.
    third->setConfig(GAThirdStepConfig{config_.appName, applicationIconImage()});
    third->applyConfig();
    thirdHelp_->apply(GAMagnifiedContainerConfig{third, GAMagnifiedContainerTopContentType::image(), 150, 7, 0, 24, 19});
    addHelpLayout();
    // The row takes the second place, as it does among the numbered steps, and the other two
    // places stay empty.
    helpLayoutViewController_->set(nullptr, thirdHelp_->view(), nullptr, GrantAccessHelpViewType::granted);
}

std::unique_ptr<GrantAccessHelpViewController> GrantFDAccessViewFacade::makeHelpViewController(
    const GrantAccessHelpViewConfig& config) {
    auto controller = std::make_unique<GrantAccessHelpViewController>();
    // Loaded before apply, which relies on the canvas being there.
    controller->loadViewIfNeeded();
    controller->apply(config);
    return controller;
}
