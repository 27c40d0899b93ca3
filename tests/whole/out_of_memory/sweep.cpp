/*
 * Repeats an operation while its first, second and each later allocation fails in turn, until a
 * run meets no failure. StarvedHost brings on the shortage for the attempt alone and notes whether
 * the fatal message was shown; prepare and check run with memory. The blocks are counted with the
 * libraries torn down, before the first run and after the last, so the holder must go before the
 * second count.
 */
#include "sweep.h"

#include <optional>
#include <set>

#include "support/libraries.h"
#include "support/producer.h"

namespace kiv::test {
namespace {

class StarvedHost : public ScopedProducer {
public:
    StarvedHost(Shortage shortage, uint64_t nth)
        : m_shortage(shortage),
          m_fault(std::in_place, Resource::Allocation, nth,
                  shortage == Shortage::Once ? Failure::Once : Failure::ForGood) {
        // A pool's allocation always has the retry, so one failure alone never reaches its caller.
        if (shortage != Shortage::Once) m_fullPools.emplace();
    }

    // The fault ends before the message is passed on, so later allocations work again. Under
    // ForGood it stays.
    int ProduceScreen(uint32_t flags, const KIVustring& text, const KIVustring& caption) override {
        if (m_shortage == Shortage::UntilReported) m_fault.reset();
        return ScopedProducer::ProduceScreen(flags, text, caption);
    }

    // An empty m_fault means that ProduceScreen lifted it, which takes a message and so counts as
    // struck.
    bool Struck() const { return !m_fault || m_fault->Struck(); }

private:
    Shortage m_shortage;
    // Members are destroyed in reverse order, so the fault is lifted before the pools are
    // released.
    std::optional<FullPools> m_fullPools;
    std::optional<Fault> m_fault;
};

/// A path that lost its folder leads here. The libraries' own files do not count.
std::set<std::string> NamesInCurrentFolder() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() != ".log") names.insert(entry.path().filename().string());
    }
    for (const char* own : {"MemCover.txt", "user.cfg"}) names.erase(own);
    return names;
}

}  // namespace

std::string NameOf(const testing::TestParamInfo<Shortage>& shortage) {
    constexpr const char* kNames[] = {"Once", "UntilReported", "ForGood"};
    return kNames[static_cast<int>(shortage.param)];
}

void Sweep::FailEachAllocation(const Operation& operation) {
    TearDownLibraries();
    const int64_t blocks = LiveBlocks();
    const std::set<std::string> names = NamesInCurrentFolder();

    std::optional<DependencyHolder> holder;
    if (operation.held == Held::Kivbase) holder.emplace().AddDependency(GetKIVUtilGlobals());
    if (operation.held == Held::All) holder.emplace().AddDependency(GetCompressGlobals());
    if (holder) holder->SetupR();

    uint64_t nth = 0;
    // An attempt with five allocations takes six runs: the sixth is not struck and ends the loop.
    for (bool struck = true; struck && !HasFailure();) {
        // The trace also advances nth, so the loop cannot do without it.
        SCOPED_TRACE("failing allocation " + std::to_string(++nth));
        operation.prepare();
        bool quitting = false;
        {
            const StarvedHost host(GetParam(), nth);
            operation.attempt();
            struck = host.Struck();
            quitting = !host.screens.empty();
        }
        EXPECT_FALSE(quitting && GetParam() == Shortage::Once);
        operation.check(quitting);
        EXPECT_EQ(NamesInCurrentFolder(), names);
    }
    EXPECT_TRUE(nth > 1 || HasFailure() || GetParam() == Shortage::Once) << "the attempt allocated nothing";
    holder.reset();
    EXPECT_EQ(LiveBlocks(), blocks);
}

}  // namespace kiv::test
