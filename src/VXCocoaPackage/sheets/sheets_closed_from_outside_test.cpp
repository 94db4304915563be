// Sheets that the window manager closes (its close button, Alt+F4, which reach Qt as a close of
// the sheet's QWindow): each ends as its cancel answer, once, and the window's queue moves on.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/sheets_manager.h"
#include "VXCocoaPackage/sheets/sheets_test_support.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/sheets/transparent_window.h"
#include "VXCocoaPackage/sheets/window_sheets.h"

namespace {

using sheets_test::waitFor;

// What the window manager does: a close request to the window.
void closeFromOutside(QWidget* window) {
    ASSERT_TRUE(window && window->windowHandle());
    window->windowHandle()->close();
}

struct Kind;
void PrintTo(const Kind& kind, std::ostream* out);

struct Kind {
    const char* name;
    // Begins a sheet over `parent`, logging its answer; the window the manager would close.
    std::function<QWidget*(QWidget* parent, std::vector<std::string>& log)> begin;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class SheetsClosedFromOutside : public sheets_test::SheetsFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(SheetsClosedFromOutside, EndAsCancelledOnceAndTheNextSheetShows) {
    sheets_test::Parent owner;
    QWidget& parent = *owner.window;
    std::vector<std::string> log;
    QWidget* shown = GetParam().begin(&parent, log);
    QWidget* next = sheets_test::windowSheet(QSize(200, 100));
    vx_beginSheet(&parent, next, [&] { log.push_back("next"); });
    ASSERT_TRUE(waitFor([&] { return shown->isVisible(); }));
    EXPECT_FALSE(next->isVisible());

    closeFromOutside(shown);
    // A second Alt+F4 before the sheet has gone changes nothing.
    if (shown->isVisible()) closeFromOutside(shown);
    ASSERT_TRUE(waitFor([&] { return next->isVisible(); })) << "the queue moved on";
    EXPECT_EQ(log, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(vx_topSheet(&parent), next);

    vx_endSheet(next);
    ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
    EXPECT_TRUE(parent.findChildren<NotEventTransparentView*>().isEmpty()) << "the overlay is gone";
    EXPECT_FALSE(vx_hasAnySheet(&parent));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, SheetsClosedFromOutside,
    ::testing::Values(
        Kind{"WindowSheet",
             [](QWidget* parent, std::vector<std::string>& log) -> QWidget* {
                 auto* window = new QWidget(nullptr, Qt::Window);
                 window->resize(300, 150);
                 vx_beginSheet(parent, window, [&log] { log.push_back("cancelled"); });
                 return window;
             }},
        Kind{"FileDialog",
             [](QWidget* parent, std::vector<std::string>& log) -> QWidget* {
                 auto* files = new QFileDialog(parent, "Choose a folder");
                 vx_beginSheetModalForWindow(files, parent, [&log](ModalResponse response) {
                     log.push_back(response == QDialog::Rejected ? "cancelled" : "answered " + std::to_string(response));
                 });
                 return files;
             }},
        // The manager may close the transparent window that carries a dialog.
        Kind{"TransparentWindowOfADialog",
             [](QWidget* parent, std::vector<std::string>& log) -> QWidget* {
                 auto* dialog = new QDialog(parent);
                 dialog->resize(200, 100);
                 vx_beginSheetModalForWindow(dialog, parent, [&log](ModalResponse response) {
                     log.push_back(response == QDialog::Rejected ? "cancelled" : "answered " + std::to_string(response));
                 });
                 return qobject_cast<QWidget*>(dialog->parent());
             }}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
