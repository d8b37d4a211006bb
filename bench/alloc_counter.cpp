/*
 * Routes the replaced operators new through two helpers, over malloc and aligned_alloc, which add
 * one to a shared count while a flag is set. Start and Stop set and clear that flag around the
 * measured code. The operators delete never touch the count, so the result is requests made, not
 * blocks still live.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

bool gCounting = false;
int64_t gCount = 0;

void* Allocate(std::size_t size) {
    if (gCounting) {
        // Counted before malloc runs, so a request that then fails is included.
        ++gCount;
    }
    // malloc(0) may return null; operator new must still hand out a distinct pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (gCounting) {
        ++gCount;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace alloc_counter {

void Start() {
    gCount = 0;
    gCounting = true;
}

int64_t Stop() {
    gCounting = false;
    // The count stays readable until the next Start clears it.
    return gCount;
}

}  // namespace alloc_counter

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

// Memory from malloc and aligned_alloc alike goes back through free, so every form ignores its
// size and alignment arguments.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
