/*
 * Follows a name byte by byte through the trie, adding the branches it lacks, and frees them along
 * one list instead of by recursion.
 */
#include "compress/xml/attribute_index.h"

#include <utility>

#include "compress/xml/node_storage.h"

namespace kiv::xml {

AttributeIndex::~AttributeIndex() {
    while (m_newest) Mem_Free(std::exchange(m_newest, m_newest->older));
}

const XmlAttr** AttributeIndex::SlotFor(std::string_view name) {
    Branch* branch = &m_root;
    for (const char byte : name) {
        Branch** link = &branch->longer;
        while (*link && (*link)->byte != byte) link = &(*link)->alternative;
        if (!*link) {
            *link = Allocate(Branch{.byte = byte, .older = m_newest}, OnNoMemory::JustFail);
            if (!*link) return nullptr;
            // Linked at once, so the branches of a name that later runs out of memory are freed
            // too.
            m_newest = *link;
        }
        branch = *link;
    }
    return &branch->attr;
}

}  // namespace kiv::xml
