/*
 * Turns the state of one model into texts, styles and visibility for the two footer halves. The
 * constructor sets what stays fixed and ends in a first refresh; later a model's change, show() or
 * the hide flag leads to the same refresh, which reads the model anew through
 * selectionInfoDisplay. The texts are handed over on each refresh that has a display, while the
 * halves are arranged again only when the mode differs from the last one arranged.
 */
#include "collection/footer/vx_selection_info_presenter_impl.h"

#include <utility>

#include "collection/footer/files_size_view_controller_localizable.h"

namespace {

// A null style is allowed and gives the text without attributes. Otherwise the style first
// prepares the text and then adds its attributes to the result.
AttributedString styled(const VXSelectionInfoUIConfigurator::Style& style, std::string_view text) {
    if (!style) return AttributedString::fromUtf8(text);
    return style->attributedString(style->preparedString(text));
}

}  // namespace

// Keeps a plain reference to its owner, so it must not be called once the presenter is gone; the
// presenter's destructor unregisters it.
class VXSelectionInfoPresenterImpl::ListenerProxy : public SelectionInfoListener {
public:
    explicit ListenerProxy(VXSelectionInfoPresenterImpl& owner) : owner_(owner) {}
    void onSelectionInfoChanged() override { owner_.onSelectionInfoChanged(); }

private:
    VXSelectionInfoPresenterImpl& owner_;
};

// The view controller reads the parameter before it is moved into configurator_, because vc_ is
// declared earlier in the class. Swapping those two members would hand it a moved-from look.
VXSelectionInfoPresenterImpl::VXSelectionInfoPresenterImpl(VXSelectionInfoUIConfigurator configurator)
    : vc_(std::make_unique<VXSelectionInfoViewController>(configurator)),
      configurator_(std::move(configurator)),
      listener_(std::make_shared<ListenerProxy>(*this)) {
    const VXSelectionInfoUILayoutConfigurator& lengths = configurator_.layoutConfigurator;
    configureHalf(sizePresenter_, "selectedSize", lengths.leftCounterMinWidth, lengths.leftContainerInfoDistance);
    configureHalf(countPresenter_, "selectedCount", lengths.rightCounterMinWidth, lengths.rightContainerInfoDistance);
    // There is no model yet, so this hides the view.
    refresh();
}

VXSelectionInfoPresenterImpl::~VXSelectionInfoPresenterImpl() {
    if (selectionInfo_) selectionInfo_->removeListener(listener_.get());
}

void VXSelectionInfoPresenterImpl::configureHalf(VXFilesSizePresenterImpl& half, const char* idPrefix, double minWidth,
                                                 double infoDistance) {
    const VXSelectionInfoUILayoutConfigurator& lengths = configurator_.layoutConfigurator;
    VXFilesSizeView* view = half.vc().view();
    VXFilesSizeLayout layout;
    layout.minWidth = minWidth;
    // The unit and the label get the same distance, so they start at the same x. Leading and
    // trailing stay 0 here.
    layout.metrixLeading = infoDistance;
    layout.stateLeading = infoDistance;
    layout.valueCenterY = lengths.valueCenterPosition;
    layout.metrixCenterY = lengths.metrixCenterPosition;
    layout.stateCenterY = lengths.stateCenterPosition;
    view->setLayoutValues(layout);
    // refresh() never sets the state text of the size half, so the word given here stays.
    half.setStateAttributedString(styled(configurator_.stateStyle, FilesSizeViewControllerLocalizable::selectedLabel()));
    const QString prefix = QString::fromUtf8(idPrefix);
    view->sizeField()->setObjectName(prefix + QStringLiteral(".value.label"));
    view->sizeMetrixField()->setObjectName(prefix + QStringLiteral(".metrix.label"));
    view->stateField()->setObjectName(prefix + QStringLiteral(".state.label"));
}

void VXSelectionInfoPresenterImpl::setSelectionInfo(std::shared_ptr<SelectionInfo> info) {
    // Must come before the assignment, after which the old model can no longer be reached. Setting
    // the same model again removes and re-adds the listener, and null only unregisters.
    if (selectionInfo_) selectionInfo_->removeListener(listener_.get());
    selectionInfo_ = std::move(info);
    if (selectionInfo_) selectionInfo_->addListener(listener_);
}

void VXSelectionInfoPresenterImpl::show(std::shared_ptr<SelectionInfo> info) {
    setSelectionInfo(std::move(info));
    refresh();
}

void VXSelectionInfoPresenterImpl::setHideEmptyComponent(bool hide) {
    hideEmptyComponent_ = hide;
    refresh();
}

void VXSelectionInfoPresenterImpl::onSelectionInfoChanged() { refresh(); }

void VXSelectionInfoPresenterImpl::refresh() {
    const std::optional<VXSelectionInfoDisplay> display =
        selectionInfoDisplay(selectionInfo_.get(), hideEmptyComponent_, sizeConverter_, compactFormatter_);
    if (!display) {
        view()->setHidden(true);
        // The mode and the texts stay as they were, so a later model with the same mode needs no
        // new arranging.
        return;
    }
    view()->setHidden(display->hidden);
    // An empty currentMode_ differs from every mode, so the first display is always arranged.
    if (currentMode_ != display->mode) {
        currentMode_ = display->mode;
        vc_->arrange(display->mode, sizePresenter_.vc().view(), countPresenter_.vc().view());
    }

    sizePresenter_.setValueAttributedString(styled(configurator_.valueStyle, display->sizeValue));
    sizePresenter_.setMetrixAttributedString(styled(configurator_.metrixStyle, display->sizeUnit));

    countPresenter_.setMetrixAttributedString(styled(configurator_.metrixStyle, display->countUnit));
    // A model without a state text of its own shows the word it started with.
    countPresenter_.setStateAttributedString(
        styled(configurator_.stateStyle, display->countState.value_or(FilesSizeViewControllerLocalizable::selectedLabel())));
    // The alternative style needs both the display's wish and a configured style; if it is null,
    // the ordinary value style is used.
    const auto& valueStyle = display->countWantsAlternativeStyle && configurator_.alternativeValueStyle
                                 ? configurator_.alternativeValueStyle
                                 : configurator_.valueStyle;
    countPresenter_.setValueAttributedString(styled(valueStyle, display->countValue));
}
