// The arena allocator. Segments are cut into chunks, each led by a word with its size. A free chunk is on
// the list for its power of two and repeats its size at its end, so that neighbours can be merged.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#include "kivbase/core/spare_heaps.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"
#include "kivbase/os/virtual_memory.h"

namespace {

constexpr size_t kWord = sizeof(size_t);
constexpr size_t kLeastChunk = 4 * kWord;
constexpr size_t kSegmentSize = 0x100000;
constexpr size_t kOwnMappingFrom = 0x40000;
constexpr size_t kLargestRequest = SIZE_MAX / 2;

struct Chunk {
    static constexpr size_t kFree = 1;
    static constexpr size_t kPreviousFree = 2;
    static constexpr size_t kOwnMapping = 4;

    static Chunk* Of(void* block) {
        return static_cast<Chunk*>(block)->Offset(-static_cast<ptrdiff_t>(kWord));
    }
    static size_t SizeFor(size_t request) {
        return std::max((request + 2 * kWord - 1) / kWord * kWord, kLeastChunk);
    }

    size_t Size() const { return head / kWord * kWord; }
    void* Block() { return &next; }
    Chunk* Following() { return Offset(static_cast<ptrdiff_t>(Size())); }
    Chunk* Preceding() { return Offset(-static_cast<ptrdiff_t>(WordBefore())); }
    size_t& WordBefore() { return reinterpret_cast<size_t*>(this)[-1]; }
    Chunk* Offset(ptrdiff_t bytes) { return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(this) + bytes); }

    size_t head;  ///< The size, with the flags in its low bits.
    Chunk* next;  ///< These two only while it is free.
    Chunk* previous;
};

/// Once an exit has killed the other threads, one that holds it is dead, and the lock is taken over.
class SpinLock {
public:
    void Enter() const {
        while (m_taken.exchange(true, std::memory_order_acquire) && !kiv::os::OtherThreadsAreGone()) {
            kiv::os::SleepMs(0);
        }
    }
    void Exit() const { m_taken.store(false, std::memory_order_release); }

private:
    mutable std::atomic<bool> m_taken{false};
};

/// The caller holds the lock.
class Arena : public SpinLock {
public:
    Chunk* Take(size_t size) {
        Chunk* chunk = FindFree(size);
        if (!chunk && AddSegment()) chunk = FindFree(size);
        if (!chunk) return nullptr;

        Unlist(chunk);
        const size_t spare = chunk->Size() - size;
        if (spare >= kLeastChunk) {
            chunk->head = size;
            List(chunk->Following(), spare);
        } else {
            chunk->head = chunk->Size();
            chunk->Following()->head &= ~Chunk::kPreviousFree;
        }
        return chunk;
    }

    void GiveBack(Chunk* chunk) {
        size_t size = chunk->Size();
        if (Chunk* following = chunk->Following(); following->head & Chunk::kFree) size += Unlist(following);
        if (chunk->head & Chunk::kPreviousFree) {
            chunk = chunk->Preceding();
            size += Unlist(chunk);
        }
        List(chunk, size);
    }

private:
    Chunk*& ListFor(size_t size) { return m_lists[static_cast<size_t>(std::bit_width(size))]; }

    /// Any chunk of a higher list fits, so only the first of the size's own list is tried.
    Chunk* FindFree(size_t size) {
        if (Chunk* first = ListFor(size); first && first->Size() >= size) return first;
        for (size_t larger = size * 2; larger <= kSegmentSize; larger *= 2) {
            if (ListFor(larger)) return ListFor(larger);
        }
        return nullptr;
    }

    /// A segment's last word stays zero: a chunk in use, with which nothing merges.
    bool AddSegment() {
        void* segment = kiv::os::CommitMemory(kSegmentSize, false);
        if (segment) List(static_cast<Chunk*>(segment), kSegmentSize - kWord);
        return segment != nullptr;
    }

    void List(Chunk* chunk, size_t size) {
        chunk->head = size | Chunk::kFree;
        chunk->Following()->head |= Chunk::kPreviousFree;
        chunk->Following()->WordBefore() = size;
        chunk->previous = nullptr;
        chunk->next = std::exchange(ListFor(size), chunk);
        if (chunk->next) chunk->next->previous = chunk;
    }

    /// Answers the chunk's size.
    size_t Unlist(Chunk* chunk) {
        (chunk->previous ? chunk->previous->next : ListFor(chunk->Size())) = chunk->next;
        if (chunk->next) chunk->next->previous = chunk->previous;
        return chunk->Size();
    }

    std::array<Chunk*, std::bit_width(kSegmentSize) + 1> m_lists{};
};

constinit Arena g_arena;

Chunk* MapChunk(size_t size) {
    auto* chunk = static_cast<Chunk*>(kiv::os::CommitMemory(size, true));
    if (chunk) chunk->head = size | Chunk::kOwnMapping;
    return chunk;
}

size_t UsableSize(void* block) {
    const kiv::LockGuard guard(g_arena);  // a neighbour's flag shares the word
    return Chunk::Of(block)->Size() - kWord;
}

}  // namespace

void* ArenaMalloc(size_t size) {
    if (size > kLargestRequest) return nullptr;
    const kiv::LockGuard guard(g_arena);
    Chunk* chunk =
        size >= kOwnMappingFrom ? MapChunk(Chunk::SizeFor(size)) : g_arena.Take(Chunk::SizeFor(size));
    return chunk ? chunk->Block() : nullptr;
}

void ArenaFree(void* block) {
    if (!block) return;
    const kiv::LockGuard guard(g_arena);
    Chunk* chunk = Chunk::Of(block);
    if (chunk->head & Chunk::kOwnMapping) {
        kiv::os::ReleaseAddressSpace(chunk, chunk->Size());
    } else {
        g_arena.GiveBack(chunk);
    }
}

void* ArenaRealloc(void* block, size_t size) {
    if (!block) return ArenaMalloc(size);
    const size_t usable = UsableSize(block);
    if (size <= usable && size >= usable / 2) return block;

    void* moved = ArenaMalloc(size);
    if (!moved) return size <= usable ? block : nullptr;
    std::memcpy(moved, block, std::min(size, usable));
    ArenaFree(block);
    return moved;
}
