#pragma once

// Tests only: the built program's bundle, for the pictures that tests write: its images and its
// colour catalogue (without it every colour falls back to one value for both looks).

#include "platform/bundle.h"

struct ProgramPictures {
    ProgramPictures() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~ProgramPictures() { platform::Bundle::restoreMainForTesting(); }
    ProgramPictures(const ProgramPictures&) = delete;
    ProgramPictures& operator=(const ProgramPictures&) = delete;
};
