#pragma once

// VXSelectionInfoPresenterImpl: drives a selection footer. It watches one SelectionInfo model,
// decides what to show (selection_info_display.h), hands the styled texts to the two halves and
// has the footer's view controller arrange them when the mode to show changes.
//
// - Made with its look; no converter, no model, `hideEmptyComponent` false at first, and the
//   footer hidden until a model with a count or a size is shown.
// - It listens to its model through a small forwarding object of its own that the model holds
//   weakly: once the presenter is gone the model calls nobody. Setting a model moves that
//   registration from the old model to the new one; destruction removes it.
// - The model's count and size are read together, as one pair.
// - Main thread only (models tell their listeners there).

#include <QWidget>

#include <memory>
#include <optional>

#include "collection/footer/selection_info_display.h"
#include "collection/footer/vx_files_size_presenter_impl.h"
#include "collection/footer/vx_selection_info_ui_configurator.h"
#include "collection/footer/vx_selection_info_view_controller.h"
#include "collection/selection_info.h"
#include "collection/selection_info_state.h"
#include "foundation/compact_number_formatter.h"

class VXSelectionInfoPresenterImpl : public SelectionInfoListener {
public:
    explicit VXSelectionInfoPresenterImpl(VXSelectionInfoUIConfigurator configurator);
    ~VXSelectionInfoPresenterImpl() override;
    VXSelectionInfoPresenterImpl(const VXSelectionInfoPresenterImpl&) = delete;
    VXSelectionInfoPresenterImpl& operator=(const VXSelectionInfoPresenterImpl&) = delete;

    // The footer's view, for its owner to place.
    QWidget* view() const { return vc_->view(); }
    VXSelectionInfoViewController& vc() const { return *vc_; }
    VXFilesSizePresenterImpl& sizePresenter() { return sizePresenter_; }
    VXFilesSizePresenterImpl& countPresenter() { return countPresenter_; }
    const VXSelectionInfoUIConfigurator& configurator() const { return configurator_; }
    const CompactDecimalFormatter& compactFormatter() const { return compactFormatter_; }

    const std::shared_ptr<SelectionInfo>& selectionInfo() const { return selectionInfo_; }
    // Listens to the new model instead of the old one; does not refresh.
    void setSelectionInfo(std::shared_ptr<SelectionInfo> info);
    // setSelectionInfo, then a refresh.
    void show(std::shared_ptr<SelectionInfo> info);
    // show() for a selected-items storage's summary.
    void showWithSelectionInfoState(std::shared_ptr<SelectionInfoState> state) { show(std::move(state)); }

    bool hideEmptyComponent() const { return hideEmptyComponent_; }
    // Stores the flag and refreshes.
    void setHideEmptyComponent(bool hide);

    const VXSelectionInfoSizeConverter& sizeConverter() const { return sizeConverter_; }
    void setSizeConverter(VXSelectionInfoSizeConverter converter) { sizeConverter_ = std::move(converter); }

    // The mode the halves are arranged for; none before the first model.
    std::optional<SelectionInfoMode> currentMode() const { return currentMode_; }

    // Refreshes.
    void onSelectionInfoChanged() override;

private:
    class ListenerProxy;
    void configureHalf(VXFilesSizePresenterImpl& half, const char* idPrefix, double minWidth, double infoDistance);
    void refresh();

    std::unique_ptr<VXSelectionInfoViewController> vc_;
    CompactDecimalFormatter compactFormatter_{3};
    VXFilesSizePresenterImpl sizePresenter_;
    VXFilesSizePresenterImpl countPresenter_;
    VXSelectionInfoUIConfigurator configurator_;
    VXSelectionInfoSizeConverter sizeConverter_;
    std::shared_ptr<SelectionInfo> selectionInfo_;
    bool hideEmptyComponent_ = false;
    std::optional<SelectionInfoMode> currentMode_;
    std::shared_ptr<ListenerProxy> listener_;
};
