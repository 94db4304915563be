#pragma once

// Tests only: the program's pictures from the source tree's resources, for the pictures that
// tests write (a test runs outside the bundle, which has no pictures).

#include "platform/bundle.h"

struct ProgramPictures {
    // Every test of widgets/ lies two folders below src/.
    ProgramPictures() { platform::Bundle::setMainForTesting(QT_TESTCASE_SOURCEDIR "/../../../resources"); }
    ~ProgramPictures() { platform::Bundle::restoreMainForTesting(); }
    ProgramPictures(const ProgramPictures&) = delete;
    ProgramPictures& operator=(const ProgramPictures&) = delete;
};
