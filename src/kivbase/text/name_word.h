/// @file
/// One word of a name, and the rules by which it is recased.
#pragma once

#include <array>
#include <string_view>

namespace kiv {

class NameWord {
public:
    /// Keeps the first `kMaxBytes` of `text`.
    explicit NameWord(std::string_view text);

    /// Applies the first rule that fits the word.
    void Recase();

    std::string_view Text() const { return {m_bytes.data(), m_length}; }

private:
    static constexpr size_t kMaxBytes = 127;

    bool IsAbbreviation() const;
    void Raise();
    void LowerFrom(size_t start);
    void CapitalizeAt(size_t index);
    void RecaseAfterSymbol();
    void RecasePlain();

    std::array<char, kMaxBytes> m_bytes{};  // zeros follow the word
    size_t m_length;
};

}  // namespace kiv
