/// @file
/// Numbers in the format of the user's locale.
#pragma once

#include <array>

#include "kivbase/core/types.h"

namespace kiv {

inline constexpr size_t kLocalNumberUnits = 256;
using LocalNumber = std::array<KivWChar, kLocalNumberUnits>;

/// See `CKivSystemMgrBase::GetLocalNumberStrW`. On failure the result is 0 and `out` is empty.
int FormatLocalNumber(const KivWChar* number, int digits, const KivWChar* decimalSeparator, LocalNumber& out);

}  // namespace kiv
