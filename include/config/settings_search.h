/// @file
/// The pieces from which the host builds a type-ahead search over its settings.
///
/// The host derives its source from `TTypeAheadSource<ConfigSetting>`, decides in `Search` which settings
/// match, and reports each through `AddResult`.
#pragma once

#include "config/export.h"
#include "kivbase/typeahead/typed_result.h"

/// What one result says about a setting. The meaning of the fields is the host's; the library only orders
/// results of the same display text by `m_text1`.
struct CONFIG_API ConfigSetting {
    /// Gives each text a body of its own, for the way to another thread.
    void ThreadReadyMe();

    KIVustring m_text1;
    KIVustring m_text2;
    KIVustring m_text3;
    int32_t m_number1 = 0;
    KIVustring m_text4;
    int32_t m_number2 = 0;
    int32_t m_number3 = 0;
};

template <>
struct TypeAheadPayloadTraits<ConfigSetting> {
    static constexpr TypeAheadResultType kType = kTypeAheadSettingResult;

    static int Compare(const ConfigSetting& a, const ConfigSetting& b) {
        return TypeAheadPayloadTraits<KIVustring>::Compare(a.m_text1, b.m_text1);
    }
};
