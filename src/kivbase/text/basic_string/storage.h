/// @file
/// `TKivString`: holding a body, writing into it, assigning and appending.
#pragma once

#include <algorithm>

#include "kivbase/text/basic_string.h"
#include "kivbase/text/string_pools.h"
#include "kivbase/text/text_view.h"

template <class T>
void* TKivString<T>::operator new(size_t size) noexcept {
    return kiv::AllocateStringObject(size);
}

template <class T>
void TKivString<T>::operator delete(void* object, size_t size) noexcept {
    kiv::FreeStringObject(object, size);
}

template <class T>
void TKivString<T>::Adopt(StringGuts<T>* body) {
    StringGuts<T>* old = Body();
    m_handle = reinterpret_cast<uintptr_t>(body);
    if (old) old->release();
}

template <class T>
void TKivString<T>::share(StringGuts<T>* body) {
    // A constant body lies inside a literal string, which may die before this one.
    if (body) body = body->IsConstant() ? body->takeback() : body->share();
    Adopt(body);
}

template <class T>
bool TKivString<T>::unshare() {
    if (!Body()) return true;
    StringGuts<T>* body = Body()->takeback();
    if (body) Rebind(body);
    return body != nullptr;
}

template <class T>
bool TKivString<T>::re_alloc(uint32_t units) {
    StringGuts<T>* body = StringGuts<T>::re_alloc(Body(), units);
    if (body) Rebind(body);
    return body != nullptr;
}

template <class T>
void TKivString<T>::Commit(uint32_t newLength) {
    Body()->SetLength(newLength);
    m_handle &= ~kTwinCurrent;
}

template <class T>
void TKivString<T>::Clear() {
    if (Body() && Body()->IsWritable()) {
        Commit(0);
    } else {
        Adopt(nullptr);
    }
}

template <class T>
bool TKivString<T>::Splice(uint32_t position, uint32_t removed, View units, size_t padding, T filler) {
    const uint32_t oldLength = length();
    const uint32_t tail = oldLength - position - removed;
    const size_t inserted = units.size() + padding;
    if (inserted == 0 && removed == 0) return true;
    if (inserted > kKivMaxStringLength - position - tail) return false;

    const auto newLength = static_cast<uint32_t>(position + inserted + tail);
    if (newLength == 0) {
        Clear();
        return true;
    }

    // A second holder keeps a source inside our own text intact: the write then goes to a new body.
    TKivString sourceHolder;
    if (kiv::Overlaps(view(), units)) sourceHolder.Adopt(Body()->share());

    uint32_t room = tail > 0 ? std::max(oldLength, newLength) : newLength;
    if (position > 0 && room > Body()->Capacity()) {
        // Growing by half keeps a long run of small appends linear.
        room = std::max(room, std::min(oldLength + oldLength / 2, kKivMaxStringLength));
    }
    if (!re_alloc(room)) return false;

    T* gap = Body()->Buffer() + position;
    std::char_traits<T>::move(gap + inserted, gap + removed, tail);
    std::fill_n(std::copy(units.begin(), units.end(), gap), padding, filler);
    Commit(newLength);
    return true;
}

template <class T>
bool TKivString<T>::SpliceText(uint32_t position, uint32_t removed, const T* text, int n) {
    const View units = kiv::TextView(text, n);
    return Splice(position, removed, units, n < 0 ? 0 : n - units.size());
}

template <class T>
TKivString<T>& TKivString<T>::operator=(const TKivString& other) {
    if (this != &other) share(other.Body());
    return *this;
}

template <class T>
TKivString<T>& TKivString<T>::operator=(const T* text) {
    if (text != str()) assign(text);
    return *this;
}

template <class T>
bool TKivString<T>::assign(const T* text, int n) {
    if (!text || n == 0 || *text == 0) return assign(View());
    return SpliceText(0, length(), text, n);
}

template <class T>
bool TKivString<T>::assign(T unit) {
    return assign(&unit, 1);
}

template <class T>
bool TKivString<T>::assign(View units) {
    return Splice(0, length(), units);
}

template <class T>
bool TKivString<T>::concat(const T* text, int n) {
    return text && SpliceText(length(), 0, text, n);
}

template <class T>
bool TKivString<T>::concat(View units) {
    return Splice(length(), 0, units);
}

template <class T>
TKivString<T>& TKivString<T>::append(const T* text, int n) {
    concat(text, n);
    return *this;
}

template <class T>
TKivString<T>& TKivString<T>::append(T unit) {
    concat(View(&unit, 1));
    return *this;
}
