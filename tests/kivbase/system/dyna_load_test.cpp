#include "kivbase/system/dyna_load.h"

#include <gtest/gtest.h>

#include "kivbase/core/util_globals.h"
#include "kivbase/os/modules.h"
#include "kivbase/system/intrusive_hash.h"
#include "support/files.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

using Texts = std::vector<WideString>;

Texts ShownFailures() {
    Texts texts;
    for (const CaughtBox& box : TakeMessageBoxes()) {
        EXPECT_EQ(box.caption, KIV_W("Fatal Error"));
        EXPECT_EQ(box.style, 16u);
        texts.push_back(box.text);
    }
    return texts;
}

/// Copies the sample library to `path`, which lacks the extension, and answers the copy's whole path.
std::string InstallPlugin(const std::string& path) {
    const std::string source = os::ModulePath(DynaLoad("sample_plugin")).c_str();
    const std::string copy = path + source.substr(source.rfind('.'));
    WriteWholeFile(copy, ReadWholeFile(source));
    return copy;
}

TEST(DynaLoad, FindsALibraryInAnyCaseAndItsExports) {
    KivModuleHandle module = nullptr;
    void* answer = DynaLink("sample_plugin", "SampleAnswer", kDynaShowFailure, nullptr, &module);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(answer)(), 42);
    EXPECT_EQ(os::ModuleContaining(answer), module);

    DynaUnload(module);
    EXPECT_EQ(DynaLoad("SAMPLE_plugin"), module);
    EXPECT_EQ(GetDllFunctionAddress(module, KIV_W("SampleAnswer")), answer);
    EXPECT_EQ(GetDllFunctionAddress(module, KIV_W("sampleanswer")), nullptr);
    EXPECT_EQ(GetDllFunctionAddress(nullptr, KIV_W("malloc")), nullptr);
    EXPECT_EQ(DynaLoad("sample_plugin.dll"), nullptr);
    EXPECT_EQ(ShownFailures(), Texts{});
}

TEST(DynaLoad, ShowsWhatIsMissing) {
    KivModuleHandle module = DynaLoad("sample_plugin");
    EXPECT_EQ(DynaLink("sample_plugin", "Nope", kDynaShowFailure), nullptr);
    EXPECT_EQ(DynaLink("Absent", "Nope", kDynaShowFailure, nullptr, &module), nullptr);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(DynaLoad(nullptr, kDynaShowFailure), nullptr);
    EXPECT_EQ(ShownFailures(),
              (Texts{KIV_W("Missing entry point \"Nope\" in library sample_plugin"),
                     KIV_W("Could not locate Absent"),
                     KIV_W("Missing entry point \"Nope\" in library Absent"), KIV_W("Internal Error")}));
}

TEST(DynaLoad, NeverLoadsWhatIsLeftOfANameThatCannotBeHeld) {
    const std::string nameless = InstallPlugin("./");
    const std::string name(1000, 'n');  // too long for the strings' pools, whose blocks would hide the faults
    const ScopedProducer host;
    KivModuleHandle module = nullptr;
    FailEachInTurn(
        Resource::Allocation, Failure::ForGood, [&] { module = DynaLoad(name.c_str()); },
        [&](bool) { EXPECT_EQ(module, nullptr); });
    std::filesystem::remove(nameless);
}

/// In a process of its own, because what is loaded or remembered stays so.
bool RetriesOnlyWhatItDidNotRemember(const ScratchFolder& folder) {
    const std::string retried = folder.Path("retried");
    const std::string remembered = folder.Path("remembered");
    DynaLoad(retried.c_str());
    DynaLoad(remembered.c_str(), kDynaShowFailure | kDynaRememberFailure);
    InstallPlugin(retried);
    InstallPlugin(remembered);
    return DynaLoad(retried.c_str()) &&
           !DynaLoad(remembered.c_str(), kDynaShowFailure | kDynaExitOnFailure) &&
           ShownFailures().size() == 1;
}

TEST(DynaLoadDeathTest, RemembersAFailureOnlyWhenAsked) {
    const ScratchFolder folder;
    EXPECT_EXIT(std::exit(RetriesOnlyWhatItDidNotRemember(folder) ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(DynaLoadDeathTest, FatalFailureEndsTheProcessWithAnError) {
#if defined(_WIN32)
    constexpr int kMinusOne = -1;
#else
    constexpr int kMinusOne = 255;
#endif
    EXPECT_EXIT(DynaLoad("Absent", kDynaShowFailure | kDynaExitOnFailure), testing::ExitedWithCode(kMinusOne),
                "Could not locate Absent");
}

void LoadOnManyThreadsAndTearDown() {
    RunOnThreads(4, [](int) { DynaLoad("Sample_Plugin"); });
    void* answer = DynaLink("SAMPLE_PLUGIN", "SampleAnswer");

    std::fputs("<", stderr);
    GetKIVUtilGlobals()->TryTeardown();
    std::fputs(">", stderr);
    std::exit(answer && !os::ModuleContaining(answer) && !DynaLoad("Sample_Plugin") ? 0 : 1);
}

TEST(DynaLoadDeathTest, TeardownCleansUpOnceByTheFirstNameAndUnloads) {
    EXPECT_EXIT(LoadOnManyThreadsAndTearDown(), testing::ExitedWithCode(0), "<\\[cleaned up\\]>");
}

TEST(IntrusiveHash, VisitsByBucketAndLatestFirst) {
    struct Record {
        uint32_t HashValue() const { return key; }
        bool HasKeyOf(const Record& other) const { return key == other.key; }
        uint32_t key;
    };
    struct Collector : TIterator<Record> {
        void Visit(Record* record) override { keys.push_back(record->key); }
        std::vector<uint32_t> keys;
    };

    for (const bool pooled : {false, true}) {
        TKIVIHash<Record> table(3, true, pooled);
        table.Init();
        for (const uint32_t key : {5, 1, 3, 4, 2}) ASSERT_TRUE(table.Insert(New<Record>(Record{key})));
        EXPECT_EQ(table.Find({1})->entry->key, 1u);
        EXPECT_EQ(table.Find({7}), nullptr);
        Collector collector;
        table.Iterate(collector);
        EXPECT_EQ(collector.keys, (std::vector<uint32_t>{3, 4, 1, 2, 5}));
    }
}

}  // namespace
}  // namespace kiv::test
