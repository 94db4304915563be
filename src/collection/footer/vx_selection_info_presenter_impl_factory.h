#pragma once

// The selection footer with the collection's look: the footer title, subtitle and body styles,
// clear backgrounds of two strokes with radius 14, the footer separator, and the application's
// size texts. The collection and the remove list each make theirs here. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "collection/footer/vx_selection_info_presenter_impl.h"

class VXSelectionInfoPresenterImplFactory {
public:
    VXSelectionInfoPresenterImplFactory() = delete;

    static std::unique_ptr<VXSelectionInfoPresenterImpl> generateSelectionInfoPresenter();
};

// The size text the footer shows for a byte count: the application's size text, with a minus
// sign before a negative count's.
std::string selectionFooterSizeText(std::int64_t bytes);
