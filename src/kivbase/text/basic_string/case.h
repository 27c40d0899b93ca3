/// @file
/// `TKivString`: changing letter case.
#pragma once

#include "kivbase/text/basic_string.h"
#include "kivbase/text/letter_case.h"
#include "kivbase/text/text_view.h"

template <class T>
TKivString<T>& TKivString<T>::MapCase(bool upper) {
    const uint8_t mapped = upper ? StringGuts<T>::kAllUpper : StringGuts<T>::kAllLower;
    if (empty() || (Body()->m_flags & mapped) != 0 || !unshare()) return *this;

    // A string that outlives a teardown must be mapped again once there are maps.
    const bool hasMaps = kiv::HasCaseMaps();
    kiv::ChangeCase({Body()->Buffer(), length()}, upper);
    Commit(length());
    if (hasMaps) Body()->m_flags |= mapped;
    return *this;
}

template <class T>
TKivString<T>& TKivString<T>::to_upper() {
    return MapCase(true);
}

template <class T>
TKivString<T>& TKivString<T>::to_lower() {
    return MapCase(false);
}

template <class T>
TKivString<T>& TKivString<T>::cap_all_words() {
    if (empty() || !unshare()) return *this;

    T* const text = Body()->Buffer();
    for (T* at = text; *at != 0;) {
        const size_t units = std::max<size_t>(kiv::CharacterLength(at), 1);
        kiv::ChangeCase({at, units}, at == text || at[-1] == ' ');
        at += units;
    }
    Commit(length());
    return *this;
}

template <class T>
TKivString<T> TKivString<T>::to_upper_ret() const {
    return TKivString(str(), static_cast<int>(length())).to_upper();
}

template <class T>
TKivString<T> TKivString<T>::to_lower_ret() const {
    return TKivString(str(), static_cast<int>(length())).to_lower();
}

template <class T>
TKivString<T> TKivString<T>::cap_all_words_ret() const {
    return TKivString(str(), static_cast<int>(length())).cap_all_words();
}
