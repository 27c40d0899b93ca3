/// @file
/// The time-zone service. The libraries hold only its interface and a stub; real zone data lives elsewhere.
#pragma once

#include "kivbase/core/heap.h"

class KIVustring;

/// A zone's record, defined by whoever implements the service. The interface knows two of its fields: the
/// `int32_t` sort key at byte 48 and the `uint8_t` index in the user interface at byte 89.
struct DstData;

/// Unless it says otherwise, an operation's default answers false, 0 or null. The order of the virtual
/// operations is part of the binary interface.
class KIVBASE_API CTimeZoneUtil : public KivHeapObject {
public:
    virtual ~CTimeZoneUtil();

    virtual bool IsImplemented() = 0;
    virtual bool GetTimeZoneName(unsigned int index, KIVustring& name);

    /// The current zone's index in the user interface; 0 without a current zone.
    virtual KivLong GetCurrentTimeZoneUIIndex() const;

    virtual bool RestoreTimeZone(unsigned int index);
    virtual bool SetCurrentTimeZone(unsigned int index);
    virtual bool SetCurrentTimeZone(const DstData* zone);
    virtual KivULong GetTimeZoneCount();
    virtual KivULong GetTimeZoneDataCount();
    virtual const DstData* GetTimeZoneData(KivLong index, KIVustring& first, KIVustring& second) const;

    /// Keeps the filter for the implementation.
    virtual void SetRegionFilter(unsigned char filter);

protected:
    static constexpr int32_t kMinutesPerDay = 1440;

    virtual void SetTimeZoneOverride(unsigned int index) const;
    virtual bool PopulateTimeZones();

    /// Descending by sort key: -1 when `a` comes first, otherwise 1. Never 0, so sort by "result < 0".
    static int SortTimeZones(DstData* const* a, DstData* const* b);

    const DstData* m_currentZone = nullptr;
    uint8_t m_regionFilter = 0;
    int32_t m_lowestUtcOffset = -kMinutesPerDay;
    int32_t m_highestUtcOffset = kMinutesPerDay;
};

class KIVBASE_API CTimeZoneUtil_Stub : public CTimeZoneUtil {
public:
    bool IsImplemented() override;
};

/// A new stub for the caller to delete; null when there is no memory.
KIVBASE_API CTimeZoneUtil* CreateTimeZoneUtil();
