/*
 * Requests enter through present(), which appends to the parent's queue and shows the sheet at
 * once only if it is alone there. A shown sheet reports back through sheetDidEnd(), which takes it
 * off the front and shows the next, while drop() discards the queue of a destroyed window. Sheets
 * leaving either way go through releaseLater().
 */
#include "VXCocoaPackage/sheets/sheets_manager.h"

#include <utility>
#include <vector>

#include "platform/dispatch.h"

namespace {

template <class T>
void releaseLater(T value) {
    // The block is empty because only its capture matters: the value dies with the block, after
    // the current call has unwound.
    platform::DispatchQueue::main().async([held = std::move(value)] {});
}

}  // namespace

SheetsManager& SheetsManager::shared() {
    // Never destroyed: queued sheets hold widgets, which must not go after the application.
    static const auto* manager = new std::shared_ptr<SheetsManager>(new SheetsManager);
    return **manager;
}

void SheetsManager::present(std::shared_ptr<PresentableSheet> sheet, QWidget* parent) {
    if (!sheet || !parent) return;
    auto it = sheetsToBePresented_.find(parent);
    // A null QPointer marks an entry left by a dead window at the same address, so it is replaced
    // and not reused.
    if (it == sheetsToBePresented_.end() || !it->second.window) {
        Entry entry{parent, {}, std::make_shared<Queue>()};
        entry.destroyed = QObject::connect(parent, &QObject::destroyed, [this, parent] { drop(parent); });
        it = sheetsToBePresented_.insert_or_assign(parent, std::move(entry)).first;
    }
    std::vector<std::shared_ptr<PresentableSheet>>& queue = it->second.queue->source;
    queue.push_back(sheet);
    if (queue.size() == 1) show(sheet, parent);
}

void SheetsManager::show(const std::shared_ptr<PresentableSheet>& sheet, QWidget* parent) {
    // Listening starts before present(), so an end reported during that call is not missed.
    sheet->listeners().add(std::shared_ptr<PresentableSheetListener>(shared_from_this()));
    sheet->present(parent);
}

void SheetsManager::sheetDidEnd(PresentableSheet& sheet) {
    QWidget* parent = sheet.parentWindow();
    if (!parent) return;
    auto it = sheetsToBePresented_.find(parent);
    if (it == sheetsToBePresented_.end()) return;
    // This shared copy keeps the queue valid if a call below drops the window's entry.
    const std::shared_ptr<Queue> queue = it->second.queue;
    // Only the front sheet may advance the queue, so a repeated end does nothing.
    if (queue->source.empty() || queue->source.front().get() != &sheet) return;
    std::shared_ptr<PresentableSheet> ended = std::move(queue->source.front());
    queue->source.erase(queue->source.begin());
    sheet.listeners().remove(static_cast<const PresentableSheetListener*>(this));
    releaseLater(std::move(ended));
    if (!queue->source.empty()) show(queue->source.front(), parent);
}

void SheetsManager::drop(const QWidget* window) {
    auto it = sheetsToBePresented_.find(window);
    if (it == sheetsToBePresented_.end()) return;
    std::shared_ptr<Queue> queue = std::move(it->second.queue);
    sheetsToBePresented_.erase(it);
    releaseLater(std::move(queue));
}

int SheetsManager::queuedCount(const QWidget* window) const {
    auto it = sheetsToBePresented_.find(window);
    return it == sheetsToBePresented_.end() ? 0 : static_cast<int>(it->second.queue->source.size());
}
