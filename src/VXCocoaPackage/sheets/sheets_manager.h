#pragma once

// One sheet at a time over each window: later requests wait in the order they were made.
//
// - Queues are kept per live window and dropped when the window is destroyed; sheets still
//   queued then are released unshown, and a new window at the same address starts empty.
// - The first sheet of a queue is the one on screen. When it ends, the next is presented on the
//   same window; an ended sheet is released on the next turn of the main queue, so nothing it
//   owns goes while its own end is still running.
// - Main thread only.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <unordered_map>

#include "VXCocoaPackage/sheets/presentable_sheet.h"
#include "foundation/array_ref.h"

class SheetsManager : public PresentableSheetListener, public std::enable_shared_from_this<SheetsManager> {
public:
    // Made on first use, never destroyed.
    static SheetsManager& shared();

    void present(std::shared_ptr<PresentableSheet> sheet, QWidget* parent);
    void sheetDidEnd(PresentableSheet& sheet) override;

    // Sheets waiting or shown for `window` (0 for a window without a queue).
    int queuedCount(const QWidget* window) const;

private:
    using Queue = ArrayRef<std::shared_ptr<PresentableSheet>>;
    struct Entry {
        QPointer<QWidget> window;
        QMetaObject::Connection destroyed;
        std::shared_ptr<Queue> queue;
    };

    void show(const std::shared_ptr<PresentableSheet>& sheet, QWidget* parent);
    void drop(const QWidget* window);

    std::unordered_map<const QWidget*, Entry> sheetsToBePresented_;
};
