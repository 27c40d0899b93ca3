/// @file
/// Values that were worked out without sight of a layer's file.
#pragma once

#include <utility>

#include "config/store/tree_records.h"

namespace kiv {

/// A folder that seems unset may only be out of sight, so what start-up settles for it must never replace or
/// hide a stored value. Such values are kept here instead: below all layers, and in no file.
class Guesses {
public:
    Guesses() = default;
    ~Guesses() { Clear(); }
    Guesses(const Guesses&) = delete;
    Guesses& operator=(const Guesses&) = delete;

    /// Without memory the value is left out.
    void Add(const char* section, const NewValue& value) {
        if (!m_root) m_root = MakeNode(kRootName, nullptr);
        KeyRoot* node =
            m_root ? FindConfigKeyPath(*m_root, SectionPath(kRootName, section), nullptr) : nullptr;
        if (node) StoreValue(*node, value, false, nullptr);
    }

    const KeyValue* Find(const char* section, const char* key) const {
        const KeyRoot* node = m_root ? FindBelowRoot(m_root, SectionPath(kRootName, section)) : nullptr;
        return node ? node->GetValue(key) : nullptr;
    }

    void Clear() { FreeConfigRoot(std::exchange(m_root, nullptr)); }

private:
    static constexpr const char* kRootName = "guesses";

    KeyRoot* m_root = nullptr;
};

}  // namespace kiv
