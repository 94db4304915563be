#pragma once

#include <cstdint>

class FileSystemItem;

// What a walk feeds into the biggest-files list of its root while it runs. The list itself
// (with its table) belongs to the file lists; it implements this. Called on the main thread
// only, from the walkers' flushes and the end of the walk.
class BiggestFilesSink {
public:
    virtual ~BiggestFilesSink() = default;

    // The size below which a node cannot enter the list: 0 until the list is full, then the
    // total of its smallest entry.
    virtual std::int64_t getPorogforScan() = 0;
    // Offers a node (with the check on, a node that may be listed already and have grown);
    // answers whether the list changed or may have changed.
    virtual bool tryAddtoScanArray(FileSystemItem* item, bool bCheckforExist) = 0;
    // Asks for one refresh of the visible list at the next turn of the main run loop.
    virtual void tryUpdateTableByScanning() = 0;
};
