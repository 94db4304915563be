#pragma once

// Tests only: a key window the test decides, pointer moves, synthetic events and plain images.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "foundation/image.h"

// A square image of one colour, `size` points wide, drawn sharp at any ratio.
inline Image solidImage(double width, double height, QColor color) {
    QPixmap pixmap(QSize(int(width * 2), int(height * 2)));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(color);
    return Image(QIcon(pixmap), QSizeF(width, height));
}

// A shown top-level window whose key state the test decides.
struct ButtonStage {
    ScopedKeyWindow keyWindow;
    QWidget window;
    ButtonStage() {
        window.setGeometry(200, 200, 240, 120);
        pointTo(QPoint(5, 5));
    }
    void show() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        keyWindow.fake.key = &window;
    }
};
