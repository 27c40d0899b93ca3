/*
 * Manages the counted bodies in which strings keep their text, a header with its units behind it.
 * Holders come by `share` and go by `release`; whoever wants to write first calls `takeback` or
 * `re_alloc`, which copy a body that is not writable. Units beyond the length are kept zero, so
 * the text is terminated. Constant bodies override the counting and are never freed.
 */
#include "kivbase/text/string_body.h"

#include <algorithm>

#include "kivbase/text/string_pools.h"

namespace {

constexpr uint8_t kMaxHolders = UINT8_MAX;

template <class T>
constinit ConstStringGuts<T> g_emptyBody(nullptr);

}  // namespace

// Text beyond the capacity is cut off.
template <class T>
StringGuts<T>::StringGuts(std::basic_string_view<T> text, uint16_t capacity)
    : m_data(Buffer()),
      m_length(static_cast<uint16_t>(std::min<size_t>(text.size(), capacity))),
      m_capacity(capacity) {
    std::copy_n(text.data(), m_length, Buffer());
    zerofill();
}

template <class T>
StringGuts<T>* StringGuts<T>::Create(std::basic_string_view<T> text, uint16_t capacity) {
    // Needs no memory and so cannot fail.
    if (capacity == 0) return &g_emptyBody<T>;
    return new (capacity) StringGuts(text, capacity);
}

// Since this is `noexcept`, a null result makes the `new` expression skip the constructor and
// yield null.
template <class T>
void* StringGuts<T>::operator new(size_t, int capacity) noexcept {
    return kiv::AllocateStringBody<T>(capacity);
}

template <class T>
void StringGuts<T>::operator delete(void* body, int capacity) noexcept {
    kiv::FreeStringBody<T>(body, capacity);
}

template <class T>
StringGuts<T>* StringGuts<T>::share() const {
    // The 8-bit count would wrap to 0 after 255, so the next holder gets a separate copy, or null
    // without memory.
    if (m_holders == kMaxHolders) return Create({m_data, m_length}, m_capacity);
    ++m_holders;
    return const_cast<StringGuts*>(this);
}

template <class T>
void StringGuts<T>::release() {
    if (--m_holders == 0) operator delete (this, int{m_capacity});
}

template <class T>
StringGuts<T>* StringGuts<T>::takeback() {
    return re_alloc(this, m_capacity);
}

// On null the caller still holds the old body, because that is released only once the copy exists.
// A copy made for fewer units than the text has keeps just what fits.
template <class T>
StringGuts<T>* StringGuts<T>::re_alloc(StringGuts* body, uint32_t units) {
    if (units > kKivMaxStringLength) return nullptr;
    if (!body) return Create({}, CapacityFor(units));
    if (body->IsWritable() && body->m_capacity >= units) return body;

    StringGuts* copy = Create({body->m_data, body->m_length}, CapacityFor(units));
    if (copy) body->release();
    return copy;
}

template <class T>
void StringGuts<T>::zerofill() {
    std::fill(Buffer() + m_length, Buffer() + m_capacity + 1, T{});
}

// Shortening from 10 to 3 clears units 3 to 9. Growing writes nothing: the caller fills the new
// units and must stay within the capacity.
template <class T>
void StringGuts<T>::SetLength(uint32_t length) {
    if (length < m_length) std::fill(Buffer() + length, Buffer() + m_length, T{});
    m_length = static_cast<uint16_t>(length);
    m_flags &= ~(kAllLower | kAllUpper);
}

template <class T>
StringGuts<T>* ConstStringGuts<T>::share() const {
    return const_cast<ConstStringGuts*>(this);
}

template <class T>
void ConstStringGuts<T>::release() {}

// Gives a copy that can be written to; a capacity of 0 leads back to the shared empty body.
template <class T>
StringGuts<T>* ConstStringGuts<T>::takeback() {
    return this->Create({this->Text(), this->Length()}, static_cast<uint16_t>(this->Capacity()));
}

template class StringGuts<char>;
template class StringGuts<KivWChar>;
template class ConstStringGuts<char>;
template class ConstStringGuts<KivWChar>;
