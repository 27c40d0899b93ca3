#include "config/grid_version_string.h"

#include <initializer_list>
#include <string_view>

#include "kivbase/text/bounded_text.h"
#include "kivbase/text/special_char.h"

namespace {

constexpr int kLongestText = 255;

struct Provider {
    const char* text;
    EDATAPROVIDER number;
};

constexpr Provider kProviders[] = {
    {"GRD_KIV", EProviderKIV},      {"GRD_NAVTEQ", EProviderNT}, {"GRD_NT", EProviderNT},
    {"GRD_TELEATLAS", EProviderTA}, {"GRD_TA", EProviderTA},     {"GRD_AND", EProviderAND},
    {"GRD_MMI", EProviderMMI},
};

KIVustring JoinWithDots(std::initializer_list<std::string_view> pieces) {
    KIVustring text;
    std::string_view separator;
    for (const std::string_view piece : pieces) {
        text.concat(std::exchange(separator, "."));
        text.concat(piece);
    }
    return text;
}

std::string_view RevisionOrOne(const KIVustring& revision) {
    return revision.empty() ? "1" : revision.view();
}

}  // namespace

GridVersionString::GridVersionString(const KIVustring& gridData, const KIVustring& version) {
    ParseVersionString({&m_provider, &m_region, &m_year, &m_quarter, &m_gridRevision}, gridData.c_str(), ".");
    ParseVersionString({&m_softwareVersion}, version.c_str(), ".");
    ParseVersionString({&m_mainRegion, &m_subRegion, &m_subRegionId}, m_region.c_str(), "-");
}

GridVersionString::GridVersionString(const KIVustring& product, const KIVustring& version,
                                     const KIVustring& revisions)
    : GridVersionString(product, version) {
    m_gridRevision = "";  // A product's fifth piece does not count.
    ParseVersionString({&m_gridRevision, &m_streetRevision, &m_backboneRevision, &m_other}, revisions.c_str(),
                       ".");
}

void GridVersionString::ParseVersionString(std::initializer_list<KIVustring*> targets, const char* text,
                                           const char* delimiters) {
    std::string_view rest = kiv::BoundedText(text, kLongestText);
    for (KIVustring* target : targets) {
        const size_t start = rest.find_first_not_of(delimiters);
        if (start == std::string_view::npos) return;
        const std::string_view piece = rest.substr(start, rest.find_first_of(delimiters, start) - start);
        target->assign(piece);
        rest.remove_prefix(start + piece.size());
    }
}

EDATAPROVIDER GridVersionString::GetProvider() const {
    for (const Provider& provider : kProviders) {
        if (SpecialChar_stricmp(m_provider.c_str(), provider.text) == 0) return provider.number;
    }
    return EProviderUnknown;
}

int32_t GridVersionString::GetYear() const {
    return m_year.to_long();
}

int32_t GridVersionString::GetQuarter() const {
    return m_quarter.to_long();
}

int32_t GridVersionString::GetRegionId() const {
    return m_subRegionId.empty() ? -1 : m_subRegionId.to_long();
}

KIVustring GridVersionString::GetGridProductNameString() const {
    return JoinWithDots({m_provider.view(), m_region.view(), m_year.view(), m_quarter.view()});
}

KIVustring GridVersionString::GetGridDataString() const {
    return JoinWithDots({GetGridProductNameString().view(), m_gridRevision.view()});
}

KIVustring GridVersionString::GetVersionString(bool shortForm) const {
    const KIVustring revisions = JoinWithDots(
        {RevisionOrOne(m_gridRevision), RevisionOrOne(m_streetRevision), RevisionOrOne(m_backboneRevision)});
    return shortForm ? revisions : JoinWithDots({revisions.view(), RevisionOrOne(m_other)});
}

KIVustring GridVersionString::GetGridDataVersionString(bool shortForm) const {
    return JoinWithDots({GetGridProductNameString().view(), GetVersionString(shortForm).view()});
}

bool GridVersionString::IsValidGridVersion() const {
    return GetProvider() != EProviderUnknown && GetYear() > 0 && GetQuarter() > 0;
}

bool GridVersionString::IsSameBaseDataset(const GridVersionString& other) const {
    return m_provider == other.m_provider && m_year == other.m_year && m_quarter == other.m_quarter &&
           m_softwareVersion == other.m_softwareVersion && m_gridRevision == other.m_gridRevision &&
           (m_region == other.m_region || m_mainRegion == other.m_mainRegion);
}

bool GridVersionString::IsSameDataset(const GridVersionString& other, bool withBackbone) const {
    return IsSameBaseDataset(other) && m_streetRevision == other.m_streetRevision &&
           (!withBackbone || m_backboneRevision == other.m_backboneRevision);
}
