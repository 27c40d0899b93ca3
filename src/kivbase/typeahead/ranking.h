/// @file
/// The order in which sources preload and in which the host sees results.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/typeahead/result.h"

namespace kiv {

void SortForPreload(TVector<TypeAheadSource*>& sources);

/// Drops duplicates, puts the rest in order and keeps the first `limit`. With a `smartInput`, how well a
/// result matches it counts before its source does.
void RankResults(ListMgr_RC<TypeAheadResult>& results, const KIVustring* smartInput, uint32_t limit);

}  // namespace kiv
