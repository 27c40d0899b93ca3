/*
 * Builds, copies, compares and scores single results. Every copy takes its own PrivateCopy of both
 * texts, and the source is kept only as its ID, so a result holds no pointer to it.
 */
#include "kivbase/typeahead/result.h"

#include "kivbase/text/private_copy.h"
#include "kivbase/typeahead/source.h"

TypeAheadResult::TypeAheadResult(const KIVustring& display, const KIVustring& image, int32_t relevance,
                                 bool permanent, const TypeAheadSource* source)
    : m_display(kiv::PrivateCopy(display)),
      m_image(kiv::PrivateCopy(image)),
      m_relevance(relevance),
      m_sourceId(source ? source->GetSourceID() : kTypeAheadNoSource),
      m_permanent(permanent) {}

// The assignment copies the members, so a new field has to be added there to survive a copy.
TypeAheadResult::TypeAheadResult(const TypeAheadResult& other) : TLockable(other) {
    *this = other;
}

TypeAheadResult& TypeAheadResult::operator=(const TypeAheadResult& other) {
    if (this == &other) return *this;
    m_display = kiv::PrivateCopy(other.m_display);
    m_image = kiv::PrivateCopy(other.m_image);
    m_relevance = other.m_relevance;
    m_matchQuality = other.m_matchQuality;
    m_sourceId = other.m_sourceId;
    m_permanent = other.m_permanent;
    return *this;
}

// Display text decides first; only equal texts go on to CompareData.
int TypeAheadResult::Compare(const TypeAheadResult& other) const {
    const int order = m_display.view().compare(other.m_display.view());
    return order != 0 ? order : CompareData(other);
}

void TypeAheadResult::CalculateMatchQuality(const KIVustring& input) {
    m_matchQuality = GetTypeAheadMatchQuality(input, m_display);
}
