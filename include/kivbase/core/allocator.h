/// @file
/// A pool of elements of one size, carved from blocks of the shared heap.
#pragma once

#include <atomic>

#include "kivbase/core/locks.h"
#include "kivbase/core/vector.h"

/// One block of a pool: an 18-byte header, a bitmap of the slots in use, then the slots.
struct HeapBlock;

/// How a pool divides its blocks.
struct KIVBASE_API BlockStruct {
    BlockStruct(uint32_t elemSize, uint32_t bytesPerBlock);

    uint32_t elementSize;  ///< Rounded up to a multiple of 4.
    uint32_t blockSize;
    uint16_t slotsPerBlock;  ///< Zero when not even one element fits.
    uint16_t bitmapBytes;
    uint16_t dataOffset;  ///< From the header's end to slot 0, which is 8-aligned if the element size is.
    bool large;           ///< Blocks of 2 MB or more.
    HeapBlock* chainHead = nullptr;  ///< The blocks that have room, fullest first.
};

namespace kiv {

/// The lock of a pool that asked for a critical section. Re-entrant like one, it takes one atomic step to
/// enter and none to leave, because a waiter looks again instead of being woken. A thread that ends while
/// holding it leaves it held. Only the pool uses it, through its `Enter`, `TryLock` and `Exit`.
class PoolLock {
public:
    void Enter();
    bool TryLock();

    /// Ignored from a thread that does not hold the lock.
    void Exit();

    /// For the pool's own scopes, which are always the holder's.
    void Leave();

private:
    bool TryTake(uint32_t thread);
    void WaitToTake(uint32_t thread);
    void TakeOver(uint32_t thread);

    std::atomic<uint32_t> m_taken{0};
    std::atomic<uint32_t> m_holder{kKivNoThread};
    uint32_t m_depth = 0;  ///< Only the holder reads or writes it.
};

}  // namespace kiv

/// Allocates from the fullest block that has room, and keeps at most one empty block in reserve.
/// Every operation takes the pool's own lock, but never holds it while it asks the heap for memory.
class KIVBASE_API Allocator : public CCustomSync {
public:
    /// Takes no memory yet. Blocks always come from the heap; `pageSource` is only marked dedicated, if
    /// `dedicate` asks for that and the blocks are not large. With `privateVector` the pool's
    /// bookkeeping grows without the out-of-memory handler.
    Allocator(uint32_t elemSize, tstype lockKind, uint32_t blockSize, Allocator* pageSource = nullptr,
              bool dedicate = false, bool privateVector = false);

    /// Frees every block, and with them any elements still out.
    ~Allocator() override;

    void Enter() const override;
    bool TryLock() const override;
    void Exit() const override;

    /// One element, or null. `noHandler` is that of `Mem_Malloc`.
    void* Alloc(bool noHandler = false);

    /// Ignores anything that is not an element now out of this pool.
    void Free(void* element);

    /// Whether the address lies in one of the pool's blocks.
    bool Contains(const void* address) const;

    /// Marks the pool dedicated; true when it was not before.
    bool Dedicate();

    /// Frees the empty block in reserve and, when no element is out, the bookkeeping too.
    void Trim();

    /// Forgets the blocks without freeing them: their elements stay valid for good.
    void Cleanup();

    uint32_t ElemSize() const { return m_layout.elementSize; }
    uint32_t BlockSize() const { return m_layout.blockSize; }

private:
    class Guard;

    void* TakeSlot();
    bool MakeRoom(bool noHandler);
    bool PrepareChainIndex(bool noHandler);
    bool ReserveListEntry(bool noHandler);
    void AddBlock(kiv::HeapArray<unsigned char> memory);
    void ReleaseBlock(HeapBlock* block);
    uint32_t CountBlocksUpTo(const void* address) const;
    HeapBlock* FindBlock(const void* address) const;
    bool IsInside(const HeapBlock* block, const void* address) const;
    unsigned char* Slots(HeapBlock* block) const;

    void LinkAfter(HeapBlock* previous, HeapBlock* block);
    void Unlink(HeapBlock* block);
    void LeaveRun(HeapBlock* block);
    void NoteSlotTaken(HeapBlock* head);
    void NoteSlotFreed(HeapBlock* block);

    BlockStruct m_layout;
    TVector<HeapBlock*> m_blocks;  ///< Sorted by address.

    /// For each number of used slots, the last block of the chain that has it. A block that loses an
    /// element moves there in one step, however many blocks there are.
    kiv::HeapArray<HeapBlock*> m_lastOfRun;

    HeapBlock* m_lastFreedInto = nullptr;
    bool m_dedicated = false;
    const bool m_ownLock;  ///< The pool locks with `m_lock` rather than through its base.
    mutable kiv::PoolLock m_lock;
};
