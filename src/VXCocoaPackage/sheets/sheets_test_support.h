#pragma once

// What the sheets tests share: a shown parent window, a window sheet, waiting for the event loop,
// and the fixture that attaches the main queue to Qt and resets the test hooks after each test.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "platform/qt_run_loop.h"

namespace sheets_test {

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(5);
    }
    return true;
}

// A parent window with a button and a field, shown where the tests expect it.
struct Parent {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* button = new QPushButton("Press");
    QLineEdit* field = new QLineEdit;
    int presses = 0;

    // Frameless, so that a window's frame is its geometry and expected places read plainly.
    explicit Parent(QRect geometry = QRect(100, 100, 600, 400), Qt::WindowFlags flags = {}) {
        window->setWindowFlags(flags | Qt::Window);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(button);
        layout->addWidget(field);
        QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
        window->setGeometry(geometry);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

inline QWidget* windowSheet(QSize size) {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->resize(size);
    return window;
}

class SheetsFixture : public ::testing::Test {
protected:
    void TearDown() override {
        CustomSheetController::setVisibleFrameSourceForTesting(nullptr);
        CustomSheetController::setEmbeddedSheetsForTesting(std::nullopt);
        CustomSheetController::setTranslucentWindowsBlendForTesting(std::nullopt);
        QTest::qWait(20);  // sheets released on the main queue go before the next test
    }
    platform::QtRunLoopAttachment attachment_;
};

}  // namespace sheets_test
