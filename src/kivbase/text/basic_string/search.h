/// @file
/// `TKivString`: searching.
#pragma once

#include "kivbase/text/basic_string.h"
#include "kivbase/text/letter_case.h"
#include "kivbase/text/text_view.h"

namespace kiv {

/// A view's search result as a string's, where the view began at `start`.
constexpr int ToPosition(size_t found, uint32_t start = 0) {
    return found == std::string_view::npos ? -1 : static_cast<int>(start + found);
}

}  // namespace kiv

template <class T>
int TKivString<T>::find(const T* pattern, uint32_t start, bool ignoreCase) const {
    if (!pattern || start >= length()) return -1;
    const kiv::SearchText<T> text(str() + start, ignoreCase);
    const kiv::SearchText<T> wanted(pattern, ignoreCase);
    if (!text || !wanted) return -1;
    return kiv::ToPosition(text->find(*wanted), start);
}

template <class T>
int TKivString<T>::rfind(const T* pattern, bool ignoreCase) const {
    if (!pattern) return -1;
    const View wanted(pattern);
    if (wanted.empty()) return static_cast<int>(length()) - 1;
    if (!ignoreCase) return kiv::ToPosition(view().rfind(wanted));
    if (wanted.size() > length()) return -1;

    const int characters = kiv::CountCharacters(wanted);
    auto position = static_cast<int>(length() - wanted.size());
    while (position >= 0 && kiv::CompareIgnoringCase(str() + position, pattern, characters) != 0) --position;
    return position;
}

template <class T>
int TKivString<T>::find_first_of(T unit, uint32_t start) const {
    const T set[] = {unit, 0};
    return find_first_of(set, start);
}

template <class T>
int TKivString<T>::find_first_of(const T* set, uint32_t start) const {
    if (!set || start >= length()) return -1;
    return kiv::ToPosition(View(str() + start).find_first_of(set), start);
}

template <class T>
int TKivString<T>::find_last_of(const T* set) const {
    return set ? kiv::ToPosition(View(str()).find_last_of(set)) : -1;
}

template <class T>
int TKivString<T>::find_first_not_of(const T* set) const {
    return set ? kiv::ToPosition(View(str()).find_first_not_of(set)) : -1;
}

template <class T>
int TKivString<T>::find_last_not_of(const T* set) const {
    return set ? kiv::ToPosition(View(str()).find_last_not_of(set)) : -1;
}

template <class T>
bool TKivString<T>::starts_with(const T* prefix, bool ignoreCase, int n) const {
    const View wanted = kiv::TextView(prefix, n);
    if (wanted.empty() || wanted.size() > length()) return false;
    if (n >= 0 && wanted.size() < static_cast<size_t>(n)) return false;

    const kiv::SearchText<T> ours(view().substr(0, wanted.size()), ignoreCase);
    const kiv::SearchText<T> theirs(wanted, ignoreCase);
    return ours && theirs && *ours == *theirs;
}

template <class T>
bool TKivString<T>::ends_with(const TKivString& suffix) const {
    if (suffix.length() > length()) return false;
    const T* tail = str() + (length() - suffix.length());
    return *tail == 0 ? suffix.empty() : kiv::CompareIgnoringCase(suffix.str(), tail) == 0;
}
