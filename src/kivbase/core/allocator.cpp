#include "kivbase/core/allocator.h"

#include <bit>
#include <functional>

#include "kivbase/core/little_endian.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"

struct HeapBlock {
    static constexpr uint32_t kHeaderSize = 18;

    unsigned char* Bitmap() { return reinterpret_cast<unsigned char*>(this) + kHeaderSize; }

    HeapBlock* next;
    HeapBlock* previous;
    uint16_t used;
};

namespace {

constexpr uint32_t kLargeBlockSize = 0x200000;
constexpr uint32_t kBlockListChunk = 6;
constexpr uint32_t kSizeStep = 4;
constexpr uint32_t kWideAlignment = 8;

constexpr uint64_t RoundUp(uint64_t value, uint32_t step) {
    return (value + step - 1) / step * step;
}

/// Whole bytes, padded so that the bitmap ends on a multiple of 4 from the block's start.
uint32_t BitmapBytes(uint32_t slots) {
    return static_cast<uint32_t>(RoundUp(HeapBlock::kHeaderSize + (slots + 7) / 8, kSizeStep)) -
           HeapBlock::kHeaderSize;
}

uint32_t FirstSlotOffset(uint32_t slots, uint32_t elementSize) {
    const uint32_t alignment = elementSize % kWideAlignment == 0 ? kWideAlignment : kSizeStep;
    return static_cast<uint32_t>(RoundUp(HeapBlock::kHeaderSize + BitmapBytes(slots), alignment));
}

/// The bitmap must have a clear bit within `size` bytes.
uint32_t FirstClearBit(const unsigned char* bitmap, uint32_t size) {
    uint32_t byte = 0;
    for (; byte + sizeof(uint64_t) <= size; byte += sizeof(uint64_t)) {
        const auto word = kiv::LoadLittle<uint64_t>(bitmap + byte);
        if (word != UINT64_MAX) return byte * 8 + static_cast<uint32_t>(std::countr_one(word));
    }
    while (bitmap[byte] == UINT8_MAX) ++byte;
    return byte * 8 + static_cast<uint32_t>(std::countr_one(bitmap[byte]));
}

/// Whether the pool takes its own lock: for every kind but none and a mutex, as `CCustomSync` would.
bool HasOwnLock(tstype kind) {
    return kind != kSyncNone && kind != kSyncMutex;
}

// A waiter of a pool's lock first looks again while the holder is likely still running, then gives up the
// processor, then naps. A pool holds its lock for a few steps, so the naps are for a host that holds it long.
constexpr uint32_t kSpins = 128;
constexpr uint32_t kYields = 64;
constexpr uint32_t kNapMs = 1;

}  // namespace

namespace kiv {

inline bool PoolLock::TryTake(uint32_t thread) {
    uint32_t free = 0;
    if (!m_taken.compare_exchange_strong(free, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return false;
    m_holder.store(thread, std::memory_order_relaxed);
    m_depth = 1;
    return true;
}

inline void PoolLock::Enter() {
    const uint32_t thread = os::CurrentThreadId();
    // Only this thread ever stores its own id, so reading it here means that this thread holds the lock.
    if (m_holder.load(std::memory_order_relaxed) == thread) {
        ++m_depth;
    } else if (!TryTake(thread)) {
        WaitToTake(thread);
    }
}

// Once an exit has killed the other threads, a holder that is still marked is dead, and its lock is taken
// over, as the system's own critical sections are then.
void PoolLock::WaitToTake(uint32_t thread) {
    for (uint32_t looks = 0; !TryTake(thread);) {
        while (m_taken.load(std::memory_order_relaxed) != 0) {
            if (++looks > kSpins + kYields) {
                if (os::OtherThreadsAreGone()) return TakeOver(thread);
                os::SleepMs(kNapMs);
            } else if (looks > kSpins) {
                os::SleepMs(0);
            }
        }
    }
}

void PoolLock::TakeOver(uint32_t thread) {
    m_taken.store(1, std::memory_order_relaxed);
    m_holder.store(thread, std::memory_order_relaxed);
    m_depth = 1;
}

bool PoolLock::TryLock() {
    const uint32_t thread = os::CurrentThreadId();
    if (m_holder.load(std::memory_order_relaxed) != thread) return TryTake(thread);
    ++m_depth;
    return true;
}

void PoolLock::Exit() {
    if (m_holder.load(std::memory_order_relaxed) == os::CurrentThreadId()) Leave();
}

inline void PoolLock::Leave() {
    if (--m_depth > 0) return;
    m_holder.store(kKivNoThread, std::memory_order_relaxed);
    m_taken.store(0, std::memory_order_release);
}

}  // namespace kiv

/// Holds the pool's lock for a scope, without a virtual call. It repeats `Enter` rather than calling it,
/// since an exported function may be replaced at load time, and so is never inlined into the pool's own
/// paths.
class Allocator::Guard {
public:
    explicit Guard(const Allocator& pool) : m_pool(pool) {
        if (m_pool.m_ownLock) {
            m_pool.m_lock.Enter();
        } else {
            m_pool.CCustomSync::Enter();
        }
    }
    ~Guard() {
        if (m_pool.m_ownLock) {
            m_pool.m_lock.Leave();
        } else {
            m_pool.CCustomSync::Exit();
        }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    const Allocator& m_pool;
};

BlockStruct::BlockStruct(uint32_t elemSize, uint32_t bytesPerBlock)
    : elementSize(static_cast<uint32_t>(
          std::clamp<uint64_t>(RoundUp(elemSize, kSizeStep), kSizeStep, UINT32_MAX / kSizeStep * kSizeStep))),
      blockSize(bytesPerBlock),
      large(bytesPerBlock >= kLargeBlockSize) {
    const uint32_t most = std::min<uint32_t>(blockSize / elementSize, UINT16_MAX);
    const uint32_t room = blockSize - std::min(blockSize, FirstSlotOffset(most, elementSize));
    slotsPerBlock = static_cast<uint16_t>(std::min(most, room / elementSize));
    bitmapBytes = static_cast<uint16_t>(BitmapBytes(slotsPerBlock));
    dataOffset = static_cast<uint16_t>(FirstSlotOffset(slotsPerBlock, elementSize) - HeapBlock::kHeaderSize);
}

Allocator::Allocator(uint32_t elemSize, tstype lockKind, uint32_t blockSize, Allocator* pageSource,
                     bool dedicate, bool privateVector)
    : CCustomSync(HasOwnLock(lockKind) ? kSyncNone : lockKind),
      m_layout(elemSize, blockSize),
      m_ownLock(HasOwnLock(lockKind)) {
    m_blocks.SetChunkSize(kBlockListChunk);
    m_blocks.SetPrivate(privateVector);
    if (pageSource && dedicate && !m_layout.large) pageSource->Dedicate();
}

Allocator::~Allocator() {
    for (HeapBlock* block : m_blocks) Mem_Free(block);
}

void Allocator::Enter() const {
    if (m_ownLock) {
        m_lock.Enter();
    } else {
        CCustomSync::Enter();
    }
}

bool Allocator::TryLock() const {
    return m_ownLock ? m_lock.TryLock() : CCustomSync::TryLock();
}

void Allocator::Exit() const {
    if (m_ownLock) {
        m_lock.Exit();
    } else {
        CCustomSync::Exit();
    }
}

void* Allocator::Alloc(bool noHandler) {
    do {
        if (void* element = TakeSlot()) return element;
    } while (MakeRoom(noHandler));
    return TakeSlot();  // the handler's listeners may have given an element back
}

inline void* Allocator::TakeSlot() {
    const Guard guard(*this);
    HeapBlock* block = m_layout.chainHead;
    if (!block) return nullptr;

    const uint32_t slot = FirstClearBit(block->Bitmap(), m_layout.bitmapBytes);
    block->Bitmap()[slot / 8] |= static_cast<unsigned char>(1u << slot % 8);
    NoteSlotTaken(block);
    return Slots(block) + size_t{slot} * m_layout.elementSize;
}

void Allocator::Free(void* element) {
    const Guard guard(*this);
    HeapBlock* block = IsInside(m_lastFreedInto, element) ? m_lastFreedInto : FindBlock(element);
    if (!block || element < Slots(block)) return;
    m_lastFreedInto = block;

    const auto offset = static_cast<uint32_t>(static_cast<unsigned char*>(element) - Slots(block));
    const uint32_t slot = offset / m_layout.elementSize;
    if (offset % m_layout.elementSize != 0 || slot >= m_layout.slotsPerBlock) return;

    unsigned char& bits = block->Bitmap()[slot / 8];
    const auto bit = static_cast<unsigned char>(1u << slot % 8);
    if (!(bits & bit)) return;
    bits ^= bit;
    NoteSlotFreed(block);
}

bool Allocator::Contains(const void* address) const {
    const Guard guard(*this);
    return FindBlock(address) != nullptr;
}

bool Allocator::Dedicate() {
    const Guard guard(*this);
    return !std::exchange(m_dedicated, true);
}

void Allocator::Trim() {
    const Guard guard(*this);
    if (m_lastOfRun && m_lastOfRun[0]) ReleaseBlock(std::exchange(m_lastOfRun[0], nullptr));
    m_lastFreedInto = nullptr;
    if (m_blocks.Count() > 0 || m_layout.chainHead) return;
    m_blocks.Empty();
    m_lastOfRun.reset();
}

void Allocator::Cleanup() {
    const Guard guard(*this);
    m_blocks.Empty();
    m_lastFreedInto = nullptr;
}

// Blocks. Each allocation here may run the out-of-memory handler, which uses pools and may wait for threads
// that do. So none is made under the lock, and the pool is looked at afresh after each.

/// False when there is no memory. After true, another thread may still take the room first.
bool Allocator::MakeRoom(bool noHandler) {
    const bool quietBookkeeping = noHandler || m_blocks.Private();
    if (m_layout.slotsPerBlock == 0 || !PrepareChainIndex(quietBookkeeping)) return false;
    auto memory = kiv::AllocateArray<unsigned char>(m_layout.blockSize, noHandler);
    if (!memory || !ReserveListEntry(quietBookkeeping)) return false;
    AddBlock(std::move(memory));
    return true;
}

bool Allocator::PrepareChainIndex(bool noHandler) {
    if (const Guard guard(*this); m_lastOfRun) return true;
    kiv::HeapArray<HeapBlock*> index(
        static_cast<HeapBlock**>(Mem_Calloc(m_layout.slotsPerBlock, sizeof(HeapBlock*), nullptr, noHandler)));

    const Guard guard(*this);
    if (!m_lastOfRun) m_lastOfRun = std::move(index);
    return m_lastOfRun != nullptr;
}

bool Allocator::ReserveListEntry(bool noHandler) {
    TVector<HeapBlock*> larger;
    larger.SetChunkSize(kBlockListChunk);
    larger.SetPrivate(noHandler);
    uint32_t listed = 0;
    do {
        const Guard guard(*this);
        listed = m_blocks.Count();
        if (listed < m_blocks.Capacity()) return true;
        if (listed < larger.Capacity()) {
            larger.Add(m_blocks);
            m_blocks.Transfer(larger);
            return true;
        }
    } while (larger.Grow(listed + 1));
    return false;
}

/// Drops the memory when the pool has found room meanwhile, or has lost its bookkeeping for the block.
void Allocator::AddBlock(kiv::HeapArray<unsigned char> memory) {
    const Guard guard(*this);
    if (m_layout.chainHead || !m_lastOfRun || m_blocks.Count() == m_blocks.Capacity()) return;

    std::memset(memory.get(), 0, HeapBlock::kHeaderSize + m_layout.bitmapBytes);
    auto* block = reinterpret_cast<HeapBlock*>(memory.release());
    m_blocks.InsertAt(CountBlocksUpTo(block), block);
    m_layout.chainHead = m_lastOfRun[0] = block;
}

void Allocator::ReleaseBlock(HeapBlock* block) {
    Unlink(block);
    if (FindBlock(block) == block) m_blocks.DeleteAt(CountBlocksUpTo(block) - 1);
    Mem_Free(block);
}

inline uint32_t Allocator::CountBlocksUpTo(const void* address) const {
    const auto* above = std::upper_bound(m_blocks.begin(), m_blocks.end(), address, std::less<const void*>());
    return static_cast<uint32_t>(above - m_blocks.begin());
}

inline HeapBlock* Allocator::FindBlock(const void* address) const {
    HeapBlock* block = m_blocks[CountBlocksUpTo(address) - 1];  // null when there is none below
    return IsInside(block, address) ? block : nullptr;
}

inline bool Allocator::IsInside(const HeapBlock* block, const void* address) const {
    return block &&
           reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(block) < m_layout.blockSize;
}

inline unsigned char* Allocator::Slots(HeapBlock* block) const {
    return block->Bitmap() + m_layout.dataOffset;
}

// The chain. A run is a stretch of it whose blocks have the same number of used slots.

inline void Allocator::LinkAfter(HeapBlock* previous, HeapBlock* block) {
    HeapBlock*& link = previous ? previous->next : m_layout.chainHead;
    block->previous = previous;
    block->next = std::exchange(link, block);
    if (block->next) block->next->previous = block;
}

inline void Allocator::Unlink(HeapBlock* block) {
    (block->previous ? block->previous->next : m_layout.chainHead) = block->next;
    if (block->next) block->next->previous = block->previous;
}

/// Puts the block just behind its run, which is the front of the next emptier one.
inline void Allocator::LeaveRun(HeapBlock* block) {
    HeapBlock*& last = m_lastOfRun[block->used];
    if (last == block) {
        last = block->previous && block->previous->used == block->used ? block->previous : nullptr;
    } else {
        Unlink(block);
        LinkAfter(last, block);
    }
}

inline void Allocator::NoteSlotTaken(HeapBlock* head) {
    if (m_lastOfRun[head->used] == head) m_lastOfRun[head->used] = nullptr;
    if (++head->used == m_layout.slotsPerBlock) {
        Unlink(head);
    } else {
        m_lastOfRun[head->used] = head;
    }
}

inline void Allocator::NoteSlotFreed(HeapBlock* block) {
    if (block->used == m_layout.slotsPerBlock) {
        LinkAfter(nullptr, block);
    } else {
        LeaveRun(block);
    }
    HeapBlock*& last = m_lastOfRun[--block->used];
    if (last && block->used == 0) ReleaseBlock(std::exchange(last, nullptr));
    if (!last) last = block;
}
