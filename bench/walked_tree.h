#pragma once

// Benchmarks only: a folder walked by the scan engine to its end, as a scan leaves it.

#include <memory>
#include <string>

#include "platform/operation_queue.h"
#include "platform/run_loop.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/walk_model_interface.h"
#include "scan/walk/walk_operation.h"

// Counts the walk's progress reports and notes its end.
class BenchWalkModel : public WalkModelInterface {
public:
    void updateprogress(RQWalkOperation&) override { ++reports; }
    void walkfinished(RQWalkOperation&) override { done = true; }
    void walkcanceled(RQWalkOperation&) override { done = true; }
    bool done = false;
    int reports = 0;
};

// The tree of `path`, walked, totalled and sorted; none when the walk did not end within an hour.
inline ItemRef<FolderSystemItem> walkedTree(const std::string& path) {
    auto model = std::make_shared<BenchWalkModel>();
    auto root = FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    platform::OperationQueue queue;
    queue.addOperation(walk);
    const bool ended = platform::RunLoop::main().runUntil([&] { return model->done; }, platform::Seconds(3600));
    queue.waitUntilAllOperationsAreFinished();
    if (!ended) return {};
    root->calctotalsizeex();
    root->sortChildrenBySize(true);
    return root;
}
