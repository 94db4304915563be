// The frameless window with its own buttons, light and dark, key and not, legacy and modern, with
// an enlarged corner to see the buttons' symbols, and every image of the kit's old buttons:
// build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "platform/appearance_service.h"
#include "testsupport/screenshot.h"

namespace {

// Paints the rounded window body the kit's windows draw themselves.
class Body : public QWidget {
public:
    // The left margin of 200 keeps the text 20 pixels clear of the side strip, which paintEvent
    // draws 180 wide. The stretch at the end holds both labels at the top.
    Body(QColor fill, QColor side, QColor text) : fill_(fill), side_(side) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(200, 20, 24, 24);
        auto* title = new QLabel("System Disk");
        QFont font = title->font();
        font.setPixelSize(17);
        font.setBold(true);
        title->setFont(font);
        auto* detail = new QLabel("412.7 GB used of 494.4 GB");
        for (QLabel* label : {title, detail}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, text);
            label->setPalette(palette);
            layout->addWidget(label);
        }
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath body;
        body.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(body, fill_);
        // The clip is set after the body is filled and before the strip is drawn, so the square
        // strip takes on the rounded corners at the left.
        painter.setClipPath(body);
        painter.fillRect(QRectF(0, 0, 180, height()), side_);
    }

private:
    QColor fill_;
    QColor side_;
};

// Returns void because the ASSERT macros need it. A failed save ends only this call, and the
// caller goes on to its next picture.
void write(QWidget* window, const QString& name, const char* suffix) {
    const QImage image = window->grab().toImage();
    ASSERT_TRUE(saveScreenshot(image, "windows/" + name, suffix));
    // Cuts 140 by 60 pixels from the top right, where the buttons are, and enlarges them three
    // times without smoothing, so single pixels stay sharp. The cut is measured from the image's
    // right side and so still fits once the window is maximised.
    const QImage corner =
        image.copy(image.width() - 140, 0, 140, 60).scaled(420, 180, Qt::KeepAspectRatio, Qt::FastTransformation);
    ASSERT_TRUE(saveScreenshot(corner, "windows/" + name + "-corner", suffix));
}

TEST(WindowsScreenshots, theFramelessWindowWithItsButtons) {
    ScopedKeyWindow keys;
    for (const auto& look : kScreenshotLooks) {
        const bool light = look.appearance == Appearance::light;
        platform::AppearanceService::shared().setForcedMode(light ? platform::AppearanceMode::light
                                                                  : platform::AppearanceMode::dark);
        for (ControlsType type : {ControlsType::legacy, ControlsType::modern}) {
            // The previous pass left this pointing at a window that has since been destroyed, so
            // it is cleared before the next one is made. It also gives the inactive picture its
            // state.
            keys.fake.key = nullptr;
            WindowWithCustomControlsImpl window;
            window.setContentView(light ? new Body(QColor(0xf5, 0xf5, 0xf7), QColor(0xe8, 0xe8, 0xed), QColor(0x1d, 0x1d, 0x1f))
                                        : new Body(QColor(0x1e, 0x1f, 0x22), QColor(0x2a, 0x2b, 0x2f), QColor(0xe6, 0xe6, 0xe6)));
            window.resize(560, 340);
            window.setControlsType(type);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const QString base = type == ControlsType::modern ? "window-modern" : "window-legacy";
            write(&window, base + "-inactive", look.suffix);
            // The order matters: a button takes the hover only in the key window, so the window
            // becomes key and hears of it before the pointer enters zoom.
            keys.fake.key = &window;
            send(&window, QEvent(QEvent::WindowActivate));
            enter(window.button(WindowButtonKind::zoom));
            write(&window, base + "-key-zoom-hovered", look.suffix);
            window.showMaximized();
            write(&window, base + "-key-maximised", look.suffix);
        }
    }
    // The forced mode is shared by the whole process, so the last dark pass must not carry over
    // into later tests.
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
}

// Every button image, four times enlarged, on the light and the dark body: the glyphs at a glance.
TEST(WindowsScreenshots, everyButtonImage) {
    const char* names[] = {"window_btn_0", "window_btn_red", "window_btn_red_select", "window_btn_yellow",
                           "window_btn_yellow_select", "window_btn_green", "window_btn_green_select",
                           "window_btn_green_select-1", "window_btn_green_select-2"};
    constexpr int kCell = 64;
    // A new QImage of this kind has undefined pixels. The four row fills cover all 576 by 256 of
    // them, so none is left to chance.
    QImage sheet(kCell * 9, kCell * 4, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    const QColor rows[] = {QColor(0xf5, 0xf5, 0xf7), QColor(0xf5, 0xf5, 0xf7), QColor(0x1e, 0x1f, 0x22),
                           QColor(0x1e, 0x1f, 0x22)};
    for (int row = 0; row < 4; ++row) {
        painter.fillRect(0, row * kCell, sheet.width(), kCell, rows[row]);
        for (int column = 0; column < 9; ++column) {
            // Even rows use the plain names and odd rows the prefixed ones. With two light rows
            // followed by two dark ones, each set appears once on either body.
            const std::string name = std::string(row % 2 ? "m_" : "") + names[column];
            const Image image = VXCocoaPackageBundle::image(name);
            ASSERT_FALSE(image.isNull()) << name;
            // The image is centred in its cell: one of 12 points becomes 48 and gets a margin of
            // (64 - 48) / 2 = 8. Anything over 16 points would spill into the neighbouring cells.
            const QSizeF size = image.size() * 4;
            image.draw(painter, QRectF(QPointF(column * kCell + (kCell - size.width()) / 2,
                                               row * kCell + (kCell - size.height()) / 2),
                                       size));
        }
    }
    // Painting has to be finished before the sheet is read for saving. On an early return the
    // painter, declared after the sheet, is destroyed first.
    painter.end();
    ASSERT_TRUE(saveScreenshot(sheet, "windows/button-images"));
}

}  // namespace
