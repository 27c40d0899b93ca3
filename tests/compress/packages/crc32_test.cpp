#include "compress/package/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <random>
#include <vector>

#include "support/seam.h"

namespace kiv::test {
namespace {

// Where the processor has carry-less multiplies the bytes are folded with them, sixteen at a time, and the
// ends go the plain way; every length, start and value so far must give zlib's answer.
TEST(Crc32, GivesZlibsAnswerEitherWay) {
    std::vector<uint8_t> data(300000);
    std::mt19937 random(7);
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());

    for (const bool plain : {false, true}) {
        std::optional<PlainLoops> hidden;
        if (plain) hidden.emplace();
        for (const size_t start : {0, 1, 7, 15}) {
            for (size_t length = 0; length <= 300; length += length < 140 ? 1 : 13) {
                for (const uint32_t crc : {0u, 0xFFFFFFFFu, 0x1D0C5A17u}) {
                    const std::span<const uint8_t> bytes(&data[start], length);
                    ASSERT_EQ(xpds::Crc32(crc, bytes), crc32(crc, bytes.data(), bytes.size()))
                        << "plain " << plain << ", start " << start << ", length " << length;
                }
            }
            const std::span<const uint8_t> all = std::span(data).subspan(start);
            ASSERT_EQ(xpds::Crc32(0, all), crc32(0, all.data(), all.size())) << plain << ", " << start;
        }
    }
}

}  // namespace
}  // namespace kiv::test
