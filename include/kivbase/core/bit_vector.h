/// @file
/// A set of bits in 32-bit words.
#pragma once

#include "kivbase/core/vector.h"

/// Bit i is bit i % 32 of word i / 32. The size is kept in whole words, so the spare bits of the last one
/// exist like any other. Bits beyond the words are never written, and read as clear.
class KIVBASE_API CBitVector : public TVector<KivULong> {
public:
    CBitVector() = default;
    CBitVector(uint32_t bits, bool value);

    /// Reads binary digits, the last of which is bit 0. White space is skipped; anything else but '1' is 0.
    explicit CBitVector(const char* text);

    /// Makes room for `bits` and gives every bit, old or new, that value. Nothing changes when the storage
    /// cannot hold them.
    void SetSize(uint32_t bits, bool value);

    /// All bits, one bit, or a run.
    void Set() { Fill(kAllSet); }
    void Set(uint32_t bit) { Set(bit, 1); }
    void Set(uint32_t first, uint32_t count);
    void Clear() { Fill(0); }
    void Clear(uint32_t bit) { Clear(bit, 1); }
    void Clear(uint32_t first, uint32_t count);

    bool operator[](uint32_t bit) const { return Or(bit, 1); }

    /// Whether any bit, or every bit, of a run is set. Both are false for an empty run.
    bool Or(uint32_t first, uint32_t count) const;
    bool And(uint32_t first, uint32_t count) const;

private:
    static constexpr uint32_t kAllSet = 0xFFFFFFFF;
};
