/// @file
/// The one heap of the three libraries: a block taken in one may be freed in another, on any thread.
///
/// An allocation that fails goes to the out-of-memory handler, which logs to "MemCover.txt", sends
/// `EMsgOutOfMemory` so that listeners free their caches, and tries once more. If that fails too it tells the
/// user and ends the application; when the host shows that message itself, the call returns null while the
/// application quits. So every result must be checked. With `noHandler` a failure is just a null result.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "kivbase/core/types.h"

extern "C" {

/// A block of `size` bytes, or null. `description` captions the fatal message and may be null.
KIVBASE_API void* Mem_Malloc(uint32_t size, const char* description = nullptr, bool noHandler = false);

/// A zeroed block of `count` x `size` bytes. Null, without the handler, when that exceeds 32 bits.
KIVBASE_API void* Mem_Calloc(uint32_t count, uint32_t size, const char* description = nullptr,
                             bool noHandler = false);

/// Resizes or moves `block`; a null block is allocated. A size of 0 frees the block and answers null.
/// After any other null result the block is still valid and still the caller's.
KIVBASE_API void* Mem_Realloc(void* block, uint32_t size, const char* description = nullptr,
                              bool noHandler = false);

/// Frees a block; null is ignored.
KIVBASE_API void Mem_Free(void* block);

/// A heap copy of a terminated text; null for null.
KIVBASE_API char* Mem_StrDup(const char* text);
KIVBASE_API KivWChar* Mem_WStrDup(const KivWChar* text);
}

/// Base of every class whose objects live in the shared heap. `new` of a derived class never throws: when
/// there is no memory it skips the constructor and yields null.
class KivHeapObject {
public:
    static void* operator new(size_t size) noexcept { return Mem_Malloc(static_cast<uint32_t>(size)); }
    static void operator delete(void* block) noexcept { Mem_Free(block); }

    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}
};

namespace kiv {

/// A class that says itself where its objects live, as a `KivHeapObject` or a pooled class does.
template <class T>
concept SelfAllocating = requires {
    T::operator new(sizeof(T));
};

/// Makes one object of any type without throwing; null when there is no memory. Undo with `Delete`.
/// Plain types go to the shared heap. A host's polymorphic class that names no heap uses the host's own,
/// because that is where its virtual destructor will free it.
template <class T, class... Args>
[[nodiscard]] T* New(Args&&... args) {
    if constexpr (SelfAllocating<T>) {
        return new T(std::forward<Args>(args)...);
    } else if constexpr (std::has_virtual_destructor_v<T>) {
        return new (std::nothrow) T(std::forward<Args>(args)...);
    } else {
        void* storage = Mem_Malloc(sizeof(T));
        return storage ? ::new (storage) T(std::forward<Args>(args)...) : nullptr;
    }
}

/// Destroys and frees an object made by `New`; null is ignored.
template <class T>
void Delete(T* object) {
    if constexpr (SelfAllocating<T> || std::has_virtual_destructor_v<T>) {
        delete object;
    } else if (object) {
        object->~T();
        Mem_Free(const_cast<std::remove_const_t<T>*>(object));
    }
}

struct ObjectDeleter {
    template <class T>
    void operator()(T* object) const {
        Delete(object);
    }
};

struct BlockDeleter {
    void operator()(void* block) const { Mem_Free(block); }
};

/// Sole owner of an object made by `New`.
template <class T>
using Owned = std::unique_ptr<T, ObjectDeleter>;

/// Sole owner of an array of plain elements in the shared heap.
template <class T>
using HeapArray = std::unique_ptr<T[], BlockDeleter>;

/// `count` uninitialised plain elements. Null when there is no memory or the size exceeds 32 bits.
template <class T>
[[nodiscard]] HeapArray<T> AllocateArray(uint64_t count, bool noHandler = false) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (count > UINT32_MAX / sizeof(T)) return nullptr;
    const auto size = static_cast<uint32_t>(count * sizeof(T));
    return HeapArray<T>(static_cast<T*>(Mem_Malloc(size, nullptr, noHandler)));
}

}  // namespace kiv
