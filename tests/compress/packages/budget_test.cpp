// One package gives the same files however its unpack is cut up.
#include <fstream>

#include "device.h"

namespace kiv::test {
namespace {

// Lays the sample package on the device before each test. `m_length` is computed from `m_sample`
// and must stay declared after it.
class Budget : public Device {
protected:
    Budget() { Lay(m_sample.package); }

    void ExpectInstalled() const {
        EXPECT_EQ(Maps(), m_sample.files);
        // Neither the saved header nor any part file may remain once the unpack is done.
        EXPECT_EQ(Saved(), FileTree());
    }

    const Sample m_sample;
    const uint32_t m_length = m_sample.package.size();
};

TEST_F(Budget, EveryBudgetIsKeptAndReadsNothingTwice) {
    for (const uint32_t budget : {16u, 17u, 31u, 100u, 203u, 777u, kUnlimited}) {
        SCOPED_TRACE(budget);
        Lay(m_sample.package);
        ProgressLog log;
        CB_Dialog progress(ProgressLog::Function, -1);
        CKivPDSHandler handler;
        int result = Begin(handler, budget, &progress);
        // The budget counts from the end of the preamble, so the first stop is measured from
        // there.
        for (uint32_t before = kPreamble; result == kPDSBudgetUsed; result = handler.ContinueUnpack(budget)) {
            const uint32_t spent = Position() - std::exchange(before, Position());
            // A chunk record needs 16 bytes and is not split, so up to 15 may go unspent: a budget
            // of 100 must use 85 to 100. Testing `spent <= budget` first keeps the subtraction
            // from wrapping.
            ASSERT_TRUE(spent <= budget && budget - spent < 16) << spent;
            // Files get their final names only at the very end, so none may show at a stop.
            ASSERT_FALSE(m_folder.Has("root/maps/data/roads.dat"));
        }
        EXPECT_EQ(result, kPDSDone);
        EXPECT_EQ(log.position, static_cast<int>(m_length));
        ExpectInstalled();
    }
}

TEST_F(Budget, TheExactBudgetLeavesOnlyTheRenaming) {
    CKivPDSHandler handler;
    // Every byte is paid for, yet the call still stops before the renaming.
    EXPECT_EQ(Begin(handler, m_length - kPreamble), kPDSBudgetUsed);
    EXPECT_TRUE(Saved().contains("NA.xml"));
    // Renaming reads nothing, so a budget of 0 is enough, and asking again after the end gives the
    // same answer.
    EXPECT_EQ(handler.ContinueUnpack(0), kPDSDone);
    EXPECT_EQ(handler.ContinueUnpack(0), kPDSDone);
    EXPECT_TRUE(handler.CanContinueUnpack());
    ExpectInstalled();
}

TEST_F(Budget, AChunkRecordIsNotSplit) {
    const uint32_t start = DataStart(m_sample.package);
    CKivPDSHandler handler;
    // Pays for the header and 15 bytes more, one too few for a record. The position stays at the
    // start of the data, so those 15 are not consumed.
    EXPECT_EQ(Begin(handler, start - kPreamble + 15), kPDSBudgetUsed);
    EXPECT_EQ(handler.ContinueUnpack(0), kPDSBudgetUsed);
    EXPECT_EQ(Position(), start);
}

TEST_F(Budget, ANewHandlerFinishesAfterAnyStop) {
    for (uint32_t stop = 0; stop < m_length; stop += 53) {
        SCOPED_TRACE(stop);
        Lay(m_sample.package);
        CKivPDSHandler first;
        Begin(first, stop);
        // The first handler forgets its unpack, so the next one has only the files on the disk to
        // go by.
        first.ResetUnpackMembers(false);
        EXPECT_EQ(first.ContinueUnpack(kUnlimited), kPDSNoSource);

        ProgressLog log;
        EXPECT_EQ(UnpackAtOnce(ProgressLog::Function), kPDSDone);
        EXPECT_EQ(log.position, static_cast<int>(m_length));
        ExpectInstalled();
    }
}

TEST_F(Budget, WhatIsOnTheDiskIsNotReadAgain) {
    const std::string large = NoiseBytes(20000);
    const std::string package = Package({Chunked("kept", m_sample.roads), Raw("large", large)});
    Lay(package);
    // `kept` is already installed and its stale part must not matter; `large` lacks its last 1000
    // bytes.
    Install({{"kept", m_sample.roads}, {"kept.part", "stale"}, {"large.part", large.substr(0, 19000)}});
    m_folder.Write("root/save/NA.xml.part", package.substr(kPreamble, 100));
    m_folder.Write("root/save/NA.xml", "of another package");

    CKivPDSHandler handler;
    // Pays for the header without the 100 bytes already saved, then for half of what `large`
    // lacks. Reading `kept` again would break the sum.
    EXPECT_EQ(Begin(handler, DataStart(package) - kPreamble - 100 + 500), kPDSBudgetUsed);
    // 500 bytes remain, but a budget of exactly 500 would stop before the renaming; one more lets
    // the call finish.
    EXPECT_EQ(handler.ContinueUnpack(501), kPDSDone);
    EXPECT_TRUE(Maps() == (FileTree{{"kept", m_sample.roads}, {"large", large}}));
    EXPECT_EQ(Saved(), FileTree());
}

TEST_F(Budget, LeftoversThatDoNotFitAreReplaced) {
    Install({{"data/roads.dat", TextBytes(1000) + "?"},
             {"data/roads.dat.part", m_sample.roads.substr(0, 400)},
             {"empty.part", "too long"},
             {"poly0.cgd", "old"},
             {"poly0.cgd.part", "wrong"}});
    m_folder.Write("root/save/NA.xml.part", TextBytes(5000));
    CKivPDSHandler handler;
    EXPECT_EQ(Begin(handler, kUnlimited), kPDSFileWriteError);  // Only the checksum shows the wrong part.
    // The same handler succeeds on the second try, so the part that failed its checksum is not
    // used again.
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSDone);
    ExpectInstalled();
}

TEST_F(Budget, ASourceMayStillBeGrowing) {
    // A host that counts what has arrived never meets an error; one that overstates it only has to retry.
    for (const bool counts : {true, false}) {
        uint32_t present = 20;
        Lay(m_sample.package.substr(0, present));
        CKivPDSHandler handler;
        // The counting host offers only what has arrived beyond the preamble. The other runs into
        // the end of the file, gets a read error and calls again.
        int result = Begin(handler, counts ? present - kPreamble : kUnlimited);
        for (; result != kPDSDone;
             result = handler.ContinueUnpack(counts ? present - Position() : kUnlimited)) {
            ASSERT_EQ(result, counts ? kPDSBudgetUsed : kPDSReadError);
            const std::string arrived = m_sample.package.substr(present, 23);
            // The temporary stream closes at the end of the statement, so the bytes are in the
            // file before the next call.
            std::ofstream(NativePath(m_package), std::ios::binary | std::ios::app) << arrived;
            // The last piece may be shorter than 23 bytes, so the count grows by what was really
            // added.
            present += arrived.size();
        }
        ExpectInstalled();
    }
}

TEST_F(Budget, PausesLoseNothing) {
    ProgressLog log;
    CB_Dialog progress(ProgressLog::Function, -1);
    int pausedAt = 0;
    log.cancelWhen = [&] {
        // Pauses once for each new position; without that check the unpack would pause again at
        // the same place after every `Unpause`.
        if (std::exchange(pausedAt, log.position) != log.position) progress.Pause();
        return false;
    };
    CKivPDSHandler handler;
    int pauses = 0;
    int result = Begin(handler, kUnlimited, &progress);
    for (; result == kPDSPaused; ++pauses) {
        // Continuing while still paused must change nothing, or the final count of pauses would be
        // off.
        EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSPaused);
        progress.Unpause();
        result = handler.ContinueUnpack(kUnlimited);
    }
    EXPECT_EQ(result, kPDSDone);
    EXPECT_EQ(pauses, 6);  // Before the header, three chunks and two raw files.
    EXPECT_EQ(log.position, static_cast<int>(m_length));
    ExpectInstalled();
}

}  // namespace
}  // namespace kiv::test
