/*
 * Sends drags to a shown window's native handle and checks what the drop area shows, which action
 * it answers and which folders its delegate gets. The fixture stacks a zone, the drop area and a
 * button in that window. A typical test builds a URI list, calls enter(), then leave() or drop(),
 * and reads hidden() or shown(), the last action and the recorded drops. Clicks, painting and the
 * image view without a picture are tested apart from that path.
 */
#include "sidebar/views/files_draggable_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/observable_boolean.h"
#include "sidebar/files_draggable_view_delegate.h"
#include "sidebar/views/drag_test_support.h"
#include "sidebar/views/ns_not_handling_self_drawing_image_view.h"
#include "testsupport/temp_home.h"
#include "widgets/program_pictures_test_support.h"

namespace {

namespace fs = std::filesystem;

// Keeps one entry per call, so the size of drops counts the calls and an entry holds the folders
// of one drop in the order they were handed over.
struct RecordingDelegate : FilesDraggableViewDelegate {
    void filesDragged(FilesDraggableView* view, const std::vector<std::string>& folders) override {
        EXPECT_NE(view, nullptr);
        drops.push_back(folders);
    }
    std::vector<std::vector<std::string>> drops;
};

using dragtest::uriList;

// A window whose body (the zone) holds a button and, over everything, the drop area; drags come
// in through the window, as the desktop hands them over.
class DropAreaTest : public ::testing::Test {
protected:
    // The button is made after the drop area and so starts above it; the area covers it only by
    // being raised. The window has to be shown before a drag is sent, since windowHandle() is null
    // until the native window exists.
    DropAreaTest() {
        window.resize(600, 420);
        zone = new QWidget(&window);
        zone->setGeometry(window.rect());
        view = new FilesDraggableView(zone);
        view->awakeFromNib();
        view->setDropZone(zone);
        view->setDelegate(delegate);
        below = new QPushButton(QStringLiteral("Below"), zone);
        below->setGeometry(250, 190, 100, 40);
        QObject::connect(below, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }

    std::string folder(const std::string& name) const {
        fs::create_directories(dir.path() / name);
        return "file://" + (dir.path() / name).string();
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    // Whether the window took the drag, and as what.
    bool enter(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        // The point lies on the button, which spans x 250 to 349 and y 190 to 229, so the drag
        // comes in where another widget is in the way.
        const dragtest::Answer answer = dragtest::enter(*window.windowHandle(), QPoint(300, 210), data, actions);
        action = answer.action;
        return answer.accepted;
    }
    void leave() { dragtest::leave(*window.windowHandle()); }
    bool drop(const QMimeData& data) {
        const dragtest::Answer answer = dragtest::drop(*window.windowHandle(), QPoint(310, 220), data);
        action = answer.action;
        return answer.accepted;
    }
    // Not the opposite of hidden(): a view that is entered with an alpha of 0.5, or not entered
    // with an alpha of 1, fails both.
    bool shown() const { return view->isEntered() && view->alphaValue() == 1; }
    bool hidden() const { return !view->isEntered() && view->alphaValue() == 0; }

    // Declared before the window, so it is destroyed after the window and the views in it.
    ProgramPictures pictures;  // the drop icon
    testsupport::TempDir dir;
    QWidget window;
    // These three belong to their Qt parents and go with the window.
    QWidget* zone;
    FilesDraggableView* view;
    QPushButton* below;
    int clicks = 0;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    Qt::DropAction action = Qt::IgnoreAction;
};

TEST_F(DropAreaTest, AFolderShowsThePanelOnTopAsACopyAndLeavingHidesIt) {
    EXPECT_TRUE(hidden());
    const auto data = uriList({folder("Music")});
    ASSERT_TRUE(enter(*data));
    // enter() offers copy and move by default, so this answer is a choice and not the one action
    // on offer.
    EXPECT_EQ(action, Qt::CopyAction) << "never a move";
    EXPECT_TRUE(shown());
    // raise() moves a child to the end of its parent's list, so the last child is the topmost one.
    EXPECT_EQ(zone->children().last(), view) << "raised over the button made after it";
    EXPECT_EQ(view->geometry(), zone->rect());
    EXPECT_EQ(zone->cursor().shape(), Qt::DragCopyCursor);
    leave();
    EXPECT_TRUE(hidden());
    // Looks at the attribute and not at the shape: an arrow set explicitly would have the right
    // shape and still override the inherited cursor.
    EXPECT_FALSE(zone->testAttribute(Qt::WA_SetCursor)) << "the arrow of the views below again";
    EXPECT_TRUE(delegate->drops.empty());
}

TEST_F(DropAreaTest, FoldersArriveInOrderWithoutPackagesAndAGoneFolderReachesNobody) {
    // The package stands between two folders, so the expected a, b, c also shows that leaving it
    // out keeps the order.
    const auto data = uriList({folder("a"), folder("Tool.app"), folder("b"), folder("c")});
    ASSERT_TRUE(enter(*data));
    EXPECT_TRUE(drop(*data));
    EXPECT_EQ(action, Qt::CopyAction);
    // One call with three paths, not three calls.
    EXPECT_EQ(delegate->drops, (std::vector<std::vector<std::string>>{{path("a"), path("b"), path("c")}}));
    EXPECT_TRUE(hidden());

    const auto gone = uriList({folder("gone")});
    ASSERT_TRUE(enter(*gone));
    // Removed only after enter(), which refuses a path that does not exist; this way the drop
    // alone meets the missing folder.
    fs::remove(path("gone"));
    EXPECT_TRUE(drop(*gone)) << "still taken";
    // Still the one entry from the first drop: an empty list is not reported either.
    EXPECT_EQ(delegate->drops.size(), 1u);
    EXPECT_TRUE(hidden());

    delegate.reset();  // held weakly: a drop then only hides the panel
    ASSERT_TRUE(enter(*data));
    EXPECT_TRUE(drop(*data));
    EXPECT_TRUE(hidden());
}

TEST_F(DropAreaTest, WhatIsNoLocalFolderIsRefusedAndChangesNothing) {
    const std::string file = "file://" + dir.write("notes.txt", "x").string();
    // The second row names a directory that exists here, so only the host in its URL can be the
    // ground for refusal. The last row is a usable folder offered for moving alone; the other rows
    // offer a copy, so there the URLs decide.
    const struct {
        const char* what;
        std::vector<std::string> urls;
        Qt::DropActions actions;
    } cases[] = {
        {"a web address", {"https://example.com/Music"}, Qt::CopyAction},
        {"another machine's folder", {"file://otherhost" + path("")}, Qt::CopyAction},
        {"a file", {file}, Qt::CopyAction},
        {"a missing path", {"file://" + path("missing")}, Qt::CopyAction},
        {"a package", {folder("Tool.app")}, Qt::CopyAction},
        {"only all of these", {"https://example.com/", file, folder("Other.bundle")}, Qt::CopyAction},
        {"a folder only to be moved", {folder("Moved")}, Qt::MoveAction},
    };
    for (const auto& c : cases) {
        const auto data = uriList(c.urls);
        EXPECT_FALSE(enter(*data, c.actions)) << c.what;
        EXPECT_TRUE(hidden()) << c.what;
        EXPECT_FALSE(zone->testAttribute(Qt::WA_SetCursor)) << c.what;
        EXPECT_FALSE(drop(*data)) << c.what << ": no drop where the drag was refused";
    }
    EXPECT_TRUE(delegate->drops.empty());
}

TEST_F(DropAreaTest, WhileTheMenuIsCollapsedNothingShowsAndTheDropIsRefused) {
    const auto collapsed = std::make_shared<SimpleObservableBoolean>(true);
    view->setIsMenuCollapsed(collapsed);
    const auto data = uriList({folder("Music")});
    EXPECT_FALSE(enter(*data));
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(drop(*data));
    EXPECT_TRUE(delegate->drops.empty());

    // The same object changes without being handed over again, so the view has to go by its
    // present value and not by the one it had in setIsMenuCollapsed().
    collapsed->setValue(false);
    EXPECT_TRUE(enter(*data)) << "wide again";
    leave();
    collapsed->setValue(true);
    // Taken away while it is true: accepting the drag then shows that no state counts as not
    // collapsed and that the old value does not linger.
    view->setIsMenuCollapsed(nullptr);
    EXPECT_TRUE(enter(*data)) << "without a menu state";
}

TEST_F(DropAreaTest, AClickOnTheDropAreaReachesTheViewBelow) {
    // In the zone's coordinates, which are the window's too, since the zone starts at the window's
    // top left corner.
    const QPoint onButton = below->geometry().center();
    // Sent to the window, so that Qt's hit testing picks the receiver; a click sent straight to
    // the button would count even with the area in the way.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicks, 1) << "hidden";
    view->show();  // as while a drag is over it
    // Without this the button, made later, would lie on top and the second click would prove
    // nothing.
    view->raise();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicks, 2) << "shown";
}

// The background's pixels where the stroke is not, the stroke's where it is: columns and rows of
// the opaque stroke over the translucent fill only 30 in from each edge, away from the rounded
// corners (in either look: the stroke is light on dark and dark on light).
TEST_F(DropAreaTest, TheDashedFrameLies30InsideOnEverySide) {
    const auto data = uriList({folder("Music")});
    ASSERT_TRUE(enter(*data));
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Scans stay 40 in from both ends: in the 600 by 420 view, rows 40 to 379 for a column and
    // columns 40 to 559 for a row.
    const int w = image.width(), h = image.height(), clear = 30 + 8 + 2;
    const auto brightInColumn = [&](int x) {
        int n = 0;
        // The fill's alpha is about 0x4D and an opaque stroke's is 0xFF, so 0x80 parts them by
        // alpha alone, whatever their colours.
        for (int y = clear; y < h - clear; ++y) n += qAlpha(image.pixel(x, y)) > 0x80;
        return n;
    };
    const auto brightInRow = [&](int y) {
        int n = 0;
        for (int x = clear; x < w - clear; ++x) n += qAlpha(image.pixel(x, y)) > 0x80;
        return n;
    };
    // The stroke is one pixel wide. Column 30 has columns 0 to 29 outside it, and w - 31 = 569 has
    // 570 to 599, which makes 30 on both sides.
    for (const auto& [line, outside, inside] : {std::tuple{30, 29, 31}, std::tuple{w - 31, w - 30, w - 32}}) {
        // With 340 pixels scanned, the two limits let 114 to 225 of them be stroke.
        EXPECT_GT(brightInColumn(line), (h - 2 * clear) / 3) << "dashed: about half drawn";
        EXPECT_LT(brightInColumn(line), (h - 2 * clear) * 2 / 3);
        EXPECT_EQ(brightInColumn(outside), 0);
        EXPECT_EQ(brightInColumn(inside), 0);
    }
    // Rows mirror the columns, with h - 31 = 389 as the lower line, but a single stroke pixel is
    // enough for them.
    for (const auto& [line, outside, inside] : {std::tuple{30, 29, 31}, std::tuple{h - 31, h - 30, h - 32}}) {
        EXPECT_GT(brightInRow(line), 0);
        EXPECT_EQ(brightInRow(outside), 0);
        EXPECT_EQ(brightInRow(inside), 0);
    }
    // Five in from the left is outside the frame, and half way down is clear of the rounded
    // corners.
    EXPECT_NEAR(qAlpha(image.pixel(5, h / 2)), 0x4D, 1) << "the translucent fill reaches the edge";
}

TEST(NSNotHandlingSelfDrawingImageViewTest, WithoutAnImageItHasNoSizeAndDrawsNothing) {
    NSNotHandlingSelfDrawingImageView view;
    view.resize(40, 40);
    EXPECT_EQ(view.sizeHint(), QSize(0, 0));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty flags leave out the background and the children, so a pixel that changes can only come
    // from the view's own painting.
    view.render(&image, QPoint(), QRegion(), {});
    EXPECT_EQ(image, [&] {
        QImage empty(view.size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }());
    ProgramPictures pictures;
    FilesDraggableView area;
    // awakeFromNib() has not been called on this area: the icon has to be in place once it is
    // constructed.
    EXPECT_EQ(area.imageView()->sizeHint(), QSize(77, 75)) << "the drop icon's own size";
}

}  // namespace
