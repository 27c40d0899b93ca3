/// @file
/// The reference-counted bodies behind the strings: a small header with the text right behind it.
#pragma once

#include <string_view>

#include "kivbase/core/types.h"

/// The most code units that a string can hold.
inline constexpr uint32_t kKivMaxStringLength = 65528;

/// The capacity of a body is a multiple of this.
inline constexpr uint32_t kKivStringCapacityStep = 8;

template <class T>
class TKivString;

/// A text shared by up to 255 holders and copied when one of them wants to write. Every unit from the length
/// to the capacity is zero, so the text is always terminated.
///
/// The count is not locked: a body and all its holders belong to one thread at a time.
template <class T>
class StringGuts {
public:
    /// Gives the body to one more holder, who is to use the result: this body, or a private copy once the
    /// count is full. Null when that copy cannot be made.
    virtual StringGuts* share() const;

    /// The holder gives the body up; the last one frees it.
    virtual void release();

    /// Trades the caller's reference for a body that it holds alone. Null, with the reference kept, when
    /// there is no memory.
    virtual StringGuts* takeback();

    /// Trades the reference to `body`, which may be null, for a body held alone with room for `units`. A
    /// copy keeps as much of the text as its capacity allows; capacity 0 is the shared, constant empty body.
    /// Null, with the reference kept, when there is no memory or `units` passes the limit.
    static StringGuts* re_alloc(StringGuts* body, uint32_t units);

    const T* Text() const { return m_data; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    uint32_t Holders() const { return m_holders; }
    bool IsConstant() const { return (m_flags & kConstant) != 0; }
    bool IsWritable() const { return m_holders == 1 && !IsConstant(); }

protected:
    /// Describes a constant body over `literal`, which is terminated and within the limit.
    constexpr explicit StringGuts(std::basic_string_view<T> literal)
        : m_data(literal.data()),
          m_length(static_cast<uint16_t>(literal.size())),
          m_capacity(CapacityFor(m_length)),
          m_flags(kConstant) {}

    /// Only the description of a constant body is ever copied this way.
    StringGuts(const StringGuts&) = default;
    StringGuts& operator=(const StringGuts&) = default;
    ~StringGuts() = default;

    /// A new body with one holder and as much of `text` as fits; the shared empty body for capacity 0.
    static StringGuts* Create(std::basic_string_view<T> text, uint16_t capacity);

private:
    friend class TKivString<T>;

    enum Flag : uint8_t { kAllLower = 2, kAllUpper = 4, kConstant = 8 };

    static constexpr uint16_t CapacityFor(uint32_t units) {
        const uint32_t steps = (units + kKivStringCapacityStep - 1) / kKivStringCapacityStep;
        return static_cast<uint16_t>(steps * kKivStringCapacityStep);
    }

    StringGuts(std::basic_string_view<T> text, uint16_t capacity);

    static void* operator new(size_t headerSize, int capacity) noexcept;
    static void operator delete(void* body, int capacity) noexcept;

    T* Buffer() { return reinterpret_cast<T*>(this + 1); }

    /// Clears the units from the length to the capacity.
    void zerofill();

    /// Ends a write: clears what a shorter text leaves behind, and forgets the text's letter case.
    void SetLength(uint32_t length);

    const T* m_data;
    uint16_t m_length;
    uint16_t m_capacity;
    uint8_t m_flags = 0;
    mutable uint8_t m_holders = 1;
};

KIVBASE_INSTANCE(StringGuts<char>);
KIVBASE_INSTANCE(StringGuts<KivWChar>);

/// A body over text that the caller keeps alive. It is never counted, written or freed, so any thread may
/// hold it.
template <class T>
class ConstStringGuts final : public StringGuts<T> {
public:
    /// A null literal, or one beyond the length limit, gives the empty text.
    constexpr explicit ConstStringGuts(const T* literal) : StringGuts<T>(Measure(literal)) {}

    StringGuts<T>* share() const override;
    void release() override;

    /// Always an ordinary copy, except that the empty text gives the shared empty body.
    StringGuts<T>* takeback() override;

private:
    static constexpr T kEmpty = 0;

    static constexpr std::basic_string_view<T> Measure(const T* literal) {
        const std::basic_string_view<T> empty(&kEmpty);
        const std::basic_string_view<T> text = literal ? literal : empty;
        return text.size() <= kKivMaxStringLength ? text : empty;
    }
};

KIVBASE_INSTANCE(ConstStringGuts<char>);
KIVBASE_INSTANCE(ConstStringGuts<KivWChar>);
