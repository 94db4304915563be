#include "scan/tree/node_allocator.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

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
// Below glibc's mmap threshold, so that slabs come from the heap and show in its statistics
// like any other allocation.
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    std::mutex mutex;
    FreeBlock* freeList = nullptr;
    char* slabCursor = nullptr;
    char* slabEnd = nullptr;
};

std::array<SizeClass, kClasses>& classes() {
    // Never destroyed: nodes may be released by static destructors of other units.
    static auto* all = new std::array<SizeClass, kClasses>();
    return *all;
}

std::size_t classIndex(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* allocateNodeBlock(std::size_t bytes) {
    if (bytes > kLargestPooled) return ::operator new(bytes);
    const std::size_t index = classIndex(bytes);
    const std::size_t blockBytes = (index + 1) * kStep;
    SizeClass& sizeClass = classes()[index];
    std::lock_guard<std::mutex> guard(sizeClass.mutex);
    if (FreeBlock* block = sizeClass.freeList) {
        sizeClass.freeList = block->next;
        return block;
    }
    if (sizeClass.slabCursor == nullptr ||
        static_cast<std::size_t>(sizeClass.slabEnd - sizeClass.slabCursor) < blockBytes) {
        auto* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (slab == nullptr) throw std::bad_alloc();
        sizeClass.slabCursor = slab;
        sizeClass.slabEnd = slab + kSlabBytes - (kSlabBytes % blockBytes);
    }
    void* block = sizeClass.slabCursor;
    sizeClass.slabCursor += blockBytes;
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
    freed->next = sizeClass.freeList;
    sizeClass.freeList = freed;
}

#endif

}  // namespace scan_memory
