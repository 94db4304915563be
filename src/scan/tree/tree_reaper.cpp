/*
 * Frees dropped trees from a shared list of pending nodes instead of through nested destructors.
 * `release` queues a root and posts a slice; `reap` takes nodes from the back, moves a folder's
 * children to the list and frees the emptied folder; `queueSlice` posts again while nodes remain.
 * The list has no lock, so all of this belongs on the main thread.
 */
#include "scan/tree/tree_reaper.h"

#include <chrono>
#include <mutex>
#include <vector>

#include "platform/run_loop.h"

namespace {

constexpr auto kSliceBudget = std::chrono::milliseconds(4);
constexpr std::size_t kNodesBetweenClockReads = 512;

struct ReaperState {
    std::vector<ItemRef<FileSystemItem>> pending;
    bool sliceQueued = false;
};

// Never destroyed: what is still waiting at exit stays reachable and is not taken apart after
// the node memory is gone.
ReaperState& state() {
    static ReaperState* shared = new ReaperState();
    return *shared;
}

// Frees until the budget is spent (no budget: until nothing is left).
void reap(bool budgeted) {
    ReaperState& reaper = state();
    const auto deadline = std::chrono::steady_clock::now() + kSliceBudget;
    std::size_t sinceClock = 0;
    while (!reaper.pending.empty()) {
        ItemRef<FileSystemItem> node = std::move(reaper.pending.back());
        reaper.pending.pop_back();
        // A count of 1 means the list holds the last reference. A folder held elsewhere keeps its
        // children.
        if (node->isDir() && node->referenceCount() == 1) {
            if (auto* folder = dynamic_cast<FolderSystemItem*>(node.get())) {
                folder->handOverChildren(reaper.pending);
            }
        }
        node.reset();
        if (budgeted && ++sinceClock == kNodesBetweenClockReads) {
            sinceClock = 0;
            if (std::chrono::steady_clock::now() >= deadline) break;
        }
    }
}

void queueSlice() {
    ReaperState& reaper = state();
    if (reaper.sliceQueued || reaper.pending.empty()) return;
    reaper.sliceQueued = true;
    platform::RunLoop::main().post([] {
        // Cleared before reaping, or the `queueSlice` call below would see a slice still queued
        // and post none.
        state().sliceQueued = false;
        reap(true);
        queueSlice();
    });
}

}  // namespace

void TreeReaper::release(ItemRef<FolderSystemItem> root) {
    if (!root || root->referenceCount() > 1 || !platform::RunLoop::isMainThread()) return;
    state().pending.push_back(std::move(root));
    queueSlice();
}

void TreeReaper::drain() { reap(false); }

std::size_t TreeReaper::pendingCount() { return state().pending.size(); }
