#pragma once

// The sheet layer: every alert, file dialog and small window shown over a window goes through
// these calls instead of being opened over it directly.
//
// - All return at once: the sheet may wait in its window's queue (sheets_manager.h).
// - A dialog (QMessageBox, QFileDialog, any QDialog) stays its owner's; it must outlive its
//   answer. Its handler gets QDialog's result 0.1 s after it closed, on the main queue.
// - A window given to vx_beginSheet(window, offset, completion) passes to the sheet layer, which
//   deletes it once it has ended; end it with vx_endSheet(window).
// - Main thread only.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

#include "VXCocoaPackage/sheets/presentable_sheet.h"
#include "VXCocoaPackage/sheets/top_sheet.h"

class PresentableSheetFactory {
public:
    static std::shared_ptr<PresentableSheet> dialogSheet(QDialog* dialog, CompletionHandler handler);
    static std::shared_ptr<PresentableSheet> windowSheet(QWidget* window, double verticalOffset,
                                                         std::function<void()> completion);
};

// An alert or a file dialog as a sheet of `window`.
void vx_beginSheetModalForWindow(QDialog* dialog, QWidget* window, CompletionHandler handler = nullptr);
// A dialog window as a sheet of `parent`, answered with its result.
void vx_beginSheet(QWidget* parent, QDialog* sheet, CompletionHandler handler);
// A window as a child centred over `parent`, `verticalOffset` higher (negative: lower).
void vx_beginSheet(QWidget* parent, QWidget* sheet, double verticalOffset, std::function<void()> completion);
void vx_beginSheet(QWidget* parent, QWidget* sheet, std::function<void()> completion);
void vx_beginSheet(QWidget* parent, QWidget* sheet);

// A dialog shown over a transparent window ends with the code; anything else is asked to close
// through "vx_shouldBeClosedNotification" (a window that is no sheet ignores it).
void vx_endSheet(QWidget* sheet);
void vx_endSheet(QWidget* sheet, ModalResponse returnCode);
