/*
 * Builds a footer of two halves in a row and moves the callers' views between them. The
 * constructor runs buildView(), which makes the widget tree, and then viewDidLoad(), which applies
 * the look to it; after that arrange() can be called for each change of mode. Each background gets
 * a layer and a block that rebuilds it, and the appearance observer runs these blocks. The
 * separator belongs to no layout, so an event filter on the right background places it at each
 * resize.
 */
#include "collection/footer/vx_selection_info_view_controller.h"

#include <QEvent>
#include <QHBoxLayout>

#include <cmath>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "collection/footer/files_size_view_controller_localizable.h"

namespace {

// Takes every view out of the container; their owners keep them.
void removeAllSubviews(QWidget* container) {
    // Iterates over a copy, because setParent(nullptr) takes the child out of the container's own
    // list during the loop. The cast passes over children that are not widgets, such as a layout.
    const QObjectList children = container->children();
    for (QObject* child : children) {
        if (auto* view = qobject_cast<QWidget*>(child)) view->setParent(nullptr);
    }
}

// Accepts null and a view without a parent. Qt hides a widget whose parent changes, so a view
// taken out stays unseen until it is shown again.
void leaveSuperview(QWidget* view) {
    if (view && view->parentWidget()) view->setParent(nullptr);
}

QHBoxLayout* rowLayout(QWidget* owner) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Rounds to the nearest integer, halves away from zero: 7.5 gives 8 and -7.5 gives -8.
int points(double value) { return int(std::lround(value)); }

}  // namespace

VXSelectionInfoViewController::VXSelectionInfoViewController(std::optional<VXSelectionInfoUIConfigurator> configurator)
    : configurator_(std::move(configurator)) {
    buildView();
    viewDidLoad();
}

// view_ is destroyed before the observer that was made over it, so the observer is told here,
// while both still exist.
VXSelectionInfoViewController::~VXSelectionInfoViewController() {
    if (appearanceObserver_) appearanceObserver_->onDeinitParentController();
}

void VXSelectionInfoViewController::buildView() {
    view_ = new VXCustomAccessibilityChildrenView;
    view_->setObjectName(QStringLiteral("selectionInfo"));
    stackView_ = new QWidget;
    addToContainer(stackView_, view_);
    auto* stack = rowLayout(stackView_);
    for (auto* background : {&leftBackground_, &rightBackground_}) {
        *background = new MultyStrokeBackgroundView(stackView_);
        stack->addWidget(*background, 1);
    }
    leftContainerView_ = new VXAccessibilityGroupView;
    rowLayout(leftBackground_)->addWidget(leftContainerView_);
    rightContainerView_ = new VXAccessibilityGroupView;
    rowLayout(rightBackground_)->addWidget(rightContainerView_);
    // A child of the background but not of its layout: it takes no room from the container, and
    // its geometry has to be set by hand.
    separator_ = new VXSeparatorView(rightBackground_);
    rightBackground_->installEventFilter(this);
}

void VXSelectionInfoViewController::viewDidLoad() {
    appearanceObserver_ = std::make_unique<AppearanceObserver>(view_);
    // The handler reads the list at the moment of the call, so it can be registered before the
    // blocks exist.
    appearanceObserver_->addApearanceUpdateHandlerFor("callOnAppearanceUpdateBlocks", [this] {
        for (const auto& block : callOnAppearanceUpdateBlocks_) block();
    });

    separator_->hide();
    if (!configurator_) return;
    const VXSelectionInfoUIConfigurator& look = *configurator_;
    if (look.separatorConfigurator) {
        separator_->show();
        separator_->setColor(look.separatorConfigurator->color);
        placeSeparator();
    }

    const VXSelectionInfoUILayoutConfigurator& lengths = look.layoutConfigurator;
    static_cast<QHBoxLayout*>(stackView_->layout())->setSpacing(points(lengths.distanceBetweenViews));
    leftBackground_->setMinimumWidth(points(lengths.leftContainerMinWidth));
    rightBackground_->setMinimumWidth(points(lengths.rightContainerMinWidth));
    leftBackground_->layout()->setContentsMargins(points(lengths.leftCounterLeading), 0,
                                                  points(lengths.leftCounterTrailingDistance), 0);
    rightBackground_->layout()->setContentsMargins(points(lengths.rightCounterLeading), 0,
                                                   points(lengths.rightCounterTrailingDistance), 0);

    callOnAppearanceUpdateBlocks_.clear();
    for (MultyStrokeBackgroundView* background : {leftBackground_.data(), rightBackground_.data()}) {
        if (!background) continue;
        auto layer = std::make_unique<MultyStrokeLayer>();
        layer->setBounds(QRectF(background->rect()));
        layer->setLineWidth(look.borderWidth);
        layer->rebuild();
        layer->setFillColor(look.fillColor);
        layer->rebuild();
        layer->setCornerRadius(look.cornerRadius);
        layer->setStrokeColors(look.strokeColors);
        layer->rebuild();
        background->setLayer(std::move(layer));
        // Colours resolve when the shapes are made: a new appearance makes them again.
        QPointer<MultyStrokeBackgroundView> weak = background;
        // Captures a QPointer, not the raw pointer, so a block that outlives its background finds
        // null and does nothing.
        callOnAppearanceUpdateBlocks_.push_back([weak] {
            if (!weak || !weak->layer()) return;
            weak->layer()->rebuild();
            weak->update();
        });
    }
    for (const auto& block : callOnAppearanceUpdateBlocks_) block();
}

void VXSelectionInfoViewController::arrange(SelectionInfoMode mode, QWidget* sizeView, QWidget* countView) {
    singleViewMode_ = mode != SelectionInfoMode::sizeAndCount;
    // A hidden widget takes no room in the row, so the left half then gets the full width.
    rightBackground_->setHidden(singleViewMode_);
    if (hasSeparator()) separator_->setHidden(singleViewMode_);

    const auto label = [](SelectionInfoMode shown) {
        return QString::fromStdString(shown == SelectionInfoMode::countOnly
                                          ? FilesSizeViewControllerLocalizable::selectedCountAccessibilityLabel()
                                          : FilesSizeViewControllerLocalizable::selectedSizeAccessibilityLabel());
    };
    switch (mode) {
    case SelectionInfoMode::sizeAndCount:
        // Both views leave first, then both containers are emptied, then the views go in: emptying
        // a container after filling it would take the new view out again.
        leaveSuperview(sizeView);
        leaveSuperview(countView);
        removeAllSubviews(leftContainerView_);
        removeAllSubviews(rightContainerView_);
        addToContainer(sizeView, leftContainerView_);
        addToContainer(countView, rightContainerView_);
        leftContainerView_->setAccessibilityGroup(true);
        rightContainerView_->setAccessibilityGroup(true);
        leftContainerView_->setAccessibleName(label(SelectionInfoMode::sizeOnly));
        rightContainerView_->setAccessibleName(label(SelectionInfoMode::countOnly));
        setAccessibilityChildren(view_, AccessibilityChildren{leftContainerView_.data(), rightContainerView_.data()});
        break;
    case SelectionInfoMode::countOnly:
    case SelectionInfoMode::sizeOnly: {
        QWidget* shown = mode == SelectionInfoMode::countOnly ? countView : sizeView;
        // Only the left container is emptied. After sizeAndCount, sizeOnly leaves the count view
        // in the hidden right container, while countOnly moves it from there to the left.
        leaveSuperview(shown);
        removeAllSubviews(leftContainerView_);
        addToContainer(shown, leftContainerView_);
        // The left group names what it holds now.
        if (leftContainerView_->isAccessibilityGroup()) leftContainerView_->setAccessibleName(label(mode));
        break;
    }
    }
}

bool VXSelectionInfoViewController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the background is being destroyed it is no longer one to compare.
    if (event->type() == QEvent::Resize && watched == rightBackground_.data()) placeSeparator();
    return QObject::eventFilter(watched, event);
}

void VXSelectionInfoViewController::placeSeparator() {
    if (!separator_ || !rightBackground_ || !hasSeparator()) return;
    const VXSelectionInfoUISeparatorConfigurator& line = *configurator_->separatorConfigurator;
    const int top = points(line.topDistance);
    // With a height of 44 and a distance of 10 the line is 24 high; at a height of 16 the
    // difference is -4 and the line gets height 0.
    separator_->setGeometry(points(line.leadingDistance), top, 1, std::max(0, rightBackground_->height() - 2 * top));
    separator_->raise();
}
