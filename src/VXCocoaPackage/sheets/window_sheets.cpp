/*
 * Turns each request for a sheet into a PresentableSheet and hands it to the shared SheetsManager.
 * Dialogs and plain windows get different wrappers, and the shorter overloads only fill in
 * defaults before they reach the same two calls. Ending a sheet does not go through the manager
 * here: a dialog is finished directly, other windows are sent a notification.
 */
#include "VXCocoaPackage/sheets/window_sheets.h"

#include <utility>

#include "VXCocoaPackage/sheets/sheets_manager.h"

std::shared_ptr<PresentableSheet> PresentableSheetFactory::dialogSheet(QDialog* dialog, CompletionHandler handler) {
    return std::make_shared<CustomPresentableSheet>(dialog, std::move(handler));
}

std::shared_ptr<PresentableSheet> PresentableSheetFactory::windowSheet(QWidget* window, double verticalOffset,
                                                                       std::function<void()> completion) {
    return std::make_shared<CustomPresentableWindowSheet>(window, verticalOffset, std::move(completion));
}

void vx_beginSheetModalForWindow(QDialog* dialog, QWidget* window, CompletionHandler handler) {
    SheetsManager::shared().present(PresentableSheetFactory::dialogSheet(dialog, std::move(handler)), window);
}

void vx_beginSheet(QWidget* parent, QDialog* sheet, CompletionHandler handler) {
    vx_beginSheetModalForWindow(sheet, parent, std::move(handler));
}

void vx_beginSheet(QWidget* parent, QWidget* sheet, double verticalOffset, std::function<void()> completion) {
    SheetsManager::shared().present(PresentableSheetFactory::windowSheet(sheet, verticalOffset, std::move(completion)),
                                    parent);
}

void vx_beginSheet(QWidget* parent, QWidget* sheet, std::function<void()> completion) {
    vx_beginSheet(parent, sheet, 0, std::move(completion));
}

// A QDialog passed without a handler lands here too, and so is treated as a window sheet.
void vx_beginSheet(QWidget* parent, QWidget* sheet) { vx_beginSheet(parent, sheet, 0, nullptr); }

void vx_endSheet(QWidget* sheet) { vx_endSheet(sheet, kModalResponseStop); }

void vx_endSheet(QWidget* sheet, ModalResponse returnCode) {
    if (!sheet) return;
    auto* dialog = qobject_cast<QDialog*>(sheet);
    // A dialog with no parent, or with another kind of parent, fails this test and gets the
    // notification instead, which does not carry the return code.
    if (dialog && qobject_cast<TransparentWindow*>(sheet->parentWidget())) {
        dialog->done(returnCode);
        return;
    }
    platform::NotificationCenter::defaultCenter().post(kShouldBeClosedNotification, sheet);
}
