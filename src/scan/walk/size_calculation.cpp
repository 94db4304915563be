/*
 * Measures the allocated size of a folder's contents depth first, with a list of frames in place
 * of recursion. `calculate` opens the measured folder, `scanDirPointer` adds the sizes of its
 * files and stacks its subfolders in the frame, and the loop then takes one subfolder at a time
 * from the deepest frame. Open descriptors are kept near a limit by closing shallow frames, which
 * `descriptorForFrame` opens again when the walk returns to them. `SizeCalculation` makes a new
 * task for each request.
 */
#include "scan/walk/size_calculation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

// ---- StackCollection ----

void StackCollection::pushItem(std::unique_ptr<StackItem> item) {
    if (!item) return;
    item->setPrevItem(topItem_);
    // The stack owns its items through raw links from here on; `popItem` hands the ownership back.
    topItem_ = item.release();
    ++nDepth_;
}

std::unique_ptr<StackItem> StackCollection::popItem() {
    if (topItem_ == nullptr) return nullptr;
    std::unique_ptr<StackItem> item(topItem_);
    topItem_ = item->prevItem();
    item->setPrevItem(nullptr);
    --nDepth_;
    return item;
}

void StackCollection::clearStack() {
    // Each popped item is destroyed at once, so a long stack is freed without recursion.
    while (popItem()) {
    }
}

// ---- SizeCalculationTask ----

SizeCalculationTask::SizeCalculationTask(std::string folderPath) : folderPath_(std::move(folderPath)) {}

SizeCalculationTask::~SizeCalculationTask() {
    // The loop in `calculate` ends with no frames left, so this closes descriptors when an
    // exception cut it short.
    for (auto& frame : frames_) closeFrameDescriptor(*frame);
}

std::uint64_t SizeCalculationTask::calculate() {
    totalSize_ = 0;
    bulkReads_ = 0;
    const int rootFd = platform::openFolderForBulkRead(folderPath_, true);
    // A folder that cannot be opened measures 0, the same as an empty one.
    if (rootFd < 0) return 0;

    auto root = std::make_unique<Frame>();
    root->item = std::make_unique<StackItem>(folderPath_);
    root->fd = rootFd;
    ++openFolders_;
    frames_.push_back(std::move(root));
    scanDirPointer(rootFd, *frames_.back());

    // Depth first: the deepest folder on the way gives up its next subfolder, which is read
    // at once and becomes the deepest.
    while (!frames_.empty()) {
        const std::size_t top = frames_.size() - 1;
        Frame& frame = *frames_[top];
        if (frame.pending.nDepth() == 0) {
            // Nothing waits in this frame, so its whole subtree has been counted.
            closeFrameDescriptor(frame);
            frames_.pop_back();
            continue;
        }
        const int parentFd = descriptorForFrame(top);
        if (parentFd < 0) {
            // An empty stack makes the next turn remove the frame; without this the loop would
            // come back to it forever.
            frame.pending.clearStack();
            continue;
        }
        std::unique_ptr<StackItem> child = frame.pending.popItem();
        const int childFd = platform::openSubfolderForBulkRead(parentFd, child->path());
        // The measured folder stays open: every folder opened again starts from it at worst.
        if (frame.pending.nDepth() == 0 && top != 0) closeFrameDescriptor(frame);
        // A subfolder that cannot be opened is left out, and its siblings still count.
        if (childFd < 0) continue;
        auto next = std::make_unique<Frame>();
        next->item = std::move(child);
        next->fd = childFd;
        ++openFolders_;
        frames_.push_back(std::move(next));
        // After frames were removed the mark may lie above the new one: with the mark at 9 and
        // four frames left, the new frame has index 4 and the mark must drop to 4, or its
        // descriptor would be passed over.
        firstMaybeOpen_ = std::min(firstMaybeOpen_, frames_.size() - 1);
        scanDirPointer(childFd, *frames_.back());
        // A folder without subfolders is finished with its descriptor once it has been read.
        if (frames_.back()->pending.nDepth() == 0) closeFrameDescriptor(*frames_.back());
        closeSurplusDescriptors(frames_.size() - 1);
    }
    return totalSize_;
}

void SizeCalculationTask::scanDirPointer(int fd, Frame& frame) {
    // The end, or a read error: what was read counts.
    while (reader_.read(fd) > 0) {
        ++bulkReads_;
        for (const platform::DirectoryEntry& entry : reader_.entries()) processDirEntry(entry, frame);
    }
}

void SizeCalculationTask::processDirEntry(const platform::DirectoryEntry& entry, Frame& frame) {
    if (!entry.hasAttributes) return;  // nothing returned counts as nothing
    if (entry.type != platform::ObjectType::Folder) {
        // Counts the space taken on disk, not the length of the file.
        totalSize_ += static_cast<std::uint64_t>(entry.allocatedSize);
        return;
    }
    if (entry.mountPoint) return;  // its own entry counts 0
    frame.pending.pushItem(std::make_unique<StackItem>(std::string(entry.name)));
}

// Reopens from the nearest open ancestor down. With frame 0 open and 1 to 3 closed, 1 is opened
// from 0, 2 from 1 and 3 from 2. If 2 has no subfolders waiting, its descriptor is not kept and is
// closed as soon as 3 is open.
int SizeCalculationTask::descriptorForFrame(std::size_t index) {
    if (frames_[index]->fd >= 0) return frames_[index]->fd;
    std::size_t open = index;
    while (frames_[open]->fd < 0) --open;  // the measured folder is always open
    int fd = frames_[open]->fd;
    for (std::size_t i = open + 1; i <= index; ++i) {
        Frame& frame = *frames_[i];
        const int next = platform::openSubfolderForBulkRead(fd, frame.item->path());
        if (frames_[i - 1]->fd != fd) ::close(fd);  // a passage only
        if (next < 0) {
            // The way down is gone: what waits below it cannot be read any more.
            for (std::size_t j = i; j <= index; ++j) frames_[j]->pending.clearStack();
            return -1;
        }
        fd = next;
        // Kept open only where the walk will need it again.
        if (frame.pending.nDepth() > 0) {
            frame.fd = next;
            ++openFolders_;
            firstMaybeOpen_ = std::min(firstMaybeOpen_, i);
            closeSurplusDescriptors(i);
        }
    }
    return frames_[index]->fd;
}

void SizeCalculationTask::closeFrameDescriptor(Frame& frame) {
    if (frame.fd < 0) return;
    ::close(frame.fd);
    frame.fd = -1;
    --openFolders_;
}

void SizeCalculationTask::closeSurplusDescriptors(std::size_t inUse) {
    // The shallowest go first: the deepest are the next to be needed.
    // Below `firstMaybeOpen_` every frame is closed already, so each call starts there.
    std::size_t i = std::max<std::size_t>(firstMaybeOpen_, 1);
    // Starts at 1 at the lowest, which spares the measured folder, and stops before `inUse`, whose
    // descriptor the caller is about to use.
    for (; openFolders_ > kMaxOpenFolders && i < inUse; ++i) closeFrameDescriptor(*frames_[i]);
    firstMaybeOpen_ = i;
}

// ---- SizeCalculation ----

SizeCalculation& SizeCalculation::sharedInstance() {
    static SizeCalculation instance;
    return instance;
}

std::uint64_t SizeCalculation::fastSizeOfFolderAtPath(const std::string& path) const {
    return fastFolderSizeOfItemWithPath(path, false);
}

std::uint64_t SizeCalculation::sizeIgnoreRootDSStoreForFolderAtPath(
    const std::string& path, std::optional<VXError>* error) const {
    (void)error;
    return fastFolderSizeOfItemWithPath(path, true);
}

std::uint64_t SizeCalculation::fastFolderSizeOfItemWithPath(const std::string& path,
                                                            bool ignoreRootDSStore) const {
    // A task of its own for each call keeps the counters and descriptors of separate requests
    // apart.
    SizeCalculationTask task(path);
    std::uint64_t size = task.calculate();
    if (ignoreRootDSStore) {
        std::string dsStore = path;
        if (dsStore.empty() || dsStore.back() != '/') dsStore += '/';
        dsStore += ".DS_Store";
        struct stat st {};
        // `lstat` looks at a link itself and not its target. A folder of that name is not
        // subtracted.
        if (::lstat(dsStore.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            const auto allocated = static_cast<std::uint64_t>(st.st_blocks) * 512;
            // The file is looked at after the walk and may have grown, or the walk may have
            // measured 0. Unsigned subtraction would wrap round, so the result stops at 0;
            // otherwise 8 blocks take 4096 from 10000 and leave 5904.
            size = allocated > size ? 0 : size - allocated;
        }
    }
    return size;
}
