#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "testsupport/exit.h"
#include "testsupport/temp_home.h"

int main(int argc, char** argv) {
    testsupport::isolateProcessHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Before the application object goes: work still running may use it.
    return testsupport::finishRun(RUN_ALL_TESTS());
}
