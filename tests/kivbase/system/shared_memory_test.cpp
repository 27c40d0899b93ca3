#include "kivbase/system/shared_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kiv::test {
namespace {

constexpr MemoryMap_Protection kProtection{};

TEST(SharedMemory, AnotherProcessWritesWhatFits) {
    const std::string name = "block" + std::filesystem::current_path().filename().string();
    SharedMemory block(name.c_str(), (name + "lock").c_str(), 16, kProtection);
    ASSERT_TRUE(block);
    EXPECT_EXIT(
        {
            block.WriteData("twelve bytes", 12);
            block.WriteData("THIRTEEN BYTES", 13);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    char text[14] = {};
    block.ReadData(text, 13);
    EXPECT_STREQ(text, "");
    block.ReadData(text, block.ReadDataSize());
    EXPECT_STREQ(text, "twelve bytes");
}

TEST(SharedMemory, ABlockWithoutRoomForTheLengthHoldsNothing) {
    SharedMemory block(nullptr, nullptr, 3, kProtection);
    char text[] = "same";
    block.WriteData("lost", 4);
    block.ReadData(text, 4);
    EXPECT_STREQ(text, "same");
    EXPECT_EQ(block.ReadDataSize(), 0u);
}

}  // namespace
}  // namespace kiv::test
