// A window with a sheet over its blurred, darkened content, light and dark: a window sheet and
// an alert, each composed into one picture with the parent, written to build/screenshots/sheets/.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "VXCocoaPackage/sheets/window_sheets.h"
#include "foundation/appearance.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"

namespace {

QPalette paletteFor(Appearance appearance) {
    if (appearance == Appearance::light) return QPalette(QColor(0xf4, 0xf5, 0xf7));
    // The two-colour constructor derives the other roles from the button and window colours; the
    // text and base roles are then set by hand so that rows and labels keep their contrast on the
    // dark background.
    QPalette dark(QColor(0x2b, 0x2d, 0x31), QColor(0x1e, 0x1f, 0x22));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x26, 0x27, 0x2b));
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1f, 0x22));
    return dark;
}

// Returns the window already shown and exposed, so a sheet can be begun on it straight away. The
// layouts reparent the widgets to the window, which therefore owns them all. The exposure check is
// an EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
std::unique_ptr<QWidget> parentWindow(const QPalette& palette) {
    auto window = std::make_unique<QWidget>();
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window.get());
    auto* title = new QLabel("System Disk — 412.7 GB used of 494.4 GB");
    QFont font = title->font();
    font.setPointSize(15);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    auto* list = new QListWidget;
    for (const char* row : {"Applications      82.1 GB", "Library      61.4 GB", "Users      203.9 GB",
                            "System      15.2 GB", "Developer      31.0 GB", "private      19.1 GB"}) {
        list->addItem(row);
    }
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton("Rescan"));
    buttons->addWidget(new QPushButton("Review and Remove"));
    layout->addLayout(buttons);
    window->setGeometry(100, 100, 640, 420);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// Returns a parentless window that is not shown yet: showing and placing it is left to the sheet
// call it is passed to.
QWidget* smallDialog(const QPalette& palette) {
    auto* window = new QFrame;
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(window);
    auto* title = new QLabel("<b>Remove 3 items?</b>");
    layout->addWidget(title);
    auto* text = new QLabel("The items move to the Trash. 1.2 GB will be freed.");
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton("Cancel"));
    auto* remove = new QPushButton("Remove");
    remove->setDefault(true);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    window->resize(320, 140);
    return window;
}

// The parent with every top-level sheet of it drawn where it stands.
QImage compose(QWidget* parent, const std::vector<QWidget*>& sheets) {
    QImage image = parent->grab().toImage();
    QPainter painter(&image);
    for (QWidget* sheet : sheets) {
        // Both frames are in global coordinates, so their difference is the place inside the
        // parent's picture: a sheet at (260, 220) over a parent at (100, 100) is drawn at (160,
        // 120).
        painter.drawPixmap(sheet->frameGeometry().topLeft() - parent->frameGeometry().topLeft(), sheet->grab());
    }
    return image;
}

// Runs the event loop for at least 150 ms. An alert's handler and the removal of its overlay come
// about 0.1 s after the answer, so this lets them finish while the parent still exists.
void settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 150) QTest::qWait(10);
}

TEST(SheetsScreenshot, WindowWithASheetOverItsBlurredContent) {
    platform::QtRunLoopAttachment attachment;
    for (const auto& look : kScreenshotLooks) {
        // Declared ahead of both blocks, so the look outlasts every window made in this iteration.
        ScopedScreenshotLook current(look.appearance);
        const QPalette palette = paletteFor(look.appearance);
        {
            auto parent = parentWindow(palette);
            QWidget* sheet = smallDialog(palette);
            vx_beginSheet(parent.get(), sheet, 20, nullptr);
            // No waiting is needed here: the parent is new and its queue empty, so the sheet is
            // presented within the begin call.
            ASSERT_TRUE(sheet->isVisible());
            const QImage image = compose(parent.get(), {sheet});
            EXPECT_TRUE(saveScreenshot(image, "sheets/window-sheet", look.suffix));
            vx_endSheet(sheet);
            settle();
        }
        {
            auto parent = parentWindow(palette);
            // Nothing here deletes the alert. Once answered it is a child of the parent again and
            // is destroyed with it at the end of the block.
            auto* alert = new QMessageBox(QMessageBox::Warning, "Ordwell", "The folder “Downloads” could not be read.",
                                          QMessageBox::Ok, parent.get());
            alert->setPalette(palette);
            alert->setInformativeText("Allow full disk access in the settings and scan again.");
            vx_beginSheetModalForWindow(alert, parent.get());
            ASSERT_TRUE(alert->isVisible());
            const QImage image = compose(parent.get(), {alert});
            EXPECT_TRUE(saveScreenshot(image, "sheets/alert-sheet", look.suffix));
            alert->done(0);
            settle();
        }
    }
}

}  // namespace
