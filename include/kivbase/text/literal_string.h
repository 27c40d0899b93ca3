/// @file
/// `KIVcustring` and `KIVcwstring`: strings that point at a literal and allocate nothing.
#pragma once

#include "kivbase/text/wstring.h"

namespace kiv {

/// A `String` over text that must outlive it and the literal strings copied from it. A plain string copied
/// from it takes a body of its own, and so does the literal string when it is written into or given a text.
template <class String>
class LiteralString : public String {
public:
    LiteralString(const typename String::Unit* literal) : m_literal(literal) { this->Adopt(&m_literal); }

    LiteralString(const LiteralString& other) : String(), m_literal(other.m_literal) { Follow(other); }

    /// The base must not be left pointing at a member that dies before it.
    ~LiteralString() { this->Adopt(nullptr); }

    using String::operator=;

    LiteralString& operator=(const LiteralString& other) {
        if (this == &other) return *this;
        m_literal = other.m_literal;
        Follow(other);
        this->EmptyStaleTwin();
        return *this;
    }

    /// These are larger than the elements of the pool of string objects.
    static void* operator new(size_t) = delete;
    static void* operator new(size_t, void* place) noexcept { return place; }

private:
    void Follow(const LiteralString& other) {
        if (other.Body() == &other.m_literal) {
            this->Adopt(&m_literal);
        } else {
            String::operator=(other);
        }
    }

    ConstStringGuts<typename String::Unit> m_literal;
};

}  // namespace kiv

class KIVcustring : public kiv::LiteralString<KIVustring> {
public:
    using LiteralString::LiteralString;
    using LiteralString::operator=;
};

class KIVcwstring : public kiv::LiteralString<KIVwstring> {
public:
    using LiteralString::LiteralString;
    using LiteralString::operator=;
};
