#include "compress/codec/code_lengths.h"

#include <algorithm>
#include <tuple>

#include "compress/codec/deflate_format.h"

namespace kiv::codec {
namespace {

struct Leaf {
    uint32_t frequency;
    uint32_t symbol;

    bool operator<(const Leaf& other) const {
        return std::tie(frequency, symbol) < std::tie(other.frequency, other.symbol);
    }
};

using LeafStore = std::array<Leaf, kLiteralAlphabet>;
using LeavesPerLength = std::array<uint32_t, kMaxCodeBits + 1>;

/// The symbols that get a code, rarest first.
std::span<const Leaf> GatherLeaves(std::span<const uint32_t> frequencies, LeafStore& store) {
    size_t count = 0;
    for (uint32_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        if (frequencies[symbol] > 0) store[count++] = {frequencies[symbol], symbol};
    }
    // A complete code has two leaves. Low symbols keep the list of lengths short.
    if (count == 0) store[count++] = {1, 0};
    if (count == 1) store[count++] = {1, store[0].symbol < 2 ? store[0].symbol + 1 : 0};
    std::sort(store.begin(), store.begin() + count);
    return {store.data(), count};
}

/// Builds the tree and counts its leaves by depth; those deeper than `maxBits` count as that deep.
///
/// Joined nodes come about in order of weight, so the lightest node is always the next leaf or the next
/// joined one. A tie goes to the leaf, which keeps the tree shallow.
LeavesPerLength CountDepths(std::span<const Leaf> leaves, unsigned maxBits) {
    std::array<uint32_t, 2 * kLiteralAlphabet> weights{};
    std::array<uint16_t, 2 * kLiteralAlphabet> parents{};
    for (size_t i = 0; i < leaves.size(); ++i) weights[i] = leaves[i].frequency;

    const size_t root = 2 * leaves.size() - 2;
    size_t nextLeaf = 0;
    size_t nextJoined = leaves.size();
    for (size_t node = leaves.size(); node <= root; ++node) {
        for (int side = 0; side < 2; ++side) {
            const bool takeLeaf =
                nextLeaf < leaves.size() && (nextJoined == node || weights[nextLeaf] <= weights[nextJoined]);
            const size_t child = takeLeaf ? nextLeaf++ : nextJoined++;
            weights[node] += weights[child];
            parents[child] = static_cast<uint16_t>(node);
        }
    }

    std::array<uint8_t, 2 * kLiteralAlphabet> depths{};
    LeavesPerLength counts{};
    for (size_t node = root; node-- > 0;) {
        depths[node] = static_cast<uint8_t>(std::min(depths[parents[node]] + 1u, maxBits));
        if (node < leaves.size()) ++counts[depths[node]];
    }
    return counts;
}

/// Makes room for the leaves that were lifted to `maxBits`. Each step moves the deepest shorter leaf one
/// level down and gives it one of them as a sibling, which frees one pattern of the longest length.
void RemoveExcess(LeavesPerLength& counts, unsigned maxBits) {
    uint32_t patterns = 0;
    for (unsigned length = 1; length <= maxBits; ++length) patterns += counts[length] << (maxBits - length);
    for (; patterns > 1u << maxBits; --patterns) {
        unsigned length = maxBits - 1;
        while (counts[length] == 0) --length;
        --counts[length];
        --counts[maxBits];
        counts[length + 1] += 2;
    }
}

}  // namespace

void ChooseCodeLengths(std::span<const uint32_t> frequencies, unsigned maxBits, std::span<uint8_t> lengths) {
    LeafStore store;
    const std::span<const Leaf> leaves = GatherLeaves(frequencies, store);
    LeavesPerLength counts = CountDepths(leaves, maxBits);
    RemoveExcess(counts, maxBits);

    std::fill(lengths.begin(), lengths.end(), 0);
    unsigned length = maxBits;
    for (const Leaf& leaf : leaves) {
        while (counts[length] == 0) --length;
        --counts[length];
        lengths[leaf.symbol] = static_cast<uint8_t>(length);
    }
}

}  // namespace kiv::codec
