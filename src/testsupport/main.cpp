#include <gtest/gtest.h>

#include "testsupport/temp_home.h"

int main(int argc, char** argv) {
    testsupport::isolateProcessHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
