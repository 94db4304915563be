/*
 * Runs the linked tests in a temporary home and ends through finishRun.
 */
#include <gtest/gtest.h>

#include "testsupport/exit.h"
#include "testsupport/temp_home.h"

int main(int argc, char** argv) {
    testsupport::isolateProcessHome();
    testing::InitGoogleTest(&argc, argv);
    return testsupport::finishRun(RUN_ALL_TESTS());
}
