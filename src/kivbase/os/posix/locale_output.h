/// @file
/// Collects the result of a locale call in the caller's buffer, and gives the answer of os/locale.h.
#pragma once

#include <string_view>

#include "kivbase/core/types.h"

namespace kiv::os {

class LocaleOutput {
public:
    LocaleOutput(KivWChar* out, int size) : m_out(out), m_size(size) {}

    void Put(KivWChar unit) {
        if (m_out && m_length < m_size) m_out[m_length] = unit;
        ++m_length;
    }

    void Put(std::u16string_view text) {
        for (const KivWChar unit : text) Put(unit);
    }

    int Finish() {
        Put(u'\0');
        return m_size == 0 || (m_out && m_length <= m_size) ? m_length : 0;
    }

private:
    KivWChar* m_out;
    int m_size;
    int m_length = 0;
};

}  // namespace kiv::os
