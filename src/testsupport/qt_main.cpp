#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "testsupport/temp_home.h"

int main(int argc, char** argv) {
    testsupport::isolateProcessHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
