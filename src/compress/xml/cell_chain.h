/// @file
/// Building and freeing the cells of an `XmlNodeList` or an `XmlNamedNodeMap`.
#pragma once

#include <utility>

#include "compress/xml/records.h"
#include "kivbase/core/heap.h"

namespace kiv::xml {

template <class Cell>
void FreeCells(Cell* first) {
    while (first) Delete(std::exchange(first, first->next));
}

/// Cells under construction; freed unless released.
template <class Cell>
class CellChain {
public:
    CellChain() = default;
    ~CellChain() { FreeCells(m_first); }
    CellChain(const CellChain&) = delete;
    CellChain& operator=(const CellChain&) = delete;

    [[nodiscard]] bool Append(XmlNode* node) {
        *m_end = New<Cell>(Cell{node, nullptr});
        if (!*m_end) return false;
        m_end = &(*m_end)->next;
        return true;
    }

    /// Gives the cells to the caller; null when there are none.
    Cell* Release() {
        m_end = &m_first;
        return std::exchange(m_first, nullptr);
    }

private:
    Cell* m_first = nullptr;
    Cell** m_end = &m_first;
};

}  // namespace kiv::xml
