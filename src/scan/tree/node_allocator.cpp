#include "scan/tree/node_allocator.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORDWELL_PLAIN_NODE_BLOCKS 1
#endif

namespace scan_memory {

#if defined(ORDWELL_PLAIN_NODE_BLOCKS)

void* allocateNodeBlock(std::size_t bytes) { return ::operator new(bytes); }
void freeNodeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kStep = 8;
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kClasses = kLargestPooled / kStep;
// Each slab is a mapping of its own: slabs taken from the walkers' heaps grew them a few pages
// at a time, and each growth holds the process's memory map against every page fault of the walk
// (on a busy machine, a walker preempted there stopped the others for up to 200 ms). The heap's
// own threshold for mappings rises once any large block is freed, so slabs do not go through
// it. Pages of a slab that no node uses yet cost no memory.
constexpr std::size_t kSlabBytes = 1024 * 1024;
// What a thread takes of a slab at a time: the walkers make nodes of a few classes all at
// once, and a lock per node would have them wait on one another; little enough that the
// unused rest of each thread's piece costs next to nothing.
constexpr std::size_t kPieceBytes = 8 * 1024;
// Freed blocks a thread takes back in one go.
constexpr std::size_t kReuseBatch = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    std::mutex mutex;
    // Read without the lock only to see whether anything waits for reuse.
    std::atomic<FreeBlock*> freeList{nullptr};
    char* slabCursor = nullptr;
    char* slabEnd = nullptr;
};

std::array<SizeClass, kClasses>& classes() {
    // Never destroyed: nodes may be released by static destructors of other units.
    static auto* all = new std::array<SizeClass, kClasses>();
    return *all;
}

char* newSlab() {
    void* slab = ::mmap(nullptr, kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (slab == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(slab);
}

std::size_t classIndex(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }
std::size_t blockBytesOf(std::size_t index) { return (index + 1) * kStep; }

// Under the class's lock.
void pushFree(SizeClass& sizeClass, FreeBlock* first, FreeBlock* last) {
    last->next = sizeClass.freeList.load(std::memory_order_relaxed);
    sizeClass.freeList.store(first, std::memory_order_relaxed);
}

// One thread's blocks of each class: a piece of a slab it cuts blocks from and freed blocks
// it took back, both used without a lock. What is left when the thread ends goes back to
// the classes' free lists.
struct ThreadBlocks {
    struct Local {
        char* cursor = nullptr;
        char* end = nullptr;
        FreeBlock* reuse = nullptr;
    };
    std::array<Local, kClasses> local{};

    ~ThreadBlocks();
};

thread_local bool threadBlocksGone = false;

ThreadBlocks::~ThreadBlocks() {
    threadBlocksGone = true;
    for (std::size_t index = 0; index < kClasses; ++index) {
        Local& mine = local[index];
        const std::size_t blockBytes = blockBytesOf(index);
        FreeBlock* first = mine.reuse;
        FreeBlock* last = nullptr;
        for (FreeBlock* block = first; block; block = block->next) last = block;
        for (char* cursor = mine.cursor; cursor && cursor + blockBytes <= mine.end; cursor += blockBytes) {
            auto* block = reinterpret_cast<FreeBlock*>(cursor);
            block->next = first;
            first = block;
            if (last == nullptr) last = block;
        }
        if (first == nullptr) continue;
        SizeClass& sizeClass = classes()[index];
        std::lock_guard<std::mutex> guard(sizeClass.mutex);
        pushFree(sizeClass, first, last);
    }
}

thread_local ThreadBlocks threadBlocks;

// Under the class's lock: a new piece for a thread.
void cutPiece(SizeClass& sizeClass, std::size_t blockBytes, ThreadBlocks::Local& mine) {
    const std::size_t pieceBytes = kPieceBytes - kPieceBytes % blockBytes;
    if (sizeClass.slabCursor == nullptr ||
        static_cast<std::size_t>(sizeClass.slabEnd - sizeClass.slabCursor) < blockBytes) {
        char* slab = newSlab();
        sizeClass.slabCursor = slab;
        sizeClass.slabEnd = slab + kSlabBytes - (kSlabBytes % blockBytes);
    }
    const std::size_t left = static_cast<std::size_t>(sizeClass.slabEnd - sizeClass.slabCursor);
    const std::size_t taken = left < pieceBytes ? left - left % blockBytes : pieceBytes;
    mine.cursor = sizeClass.slabCursor;
    mine.end = sizeClass.slabCursor + taken;
    sizeClass.slabCursor += taken;
}

// A new piece for a thread, the class's lock taken here. A new slab is allocated outside the
// lock: growing the heap may wait for the process's memory map, and whichever walker sits
// preempted inside that call (the walkers run nicer) would hold up every other one making
// nodes of the class (up to 117 ms at a time on a busy machine).
void refillPiece(SizeClass& sizeClass, std::size_t blockBytes, ThreadBlocks::Local& mine) {
    char* spare = nullptr;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(sizeClass.mutex);
            const auto slabLeft = [&] {
                return sizeClass.slabCursor != nullptr &&
                       static_cast<std::size_t>(sizeClass.slabEnd - sizeClass.slabCursor) >= blockBytes;
            };
            if (!slabLeft() && spare != nullptr) {
                sizeClass.slabCursor = std::exchange(spare, nullptr);
                sizeClass.slabEnd = sizeClass.slabCursor + kSlabBytes - (kSlabBytes % blockBytes);
            }
            if (slabLeft()) {
                cutPiece(sizeClass, blockBytes, mine);
                break;
            }
        }
        spare = newSlab();
    }
    if (spare != nullptr) ::munmap(spare, kSlabBytes);  // another thread gave the class a slab meanwhile
}

}  // namespace

void* allocateNodeBlock(std::size_t bytes) {
    if (bytes > kLargestPooled) return ::operator new(bytes);
    const std::size_t index = classIndex(bytes);
    const std::size_t blockBytes = blockBytesOf(index);
    SizeClass& sizeClass = classes()[index];
    if (threadBlocksGone) {
        // A node made while the thread ends: straight from the class.
        ThreadBlocks::Local piece;
        std::lock_guard<std::mutex> guard(sizeClass.mutex);
        if (FreeBlock* block = sizeClass.freeList.load(std::memory_order_relaxed)) {
            sizeClass.freeList.store(block->next, std::memory_order_relaxed);
            return block;
        }
        cutPiece(sizeClass, blockBytes, piece);
        for (char* cursor = piece.cursor + blockBytes; cursor + blockBytes <= piece.end; cursor += blockBytes) {
            auto* block = reinterpret_cast<FreeBlock*>(cursor);
            pushFree(sizeClass, block, block);
        }
        return piece.cursor;
    }
    ThreadBlocks::Local& mine = threadBlocks.local[index];
    if (mine.reuse == nullptr && sizeClass.freeList.load(std::memory_order_relaxed) != nullptr) {
        // Freed blocks first, so that a new tree takes the memory of a dropped one.
        std::lock_guard<std::mutex> guard(sizeClass.mutex);
        FreeBlock* first = sizeClass.freeList.load(std::memory_order_relaxed);
        FreeBlock* last = first;
        for (std::size_t n = 1; last && last->next && n < kReuseBatch; ++n) last = last->next;
        if (last) {
            sizeClass.freeList.store(last->next, std::memory_order_relaxed);
            last->next = nullptr;
            mine.reuse = first;
        }
    }
    if (FreeBlock* block = mine.reuse) {
        mine.reuse = block->next;
        return block;
    }
    if (mine.cursor == nullptr || static_cast<std::size_t>(mine.end - mine.cursor) < blockBytes) {
        refillPiece(sizeClass, blockBytes, mine);
    }
    void* block = mine.cursor;
    mine.cursor += blockBytes;
    return block;
}

void freeNodeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = classes()[classIndex(bytes)];
    std::lock_guard<std::mutex> guard(sizeClass.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    pushFree(sizeClass, freed, freed);
}

#endif

}  // namespace scan_memory
