/*
 * Maps files and shared memory through the system functions and checks how long the memory lives
 * and who sees it. A mapping made by `Create` and the views of it are released separately:
 * `CloseMapping` gives up the former and `System_MemoryUnMapFile` a view. The shared memory lasts
 * until both kinds of user are gone. Failures come back as null.
 */
#include "kivbase/os/mapping.h"

#include <gtest/gtest.h>

#include "kivbase/system/system_functions.h"
#include "support/files.h"

namespace kiv::test {
namespace {

void* Create(const char* name, uint32_t size) {
    return System_CreateSharedMemMapping(name, size, MemoryMap_Protection{});
}

char* View(void* mapping, uint32_t size) {
    return static_cast<char*>(System_MapMemView(mapping, size, MemoryMap_Protection{}));
}

TEST(Mapping, ShowsAWholeFile) {
    const ScratchFolder folder;
    // 9003 bytes end in the middle of the third page where pages have 4096 bytes, so the view must
    // cover more than whole pages.
    const std::string bytes = std::string(9000, 'x') + "end";
    const std::string path = folder.Write("Data.bin", bytes);
    void* view = System_MemoryMapFile(folder.Path("DATA.BIN").c_str(), 1, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string_view(static_cast<char*>(view), bytes.size()), bytes);
    System_MemoryUnMapFile(view, 0);

    EXPECT_EQ(System_MemoryMapFile(path.c_str(), 1, 1), nullptr);
    EXPECT_EQ(System_MemoryMapFile(folder.Write("empty", "").c_str(), 0, 0), nullptr);
    EXPECT_EQ(System_MemoryMapFile(folder.Path("missing").c_str(), 0, 0), nullptr);
    EXPECT_EQ(System_MemoryMapFile(folder.Path().c_str(), 0, 0), nullptr);
}

TEST(Mapping, IsSharedByNameUntilItsLastUserLetsGo) {
    // The process id keeps test runs at the same time from joining each other's mapping.
    const std::string name = "kiv-contract-" + std::to_string(System_GetProcessId());
    void* made = Create(name.c_str(), 100);
    void* joined = Create(name.c_str(), 1 << 20);
    char* first = View(made, 100);
    // A size of 0 asks for all of the mapping, here the 100 bytes it was made with, as index 99 is
    // read through it below.
    char* second = View(joined, 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(View(joined, 1 << 20), nullptr) << "it keeps the size it was made with";

    // Both mappings are closed while their views are in use, so from here on the views alone keep
    // the memory alive.
    os::CloseMapping(made);
    os::CloseMapping(joined);
    first[99] = 'x';
    System_MemoryUnMapFile(first, 0);
    EXPECT_EQ(second[99], 'x');
    System_MemoryUnMapFile(second, 0);

    void* fresh = Create(name.c_str(), 100);
    char* third = View(fresh, 100);
    ASSERT_NE(third, nullptr);
    // The last view is gone, so the same name yields new, zeroed memory instead of the 'x'.
    EXPECT_EQ(third[99], 0);
    System_MemoryUnMapFile(third, 0);
    os::CloseMapping(fresh);
}

TEST(Mapping, WithoutANameIsPrivate) {
    void* mappings[] = {Create(nullptr, 8), Create("", 8)};
    for (void* mapping : mappings) {
        char* view = View(mapping, 8);
        ASSERT_NE(view, nullptr);
        // Leaves an 'x' behind while both mappings are open, so the second would not read 0 if
        // they shared memory.
        EXPECT_EQ(std::exchange(view[0], 'x'), 0);
        System_MemoryUnMapFile(view, 8);
    }
    for (void* mapping : mappings) os::CloseMapping(mapping);
    EXPECT_EQ(Create(nullptr, 0), nullptr);
    EXPECT_EQ(View(nullptr, 8), nullptr);
}

}  // namespace
}  // namespace kiv::test
