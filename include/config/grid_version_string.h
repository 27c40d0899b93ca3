/// @file
/// The dotted texts that name map data and its version, such as "GRD_KIV.NA-US-12.2011.2.5".
#pragma once

#include <cstdint>
#include <initializer_list>

#include "config/export.h"
#include "kivbase/core/heap.h"
#include "kivbase/text/ustring.h"

/// Who made the data.
enum EDATAPROVIDER : int32_t {
    EProviderUnknown = 0,
    EProviderKIV = 1,
    EProviderNT = 2,
    EProviderTA = 3,
    EProviderAND = 5,
    EProviderMMI = 8,
};

/// The pieces of those texts, as a value. Only the first 255 bytes of a text are read, and an empty piece is
/// skipped, so the pieces after it move up.
class CONFIG_API GridVersionString : public KivHeapObject {
public:
    GridVersionString() = default;

    /// `gridData` is Provider.Region.Year.Quarter.GridRevision; `version` begins with SoftwareVersion.
    GridVersionString(const KIVustring& gridData, const KIVustring& version);

    /// `product` is Provider.Region.Year.Quarter; `revisions` is Grid.Street.Backbone.Other.
    GridVersionString(const KIVustring& product, const KIVustring& version, const KIVustring& revisions);

    const KIVustring& Region() const { return m_region; }
    const KIVustring& Year() const { return m_year; }
    const KIVustring& Quarter() const { return m_quarter; }
    const KIVustring& SoftwareVersion() const { return m_softwareVersion; }
    const KIVustring& GridRevision() const { return m_gridRevision; }
    const KIVustring& StreetRevision() const { return m_streetRevision; }
    const KIVustring& CitiesRevision() const { return m_citiesRevision; }
    const KIVustring& BackboneRevision() const { return m_backboneRevision; }
    const KIVustring& Other() const { return m_other; }

    void Region(const KIVustring& text) { m_region = text; }
    void Year(const KIVustring& text) { m_year = text; }
    void Quarter(const KIVustring& text) { m_quarter = text; }
    void SoftwareVersion(const KIVustring& text) { m_softwareVersion = text; }
    void GridRevision(const KIVustring& text) { m_gridRevision = text; }
    void StreetRevision(const KIVustring& text) { m_streetRevision = text; }
    void CitiesRevision(const KIVustring& text) { m_citiesRevision = text; }
    void BackboneRevision(const KIVustring& text) { m_backboneRevision = text; }
    void Other(const KIVustring& text) { m_other = text; }

    /// The pieces of the region ("NA-US-12") as it was constructed; the setter does not split it again.
    const KIVustring& Region_MainRegion() const { return m_mainRegion; }
    const KIVustring& Region_SubRegion() const { return m_subRegion; }
    const KIVustring& Region_SubRegionId() const { return m_subRegionId; }

    /// The same as `Region_MainRegion`.
    const KIVustring& GetFullRegion() const { return m_mainRegion; }

    EDATAPROVIDER GetProvider() const;

    /// 0 for a text that is no number.
    int32_t GetYear() const;
    int32_t GetQuarter() const;

    /// The sub-region id; -1 when there is none.
    int32_t GetRegionId() const;

    /// Provider.Region.Year.Quarter
    KIVustring GetGridProductNameString() const;

    /// The product name and GridRevision.
    KIVustring GetGridDataString() const;

    /// Grid.Street.Backbone and, unless short, Other. An empty revision is written as "1".
    KIVustring GetVersionString(bool shortForm) const;

    /// The product name and the version string.
    KIVustring GetGridDataVersionString(bool shortForm) const;

    /// A known provider, with a year and a quarter above 0.
    bool IsValidGridVersion() const;

    /// The same provider, date, software version and grid revision, and the same region or main region.
    bool IsSameBaseDataset(const GridVersionString& other) const;

    /// The same base data set and street revision and, when asked, backbone revision.
    bool IsSameDataset(const GridVersionString& other, bool withBackbone) const;

private:
    static void ParseVersionString(std::initializer_list<KIVustring*> targets, const char* text,
                                   const char* delimiters);

    KIVustring m_provider;
    KIVustring m_region;
    KIVustring m_year;
    KIVustring m_quarter;
    KIVustring m_softwareVersion;
    KIVustring m_gridRevision;
    KIVustring m_streetRevision;
    KIVustring m_citiesRevision;
    KIVustring m_backboneRevision;
    KIVustring m_other;
    KIVustring m_mainRegion;
    KIVustring m_subRegion;
    KIVustring m_subRegionId;
};
