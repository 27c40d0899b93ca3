/// @file
/// Reads the pieces of XML text: names, values, sections and what is skipped.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kiv::xml {

/// Decodes each piece in place, so the views that it answers last as long as the text. A malformed piece
/// gives none, or false, and the scanner is of no use afterwards.
class Scanner {
public:
    using Piece = std::optional<std::string_view>;

    /// `relax` is as for `ReadCharacter`.
    Scanner(std::span<char> text, char relax)
        : m_next(text.data()), m_end(text.data() + text.size()), m_relax(relax) {}

    bool AtEnd() const { return m_next == m_end; }
    bool Sees(std::string_view literal) const { return Rest().starts_with(literal); }

    /// Steps over `literal` if it comes next.
    bool Take(std::string_view literal);

    void SkipSpace();

    /// Skips white space only if a tag or the end follows it.
    void SkipSpaceBetweenTags();

    /// Skips the XML declaration, the document type, and the comments and instructions around them.
    bool SkipProlog();

    /// From "<?" to after "?>". An XML declaration is malformed here.
    bool SkipInstruction();

    Piece ReadName();
    Piece ReadQuotedValue();

    /// Up to the next tag or the end.
    Piece ReadText();

    /// These begin after the opening mark, and give the bytes as they stand. Neither may be empty.
    Piece ReadCDATASection();
    Piece ReadComment();

private:
    std::string_view Rest() const { return {m_next, m_end}; }

    /// The bytes before the next `closer`, which is stepped over.
    Piece ReadUpTo(std::string_view closer);

    /// Decodes characters until the end or until `stops` holds.
    template <class Predicate>
    Piece DecodeUntil(Predicate stops);

    bool SkipPrologComment();
    bool SkipDocumentType();

    char* m_next;
    char* m_end;
    char m_relax;
};

}  // namespace kiv::xml
