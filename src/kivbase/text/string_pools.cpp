/*
 * Hands out storage for string bodies and string objects from fixed-size pools, and from the heap
 * for larger requests. The capacity or size alone decides where a request goes, so freeing must
 * name the same value as allocating. The pools sit in one shared structure that outlives the
 * allocator object below.
 */
#include "kivbase/text/string_pools.h"

#include <array>

#include "kivbase/core/allocator.h"
#include "kivbase/core/immortal.h"
#include "kivbase/core/pool_seam.h"
#include "kivbase/text/string_allocator.h"
#include "kivbase/text/wstring.h"

namespace kiv {
namespace {

constexpr uint32_t kBlockSize = 4096;
constexpr uint32_t kLargestPooledCapacity = 6 * kKivStringCapacityStep;
constexpr uint32_t kObjectSize = sizeof(KIVustring);
// Both kinds of string object share one pool.
static_assert(sizeof(KIVwstring) == kObjectSize);

/// Making one needs no memory: the first string may well be the out-of-memory handler's.
struct Pool : Allocator {
    // Not `explicit`, so that the list of sizes in `BodyPools` can initialise its elements
    // directly.
    Pool(uint32_t elementSize) : Allocator(elementSize, kSyncCritSec, kBlockSize) {}

    void* Take() { return SeamFailsPooled() ? nullptr : Alloc(); }
};

/// Rounded up, so that every element of a pool is aligned for the header.
template <class T>
constexpr uint32_t BodySize(uint32_t capacity) {
    constexpr size_t kAlignment = alignof(StringGuts<T>);
    // The extra unit is the terminator. With an alignment of 8, 25 bytes become 32.
    const size_t bytes = sizeof(StringGuts<T>) + (capacity + 1) * sizeof(T);
    return static_cast<uint32_t>((bytes + kAlignment - 1) / kAlignment * kAlignment);
}

/// One pool for each capacity up to the largest.
template <class T>
struct BodyPools {
    static constexpr uint32_t Size(uint32_t steps) { return BodySize<T>(steps * kKivStringCapacityStep); }

    // One step gives index 0, six steps give 5. A capacity of 0 would wrap around;
    // `StringGuts::Create` answers that case without coming here.
    Pool& For(uint32_t capacity) { return pools[capacity / kKivStringCapacityStep - 1]; }

    // `Pool` has no default constructor, so a size missing from the list does not compile.
    std::array<Pool, kLargestPooledCapacity / kKivStringCapacityStep> pools{Size(1), Size(2), Size(3),
                                                                            Size(4), Size(5), Size(6)};
};

struct StringPools {
    template <class T>
    Pool& ForBody(uint32_t capacity) {
        return sizeof(T) == sizeof(char) ? narrow.For(capacity) : wide.For(capacity);
    }

    void Trim() {
        for (Pool& pool : narrow.pools) pool.Trim();
        for (Pool& pool : wide.pools) pool.Trim();
        objects.Trim();
    }

    BodyPools<char> narrow;
    BodyPools<KivWChar> wide;
    Pool objects{kObjectSize};
};

// The language makes the first call initialise the static once, even when several threads arrive
// together.
StringPools& Pools() {
    static Immortal<StringPools> pools;
    return *pools;
}

}  // namespace

template <class T>
void* AllocateStringBody(uint32_t capacity) {
    if (capacity > kLargestPooledCapacity) return Mem_Malloc(BodySize<T>(capacity));
    return Pools().ForBody<T>(capacity).Take();
}

template <class T>
void FreeStringBody(void* body, uint32_t capacity) {
    // Must test the same limit as `AllocateStringBody`, or a body would go back to the wrong
    // place.
    if (capacity > kLargestPooledCapacity) return Mem_Free(body);
    Pools().ForBody<T>(capacity).Free(body);
}

template void* AllocateStringBody<char>(uint32_t);
template void* AllocateStringBody<KivWChar>(uint32_t);
template void FreeStringBody<char>(void*, uint32_t);
template void FreeStringBody<KivWChar>(void*, uint32_t);

// A smaller object still takes a whole pool element.
void* AllocateStringObject(size_t size) {
    return size > kObjectSize ? KivHeapObject::operator new(size) : Pools().objects.Take();
}

void FreeStringObject(void* object, size_t size) {
    if (size > kObjectSize) return KivHeapObject::operator delete(object);
    Pools().objects.Free(object);
}

}  // namespace kiv

// Makes the pools now instead of at the first string.
CKIVStringAllocator::CKIVStringAllocator() {
    kiv::Pools();
}

CKIVStringAllocator::~CKIVStringAllocator() {
    // Only trims: the pools remain usable for strings that outlive this object.
    kiv::Pools().Trim();
}
