#include "config/store/value_index.h"

#include <algorithm>
#include <bit>

#include "config/store/names.h"
#include "config/store/tree_records.h"

namespace kiv {
namespace {

/// Leaves room in a path for the name of any layer.
constexpr size_t kLongestSection = 200;

template <class Visitor>
void ForEachValue(const KeyRoot* head, Visitor visit) {
    for (const KeyRoot* root = head; root; root = root->next) {
        for (const KeyRoot* section = root->child; section; section = section->next) {
            for (const KeyValue* value = section->values; value; value = value->next) {
                visit(root, section->name, value);
            }
        }
    }
}

}  // namespace

ValueIndex::Name::Name(const char* sectionName, const char* keyName) : section(sectionName), key(keyName) {
    const std::string_view sectionText = section;
    hash = HashName(key, HashName(sectionText));
    indexed = !sectionText.empty() && sectionText.size() <= kLongestSection;
}

bool ValueIndex::Refresh(const KeyRoot* head) {
    const uint64_t generation = ValueGeneration();
    if (generation != m_generation && Rebuild(head)) m_generation = generation;
    return generation == m_generation;
}

const KeyValue* ValueIndex::Find(const KeyRoot* root, const Name& name) const {
    for (uint32_t at = name.hash;; ++at) {
        const Slot& slot = m_slots[at & (m_slotCount - 1)];
        if (!slot.root) return nullptr;
        if (slot.hash == name.hash && slot.root == root && IsSameName(slot.value->name, name.key) &&
            IsSameName(slot.section, name.section)) {
            return slot.value;
        }
    }
}

bool ValueIndex::Rebuild(const KeyRoot* head) {
    uint32_t values = 0;
    ForEachValue(head, [&](auto...) { ++values; });
    if (const uint32_t needed = std::bit_ceil(2 * values + 1); needed > m_slotCount) {
        m_slots = AllocateArray<Slot>(needed, true);
        m_slotCount = m_slots ? needed : 0;
        if (!m_slots) return false;
    }

    std::fill_n(m_slots.get(), m_slotCount, Slot{});
    ForEachValue(head, [this](const KeyRoot* root, const char* section, const KeyValue* value) {
        const uint32_t hash = Name(section, value->name).hash;
        uint32_t at = hash;
        while (m_slots[at & (m_slotCount - 1)].root) ++at;
        m_slots[at & (m_slotCount - 1)] = {hash, root, section, value};
    });
    return true;
}

}  // namespace kiv
