#include "compress/xml/scanner.h"

#include <algorithm>

#include "compress/xml/characters.h"
#include "compress/xml/names.h"

namespace kiv::xml {
namespace {

bool IsSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

}  // namespace

bool Scanner::Take(std::string_view literal) {
    if (!Sees(literal)) return false;
    m_next += literal.size();
    return true;
}

void Scanner::SkipSpace() {
    m_next = std::find_if_not(m_next, m_end, IsSpace);
}

void Scanner::SkipSpaceBetweenTags() {
    char* after = std::find_if_not(m_next, m_end, IsSpace);
    if (after == m_end || *after == '<') m_next = after;
}

Scanner::Piece Scanner::ReadUpTo(std::string_view closer) {
    const std::string_view rest = Rest();
    const size_t length = rest.find(closer);
    if (length == std::string_view::npos) return std::nullopt;
    m_next += length + closer.size();
    return rest.substr(0, length);
}

bool Scanner::SkipProlog() {
    SkipSpace();
    if (Take("<?xml ") && !ReadUpTo("?>")) return false;
    for (bool sound = true; sound;) {
        SkipSpace();
        if (Take("<!--")) {
            sound = SkipPrologComment();
        } else if (Sees("<?")) {
            sound = SkipInstruction();
        } else if (Take("<!DOCTYPE")) {
            sound = SkipDocumentType();
        } else {
            return true;
        }
    }
    return false;
}

bool Scanner::SkipPrologComment() {
    const Piece comment = ReadComment();
    return comment && comment->back() != '-';
}

bool Scanner::SkipDocumentType() {
    for (size_t depth = 1; depth > 0;) {
        if (AtEnd()) return false;
        const char byte = *m_next++;
        if (byte == '<') ++depth;
        if (byte == '>') --depth;
        if (byte == '"' && !ReadUpTo("\"")) return false;
    }
    return true;
}

bool Scanner::SkipInstruction() {
    if (StartsWithAnyCase(Rest(), "<?xml ") || StartsWithAnyCase(Rest(), "<?xml?")) return false;
    return Take("<?") && ReadUpTo("?>");
}

Scanner::Piece Scanner::ReadName() {
    char* const start = m_next;
    char* out = start;
    while (const std::optional<Character> next = ReadCharacter(Rest(), m_relax)) {
        if (!(out == start ? IsNameStart(next->code) : IsNameCharacter(next->code))) break;
        out = StoreCharacter(next->code, out);
        m_next += next->sourceBytes;
    }
    if (out == start) return std::nullopt;
    return std::string_view(start, out);
}

template <class Predicate>
Scanner::Piece Scanner::DecodeUntil(Predicate stops) {
    char* const start = m_next;
    char* out = start;
    while (!AtEnd() && !stops()) {
        const std::optional<Character> next = ReadCharacter(Rest(), m_relax);
        if (!next) return std::nullopt;
        out = StoreCharacter(next->code, out);
        m_next += next->sourceBytes;
    }
    return std::string_view(start, out);
}

Scanner::Piece Scanner::ReadQuotedValue() {
    const std::string_view quote = Sees("'") ? "'" : "\"";
    if (!Take(quote)) return std::nullopt;
    const Piece value = DecodeUntil([&] { return *m_next == quote.front() || *m_next == '<'; });
    return Take(quote) ? value : std::nullopt;
}

Scanner::Piece Scanner::ReadText() {
    const Piece text = DecodeUntil([&] { return Sees("<") || Sees("]]>"); });
    return Sees("]]>") ? std::nullopt : text;
}

Scanner::Piece Scanner::ReadCDATASection() {
    const auto isControl = [](unsigned char byte) { return !IsXmlCharacter(byte); };
    const Piece data = ReadUpTo("]]>");
    if (!data || data->empty() || std::any_of(data->begin(), data->end(), isControl)) return std::nullopt;
    return data;
}

Scanner::Piece Scanner::ReadComment() {
    const Piece comment = ReadUpTo("-->");
    return comment && !comment->empty() ? comment : std::nullopt;
}

}  // namespace kiv::xml
