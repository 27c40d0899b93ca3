/// @file
/// Storage for a static object that is never destroyed, and so outlasts every exit handler.
#pragma once

#include <new>

namespace kiv {

/// Use as a function's static: `static Immortal<critSec> lock;`.
template <class T>
class Immortal {
public:
    Immortal() { ::new (m_storage) T; }

    T& operator*() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

}  // namespace kiv
