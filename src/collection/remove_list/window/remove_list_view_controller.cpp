/*
 * Builds the sheet's widgets once, then derives what they show from the list representation. A new
 * representation gets a fresh outline and the listener, and its state is applied at once; later
 * changes arrive through that listener. Each state change is compared with the stored state to
 * find a completion, is then stored, and is last turned into button, progress and text settings.
 * Clicks go out to the delegate, and their effect comes back as a new state. The processing flag
 * is shared with the outline, so the rows and the buttons follow one value.
 */
#include "collection/remove_list/window/remove_list_view_controller.h"

#include <QPushButton>
#include <QShortcut>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "collection/operations_manager.h"
#include "collection/remove_list/animation/remove_animation_container.h"
#include "collection/remove_list/outline/remove_list_outline.h"
#include "collection/remove_list/window/action_type_menu.h"
#include "collection/remove_list/window/remove_list_bottom_bar_view.h"
#include "collection/remove_list/window/remove_list_under_blur_view.h"
#include "collection/remove_list/window/remove_list_window_texts.h"
#include "collection/remove_list/window/show_trash_in_file_manager.h"
#include "design_tokens/figma_color.h"
#include "foundation/observable_boolean.h"
#include "foundation/workspace_helpers.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "platform/dispatch.h"
#include "widgets/buttons/app_button_styles.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/progress/custom_progress_bar.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int kMargin = 16;
constexpr int kFooterWidth = 280;
constexpr QSize kMainButtonSize(210, 40);
constexpr QSize kCancelButtonSize(110, 40);
constexpr int kSuccessLineHeight = 24;

void identify(QWidget* view, std::string_view identifier) { setAccessibilityIdentifier(view, std::string(identifier)); }

std::shared_ptr<StyledTextBridge> topDescriptionBridge() {
    return TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::title3,
                                                          FigmaColor::varReviewAndRemoveTextLargetitle);
}

// Text outside tags takes the body style, text inside "b" the title style; the success line wraps
// the folder's name in that tag.
std::shared_ptr<StyledTextBridge> successInfoBridge() {
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote2, FigmaColor::varFooterBody);
    apply(*bridge, FigmaTextStyle::footnote1, FigmaColor::varFooterTitle, "b");
    return bridge;
}

// The rate notice of one completion, when a reporter is registered.
void reportCompletion(bool success, QWidget* window) {
    const auto rate = OperationsRateReporter::shared();
    // A null window drops the notice as well, so a list outside any window reports nothing.
    if (rate && window) rate->onRemoveCompletedWithSuccess(success, false, true, window, true);
}

}  // namespace

// Passes both kinds of change on through a plain reference, so it may be called only while the
// controller lives.
class RemoveListViewController::Listeners : public OperationsListViewRepresentationListener {
public:
    explicit Listeners(RemoveListViewController& owner) : owner_(owner) {}
    void representationDidChangeState() override { owner_.representationDidChangeState(); }
    void representationDidChangeItems() override { owner_.representationDidChangeItems(); }

private:
    RemoveListViewController& owner_;
};

// The controller's view: its parts follow its size.
class RemoveListViewController::Root : public QWidget {
public:
    explicit Root(RemoveListViewController& owner) : owner_(owner) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        owner_.layoutViews();
    }

private:
    RemoveListViewController& owner_;
};

// Starts on an empty representation, so representation_ is never null and the first outline has
// something to list. No state is stored yet, which makes updateControls return early until a
// representation is set.
RemoveListViewController::RemoveListViewController()
    : listeners_(std::make_shared<Listeners>(*this)),
      representation_(std::make_shared<OperationsListViewRepresentation>(OperationsListViewRepresentation::Items{})),
      isProcessing_(std::make_shared<SimpleObservableBoolean>(false)) {
    loadView();
}

RemoveListViewController::~RemoveListViewController() {
    // The observer's callback captures this, so it goes first. The animation container follows
    // while the view that hosts it still exists.
    hiddenFilesObserver_.reset();
    animationContainer_.reset();
}

void RemoveListViewController::loadView() {
    view_ = new Root(*this);
    // The view is still hidden, so Qt holds the resize event back until it is shown. Sent now, the
    // event would run layoutViews on children that do not exist yet.
    view_->resize(900, 560);
    // Qt stacks later siblings above earlier ones, so the background has to be created first to
    // lie behind the rest. The same holds for the bar's own view inside the bottom container.
    underBlurView_ = new RemoveListUnderBlurView(view_);
    topDescriptionField_ = new AttributedLabel(view_);
    removeContentArea_ = new QWidget(view_);
    customScrollView_ = new QWidget(removeContentArea_);
    addToContainer(customScrollView_, removeContentArea_);

    successInfoTextContainer_ = new QWidget(view_);
    successInfoTextField_ = new AttributedLabel(successInfoTextContainer_);
    showInFinderBtn_ = CustomButton::create<ShowInFinderButton>(successInfoTextContainer_);
    showInFinderBtn_->awakeFromNib();

    bottomBarContainer_ = new QWidget(view_);
    bottomBarView_ = new RemoveListBottomBarView(bottomBarContainer_);
    sizeContainerView_ = new QWidget(bottomBarContainer_);
    progressBar_ = new CustomProgressBar(bottomBarContainer_);
    closeButton_ = CustomButton::create<CancelButton>(bottomBarContainer_);
    removeButton_ = new MainActionButton(bottomBarContainer_);
    removeButton_->awakeFromNib();
    progressBar_->hide();

    // Needs customScrollView_ as its parent; it lists the empty representation until a real one is
    // set.
    makeOutline(representation_);

    // Without content in the main button there is no arrow, and no click is connected.
    if (QWidget* arrow = optionsButton()) {
        QObject::connect(static_cast<QPushButton*>(arrow), &QPushButton::clicked, view_, [this] { onOptionsButtonPressed(); });
    }
    // The flag is read at the click, so one connection serves start, retry and close;
    // updateControls switches the role.
    QObject::connect(removeButton_, &KitButton::actionSent, view_, [this] {
        if (mainButtonCloses_) onCloseButtonPressed();
        else onRemoveButtonPressed();
    });
    QObject::connect(closeButton_, &KitButton::actionSent, view_, [this] { onCloseButtonPressed(); });
    // Escape is the sheet's Cancel, or its Close once the action is done; nothing while it runs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view_);
    QObject::connect(escape, &QShortcut::activated, view_, [this] {
        if (!isProcessing_->value()) onCloseButtonPressed();
    });
    QObject::connect(showInFinderBtn_, &KitButton::actionSent, view_, [this] { onShowInFinderPressed(); });

    // Half a point short of the trailing edge, so that the background's border stays visible.
    bottomBarTrailing_ = 1;
    closeButton_->setTitle(RemoveListViewControllerLocalizable::cancelButtonTitle());
    showInFinderBtn_->setTitle(FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle());
    successInfoTextContainer_->hide();

    // Whether a hidden item may be ticked follows the preference.
    hiddenFilesObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kAllowRemovingHiddenFilesChanged, nullptr, [this](const platform::Notification&) {
            // The outline is looked up at each notice, so after a rebuild the current one is
            // reloaded, not the deleted one.
            if (outline_) outline_->reloadRows();
        });
    platform::NotificationCenter::defaultCenter().post(kAllowRemovingHiddenFilesChanged);

    using Id = UIAccessibilityID;
    identify(removeContentArea_, Id::removeListContentView);
    identify(customScrollView_, Id::removeListScrollView);
    identify(topDescriptionField_, Id::removeListTopDescriptionLabel);
    identify(removeButton_, Id::removeListRemoveButton);
    identify(closeButton_, Id::removeListCloseButton);
    identify(progressBar_, Id::removeListProgressBar);
    identify(showInFinderBtn_, Id::removeListShowInFinderButton);
    identify(underBlurView_, Id::removeListUnderBlurView);
    identify(bottomBarView_, Id::removeListBottomBarView);
    identify(successInfoTextField_, Id::removeListSuccessInfoLabel);
    // The first layout is done by hand because the resize event waits for the view to be shown.
    layoutViews();
}

void RemoveListViewController::makeOutline(const std::shared_ptr<OperationsListViewRepresentation>& representation) {
    if (outline_) {
        // The view's pointer is read before the outline is gone. The outline is deleted ahead of
        // its view, so it never holds a dead one.
        QWidget* oldView = outline_->outlineView();
        delete outline_;
        delete oldView;
    }
    // Each outline gets the same isProcessing_ object, so a rebuild keeps the rows tied to the
    // running state.
    outline_ = new RemoveListOutline(representation, isProcessing_, customScrollView_);
    addToContainer(outline_->outlineView(), customScrollView_);
    // A child added to a parent that is already visible stays hidden until it is shown, which
    // matters when the outline is replaced in an open sheet.
    outline_->outlineView()->show();
    // The rows lie on the list's own background.
    QPalette clear = outline_->outlineView()->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    outline_->outlineView()->setPalette(clear);
    outline_->outlineView()->viewport()->setAutoFillBackground(false);
    identify(outline_->outlineView(), UIAccessibilityID::removeListOutlineTable);
    // The delegate is read at the call, so it may be set or changed after the outline is made.
    outline_->quickLook = [this](const std::string& path) {
        if (delegate_) delegate_->removeListViewController(*this, path);
    };
    outline_->showPreferences = showPreferences_;
}

void RemoveListViewController::setShowPreferences(std::function<void()> show) {
    showPreferences_ = std::move(show);
    if (outline_) outline_->showPreferences = showPreferences_;
}

// There is no null check because the constructor makes the first outline and later calls only
// replace it.
ReviewOpearionsOutlineView* RemoveListViewController::outlineView() const { return outline_->outlineView(); }

QWidget* RemoveListViewController::optionsButton() const {
    return removeButton_->content() ? removeButton_->content()->optionsButton() : nullptr;
}

// Heights are worked out from the bottom up. At 900 by 560 with an inset of 1, the bar starts at
// 560 - 72 - 1 = 487, the success line at 487 - 12 - 24 = 451, and the content fills 76 to 443.
void RemoveListViewController::layoutViews() {
    const int w = view_->width(), h = view_->height();
    underBlurView_->setGeometry(0, 0, w, h);
    topDescriptionField_->setGeometry(32, 28, w - 64, 36);
    const int barTop = h - kBottomBarHeight - bottomBarTrailing_;
    const int lineTop = barTop - 12 - kSuccessLineHeight;
    successInfoTextContainer_->setGeometry(32, lineTop, w - 64, kSuccessLineHeight);
    // The button keeps at least 120 and grows with a longer title; the text gets the rest less a
    // gap of 12, so the two never overlap while the line is wide enough.
    const int finderWidth = std::max(120, showInFinderBtn_->sizeHint().width());
    successInfoTextField_->setGeometry(0, 2, successInfoTextContainer_->width() - finderWidth - 12, kSuccessLineHeight - 2);
    showInFinderBtn_->setGeometry(successInfoTextContainer_->width() - finderWidth, 0, finderWidth, kSuccessLineHeight);
    removeContentArea_->setGeometry(kMargin, 76, w - 2 * kMargin, lineTop - 8 - 76);

    // The inset is taken on the left, the right and the bottom. What follows is placed in the
    // bar's own coordinates, not the view's.
    bottomBarContainer_->setGeometry(bottomBarTrailing_, barTop, w - 2 * bottomBarTrailing_, kBottomBarHeight);
    const int barWidth = bottomBarContainer_->width();
    bottomBarView_->setGeometry(0, 0, barWidth, kBottomBarHeight);
    sizeContainerView_->setGeometry(kMargin, 12, kFooterWidth, kBottomBarHeight - 24);
    // Placed from the right edge inwards: in a bar 898 wide the main button starts at 664 and
    // Cancel at 542.
    const QPoint mainAt(barWidth - 24 - kMainButtonSize.width(), (kBottomBarHeight - kMainButtonSize.height()) / 2);
    removeButton_->setGeometry(QRect(mainAt, kMainButtonSize));
    const QPoint cancelAt(mainAt.x() - 12 - kCancelButtonSize.width(), mainAt.y());
    closeButton_->setGeometry(QRect(cancelAt, kCancelButtonSize));
    const int progressLeft = kMargin + kFooterWidth + 24;
    // The progress bar takes what is left between footer and Cancel: 542 - 24 - 320 = 198 in a
    // view 900 wide. From 702 down it has no room, and the limit keeps its width from going
    // negative.
    progressBar_->setGeometry(progressLeft, (kBottomBarHeight - 8) / 2, std::max(0, cancelAt.x() - 24 - progressLeft), 8);
}

// A null representation is ignored and the old one stays. state_ is not cleared, so the new
// representation's state is compared with the last one shown.
void RemoveListViewController::setModelViewRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation) {
    if (!representation) return;
    representation_ = std::move(representation);
    makeOutline(representation_);
    // After the outline, which listened to it first: the list hears of both kinds of change.
    representation_->setListener(listeners_);
    // A state set before the listener was registered has not been heard here, so it is applied by
    // hand.
    applyRepresentationState();
    representationDidChangeItems();
}

void RemoveListViewController::representationDidChangeItems() {
    if (outline_) outline_->reloadRows();
}

// The flag is stored even when it has no effect yet: before the first state nothing is updated,
// and during a run the button stays disabled whatever it says.
void RemoveListViewController::setIsRemoveActionEnable(bool enable) {
    isRemoveActionEnable_ = enable;
    updateControls();
}

void RemoveListViewController::applyRepresentationState() {
    const OperationsManagerState now = representation_->state();
    const CollectionAction action = representation_->action();
    // Compares the stored state with the new one, so it must run before state_ is overwritten
    // below. With no stored state there is no completion.
    if (const auto completion = removeListCompletion(state_, now)) {
        // For a widget without a parent, window() returns the widget itself; the check turns that
        // case into null, so the bare view is not taken for a window.
        QWidget* window = view_->parentWidget() ? view_->window() : nullptr;
        if (!completion->allSucceeded) {
            reportCompletion(false, window);
        } else {
            if (window) {
                // Queued, so it runs after the animation below has started. The block holds the
                // window weakly and does not capture the controller, since either may be gone by
                // then.
                platform::DispatchQueue::main().async([window = QPointer<QWidget>(window)] {
                    if (window) reportCompletion(true, window);
                });
            }
            showResultAnimation(completion->removedSize, completion->successCount, action);
        }
        // The delegate is told before the description, state_ and the controls change, so during
        // this call it still reads the previous ones. The controller must survive the call,
        // because the lines below use its members.
        if (delegate_) delegate_->removeListViewController(*this, completion->removedSize, completion->allSucceeded);
    }
    topDescriptionField_->setAttributedString(
        topDescriptionBridge()->attributedString(StyledTextBridge::prepareString(removeListTopDescription(now, action))));
    state_ = now;
    // Reads state_, so it has to follow the assignment.
    updateControls();
}

void RemoveListViewController::showResultAnimation(std::int64_t removedSize, int successCount, CollectionAction action) {
    // The container is kept after its first run, and its presence is what stops a second
    // animation.
    if (animationContainer_) return;
    animationContainer_ = std::make_unique<RemoveAnimationContainer>();
    addToContainer(animationContainer_->view(), view_);
    animationContainer_->view()->show();
    // Captures the line weakly and not the controller, so a late callback after the view is gone
    // does nothing.
    animationContainer_->hideAnimationCompletion = [line = QPointer<QWidget>(successInfoTextContainer_)] {
        if (line) line->show();
    };
    // Started once its view is in place. The folder count picks the noun: of 3 successes, 0
    // folders gives files, 3 gives folders and 1 gives items.
    animationContainer_->start(removeContentArea_, topDescriptionField_, {}, {}, removeListSizeText(removedSize),
                               removeListSuccessText(successCount, succeededFolderCount(representation_->items()), action));
}

// Sets the controls afresh from state_, the action and the enable flag, so it may be called at any
// time and repeatedly. The branches are running, review, completed with failures and completed
// without.
void RemoveListViewController::updateControls() {
    if (!state_) return;
    const CollectionAction action = representation_->action();
    removeButton_->setTitle(removeListMainButtonTitle(*state_, action));
    QWidget* arrow = optionsButton();
    auto setArrow = [arrow](bool shown, bool enabled) {
        if (!arrow) return;
        arrow->setVisible(shown);
        arrow->setEnabled(enabled);
    };
    if (const auto* running = std::get_if<OperationsManagerState::InProgress>(&state_->value)) {
        isProcessing_->setValue(true);
        progressBar_->turnOnCandyAnimation(true);
        progressBar_->show();
        progressBar_->setProgress(static_cast<float>(running->progress), false);
        removeButton_->setEnabled(false);
        closeButton_->setEnabled(false);
        // Keeps the arrow's visibility and just disables it. In a retry it was hidden by the
        // failed completion and stays hidden. The null check is needed here because the argument
        // is evaluated before the lambda's own check.
        setArrow(arrow && !arrow->isHidden(), false);
        return;
    }
    progressBar_->turnOnCandyAnimation(false);
    progressBar_->hide();
    // Reached in every state but running, so the rows and Escape are freed as soon as a run ends.
    isProcessing_->setValue(false);
    const auto* completed = std::get_if<OperationsManagerState::Completed>(&state_->value);
    if (!completed) {
        // An earlier success may have left the main button closing and Cancel hidden, so both are
        // put back for a new review.
        mainButtonCloses_ = false;
        removeButton_->setEnabled(isRemoveActionEnable_);
        closeButton_->show();
        closeButton_->setEnabled(true);
        setArrow(true, true);
        return;
    }
    setArrow(false, false);
    // One failure is enough, as with 2 done and 1 failed: the main button starts again and still
    // obeys the enable flag.
    if (completed->failedCount != 0) {
        mainButtonCloses_ = false;
        removeButton_->setEnabled(isRemoveActionEnable_);
        closeButton_->show();
        closeButton_->setEnabled(true);
        // Clears the text an earlier success may have left.
        successInfoTextField_->setAttributedString({});
        return;
    }
    closeButton_->hide();
    // Enabled whatever the selection says: Cancel is now hidden, and this button is the one left
    // to close the list.
    removeButton_->setEnabled(true);
    mainButtonCloses_ = true;
    // Without a destination the text is empty. It is written while the line may still be hidden;
    // the animation's callback merely shows it.
    const std::string line =
        removeListSuccessInfoText(completed->successCount, action, representation_->destinationFolder());
    successInfoTextField_->setAttributedString(successInfoBridge()->attributedString(line));
}

// Nothing changes here on the click. The buttons switch when the run reports its state through the
// representation.
void RemoveListViewController::onRemoveButtonPressed() {
    if (delegate_) delegate_->removeListViewControllerDidRequestStart(*this);
}

void RemoveListViewController::onCloseButtonPressed() {
    if (delegate_) delegate_->removeListViewControllerDidRequestClose(*this);
}

void RemoveListViewController::onOptionsButtonPressed() {
    if (actionTypeMenuController_ && optionsButton()) showContextMenuForView(*actionTypeMenuController_, optionsButton());
}

void RemoveListViewController::showDestinationInFinder() {
    const std::optional<std::string>& destination = representation_->destinationFolder();
    if (!destination) return;
    // For a removal the destination only tells that there is a result; the Trash itself is opened,
    // not that path. A move or copy reveals the folder.
    if (representation_->action() == CollectionAction::remove) {
        showTrashInFileManager();
        return;
    }
    VXWorkspace::revealInFinderUrl(destination, view_->window());
}

// Asks the current outline, so a selection made in one that was since replaced no longer counts.
bool RemoveListViewController::canActOnSelectedRow() const { return outline_->canActOnSelectedRow(); }

void RemoveListViewController::performContextAction(RemoveListContextMenuType action,
                                                    RemoveListOutlineViewSelectionType selection) {
    outline_->performContextAction(action, selection);
}
