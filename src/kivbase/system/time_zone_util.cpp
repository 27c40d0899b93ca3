#include "kivbase/system/time_zone_util.h"

#include "kivbase/core/little_endian.h"

namespace {

constexpr size_t kSortKeyOffset = 48;
constexpr size_t kUIIndexOffset = 89;

template <class Field>
Field FieldOf(const DstData* zone, size_t offset) {
    return kiv::LoadLittle<Field>(reinterpret_cast<const uint8_t*>(zone) + offset);
}

}  // namespace

CTimeZoneUtil::~CTimeZoneUtil() = default;

bool CTimeZoneUtil::GetTimeZoneName(unsigned int, KIVustring&) {
    return false;
}

KivLong CTimeZoneUtil::GetCurrentTimeZoneUIIndex() const {
    return m_currentZone ? FieldOf<uint8_t>(m_currentZone, kUIIndexOffset) : 0;
}

bool CTimeZoneUtil::RestoreTimeZone(unsigned int) {
    return false;
}

bool CTimeZoneUtil::SetCurrentTimeZone(unsigned int) {
    return false;
}

bool CTimeZoneUtil::SetCurrentTimeZone(const DstData*) {
    return false;
}

KivULong CTimeZoneUtil::GetTimeZoneCount() {
    return 0;
}

KivULong CTimeZoneUtil::GetTimeZoneDataCount() {
    return 0;
}

const DstData* CTimeZoneUtil::GetTimeZoneData(KivLong, KIVustring&, KIVustring&) const {
    return nullptr;
}

void CTimeZoneUtil::SetRegionFilter(unsigned char filter) {
    m_regionFilter = filter;
}

void CTimeZoneUtil::SetTimeZoneOverride(unsigned int) const {}

bool CTimeZoneUtil::PopulateTimeZones() {
    return false;
}

int CTimeZoneUtil::SortTimeZones(DstData* const* a, DstData* const* b) {
    return FieldOf<int32_t>(*a, kSortKeyOffset) > FieldOf<int32_t>(*b, kSortKeyOffset) ? -1 : 1;
}

bool CTimeZoneUtil_Stub::IsImplemented() {
    return false;
}

CTimeZoneUtil* CreateTimeZoneUtil() {
    return new CTimeZoneUtil_Stub;
}
