/// @file
/// Shared memory that behaves like a named Windows object: the first to open a name makes it, all others
/// join it, and it is gone once nobody has it open, even if they crashed.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

class NamedRegion {
public:
    /// Prepares a new region's zeroed bytes before anyone else can see them.
    using Initialiser = void (*)(void* data, const void* context);

    NamedRegion() = default;
    ~NamedRegion();
    NamedRegion(const NamedRegion&) = delete;
    NamedRegion& operator=(const NamedRegion&) = delete;

    /// Makes or joins the region; a joined one keeps the size it was made with. `kind` is a short word
    /// that keeps different sorts of object apart. Call once.
    bool Open(const char* kind, const KivWChar* name, size_t size, Initialiser initialise = nullptr,
              const void* context = nullptr);

    void* Data() const { return m_data; }
    size_t Size() const { return m_size; }

    /// For mapping further views.
    int Descriptor() const { return m_descriptor; }

private:
    enum class Role { Maker, Joiner, Failed };

    Role Claim();
    bool Lock(short type, bool wait) const;
    bool Map();

    char m_path[64] = {};
    int m_descriptor = -1;
    void* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace kiv::os
