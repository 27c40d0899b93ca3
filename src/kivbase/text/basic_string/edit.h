/// @file
/// `TKivString`: cutting, replacing, inserting and deleting.
#pragma once

#include <algorithm>
#include <utility>

#include "kivbase/text/basic_string.h"
#include "kivbase/text/letter_case.h"
#include "kivbase/text/text_view.h"

template <class T>
TKivString<T>& TKivString<T>::strip_self() {
    if (empty()) return *this;
    const int first = find_first_not_of(m_pWhitespace);
    if (first < 0) return resize(0);
    return substr_self(first, find_last_not_of(m_pWhitespace) - first + 1);
}

template <class T>
TKivString<T> TKivString<T>::strip() const {
    return TKivString(*this).strip_self();
}

template <class T>
TKivString<T>& TKivString<T>::substr_self(int start, int n) {
    const auto oldLength = static_cast<int>(length());
    if (start < 0 || start > oldLength) return *this;
    if (n < 0) n = oldLength - start;
    if (n > oldLength - start || n == oldLength) return *this;

    if (n > 0 && Body()->IsWritable()) {
        std::char_traits<T>::move(Body()->Buffer(), str() + start, n);
        Commit(n);
    } else {
        assign(View(str() + start, n));
    }
    return *this;
}

template <class T>
TKivString<T> TKivString<T>::substr(int start, int n) const {
    return static_cast<uint32_t>(start) < length() ? TKivString(str() + start, n) : TKivString();
}

template <class T>
TKivString<T>& TKivString<T>::common_starting_substring_self(const TKivString& other) {
    if (*this == other) return *this;
    return resize(static_cast<uint32_t>(kiv::CommonStart(str(), other.str()).size()));
}

template <class T>
TKivString<T> TKivString<T>::common_starting_substring(const TKivString& other) const {
    return *this == other ? other : TKivString(kiv::CommonStart(str(), other.str()));
}

template <class T>
TKivString<T>& TKivString<T>::resize(uint32_t n) {
    const uint32_t kept = std::min(n, length());
    Splice(kept, length() - kept, {}, n - kept);
    return *this;
}

template <class T>
bool TKivString<T>::replace(int index, T unit) {
    return static_cast<uint32_t>(index) < length() && Splice(index, 1, View(&unit, 1));
}

template <class T>
bool TKivString<T>::replace(int start, int n, const T* text) {
    if (!text || static_cast<uint32_t>(start) > length()) return false;
    return Splice(start, length() - start, kiv::TextView(text, n));
}

template <class T>
bool TKivString<T>::replacechar(const T* pattern, const T* with, uint32_t start, bool ignoreCase) {
    if (!pattern || !with || (*pattern == 0 && *with == 0)) return false;
    const int position = find(pattern, start, ignoreCase);
    return position >= 0 && Splice(position, static_cast<uint32_t>(View(pattern).size()), with);
}

template <class T>
bool TKivString<T>::replaceallchar(const T* pattern, const T* with, int limit, bool ignoreCase) {
    if (!pattern || !with || (*pattern == 0 && *with == 0)) return false;
    if (limit < 1 || empty()) return true;
    const kiv::SearchText<T> text(str(), ignoreCase);
    const kiv::SearchText<T> wanted(pattern, ignoreCase);
    if (!text || !wanted) return false;

    size_t match = text->find(*wanted);
    if (match == View::npos) return true;

    // The result is built aside, so that a failure half-way changes nothing.
    TKivString result;
    const View replacement(with);
    size_t done = 0;
    for (; limit > 0 && match != View::npos; --limit) {
        if (!result.concat(view().substr(done, match - done)) || !result.concat(replacement)) return false;
        done = match + wanted->size();
        match = text->find(*wanted, done);
    }
    if (!result.concat(view().substr(done))) return false;
    std::swap(m_handle, result.m_handle);
    return true;
}

template <class T>
TKivString<T>& TKivString<T>::insert(int position, const T* text, int n) {
    if (position < 0 || !text) return *this;
    if (static_cast<uint32_t>(position) <= length()) {
        SpliceText(position, 0, text, n);
        return *this;
    }

    TKivString ending;
    if (ending.Splice(0, 0, {}, position - length(), ' ') && ending.concat(text, n)) concat(ending.view());
    return *this;
}

template <class T>
bool TKivString<T>::deleteAt(int index) {
    return length() > 1 && static_cast<uint32_t>(index) < length() && Splice(index, 1, {});
}

template <class T>
TKivString<T>& TKivString<T>::appendSlash() {
    if (empty() || view().ends_with(m_FwdSlash) || view().ends_with(m_BackSlash)) return *this;
    return append(m_FileSlash);
}

template <class T>
TKivString<T> TKivString<T>::appendSlash_ret() const {
    return TKivString(*this).appendSlash();
}

template <class T>
void TKivString<T>::ConvertSlashes() {
    constexpr int kMaxSlashes = 100;
    if (find_first_of(m_FwdSlash) < 0 || !unshare()) return;

    int converted = 0;
    for (T* at = Body()->Buffer(); *at != 0 && converted < kMaxSlashes; ++at) {
        if (*at != m_FwdSlash) continue;
        *at = m_FileSlash;
        ++converted;
    }
    Commit(length());
}
