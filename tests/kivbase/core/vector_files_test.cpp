/*
 * Writes vectors to files and reads them back in two forms: bare elements, and a flattened record
 * with a header before them. Each test starts with a vector of 1 and 2 and a scratch folder.
 * Truncated data, failing file operations and impossible header values check that a reader reports
 * or survives bad input and reserves no more than the data needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivbase/core/vector.h"
#include "kivbase/files/file_io.h"
#include "support/files.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;
using Words = std::vector<uint32_t>;

// The s suffix keeps the zero bytes, at the first of which a plain literal would end. The record
// has 26 bytes; tests below overwrite four of them at offset 10 for the capacity and at 14 for the
// count.
const std::string kRecord =
    "\0\0\0\0"
    "\1"
    "\10\0\0\0"
    "\0"
    "\10\0\0\0"
    "\2\0\0\0"
    "\1\0\0\0"
    "\2\0\0\0"s;

Words Contents(const TVector<uint32_t>& vector) {
    return {vector.begin(), vector.end()};
}

// Callers use the result within one statement: the temporary file stays open until that statement
// ends and is closed then.
OpenFile Reading(const std::string& bytes) {
    return OpenFile(FileOpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kAccessRead));
}

class VectorFiles : public testing::Test {
protected:
    VectorFiles() {
        m_vector.Add(1);
        m_vector.Add(2);
    }

    // Must come before m_path, which is initialized from it.
    ScratchFolder m_folder;
    KIVustring m_path = m_folder.Path("vector").c_str();
    TVector<uint32_t> m_vector;
};

TEST_F(VectorFiles, BareElementsRoundTrip) {
    // Writing no elements succeeds without creating a file.
    EXPECT_TRUE(TVector<uint32_t>().WriteToFile(m_path, false));
    EXPECT_FALSE(m_folder.Has("vector"));

    ASSERT_TRUE(m_vector.WriteToFile(m_path, false));
    {
        const OpenFile file(FileOpen(m_path, kAccessAppend));
        // Starts at index 1 and stops at the end of the vector despite the huge limit, so a single
        // 2 is appended. Starting at index 2, just past the last element, is refused.
        EXPECT_TRUE(m_vector.WriteToFile(file.get(), 1, UINT32_MAX));
        EXPECT_FALSE(m_vector.WriteToFile(file.get(), 2, 0));
    }
    EXPECT_EQ(Contents(TVector<uint32_t>(m_path)), (Words{1, 2, 2}));
    // Passing true appends to the two elements already there.
    EXPECT_TRUE(m_vector.ReadFromFile(m_path, true));
    EXPECT_EQ(Contents(m_vector), (Words{1, 2, 1, 2, 2}));
}

TEST_F(VectorFiles, AFailedWriteIsReported) {
    bool written = false;
    FailEachInTurn(
        Resource::File, Failure::ForGood, [&] { written = m_vector.WriteToFile(m_path, false); },
        [&](bool struck) { EXPECT_EQ(written, !struck); });
}

TEST_F(VectorFiles, AShortReadLeavesDefaults) {
    // Six bytes hold one whole element and half of the next. The half is discarded, so the second
    // slot shows the default 9 and not 6.
    const std::string bytes = "\5\0\0\0\6\0"s;
    m_vector.SetDefault(9);
    EXPECT_FALSE(m_vector.ReadFromFile(Reading(bytes).get(), 3, false));
    EXPECT_EQ(Contents(m_vector), (Words{5, 9, 9}));

    TVector<uint32_t> fromNothing;
    EXPECT_TRUE(fromNothing.ReadFromFile(Reading("").get(), 0, false));
    EXPECT_EQ(fromNothing.Data(), nullptr);
}

TEST_F(VectorFiles, ARestOfFileThatCannotBeMeasuredOrIsNoneReadsNothing) {
    ASSERT_TRUE(m_vector.WriteToFile(m_path, false));
    const OpenFile file(FileOpen(m_path, kAccessRead));
    {
        const Fault unknownPosition(os::FileOperation::Query, 1);
        // A count of 0 asks for the rest of the file, which needs the position and size. When they
        // cannot be had, the read fails before it touches the vector.
        EXPECT_FALSE(m_vector.ReadFromFile(file.get(), 0, true));
    }
    EXPECT_EQ(Contents(m_vector), (Words{1, 2}));

    // The file has 8 bytes, so the remainder from 100 would be negative. It must count as nothing
    // left and not wrap to a huge length.
    ASSERT_EQ(FileSeek(file.get(), 100, kSeekStart), 0);
    EXPECT_TRUE(m_vector.ReadFromFile(file.get(), 0, true));
    EXPECT_EQ(Contents(m_vector), (Words{1, 2}));
}

TEST_F(VectorFiles, FlattenedRecordKeepsEveryByte) {
    // The temporary file is closed at the end of this statement, so the bytes are complete when
    // they are read back.
    m_vector.FlattenMe(OpenFile(FileOpen(m_path, kAccessWrite)).get());
    EXPECT_EQ(m_folder.Read("vector"), kRecord);

    uint32_t borrowed[] = {7, 7, 7};
    TVector<uint32_t> read(borrowed, 3, false, false);
    // The vector lets go of the borrowed array and reads into memory of its own, so the array
    // keeps its sevens.
    read.UnflattenMe(Reading(kRecord).get());
    EXPECT_EQ(Contents(read), (Words{1, 2}));
    EXPECT_EQ(read.ChunkSize(), 8u);
    EXPECT_EQ(borrowed[0], 7u);
}

TEST_F(VectorFiles, AStoredCapacityReservesOnlyWhatTheCountNeeds) {
    // 3 GB, and more than the heap can give, were they taken at their word.
    for (const std::string& capacity : {"\0\0\0\x30"s, "\xff\xff\xff\xff"s}) {
        const std::string record = std::string(kRecord).replace(10, 4, capacity);
        TVector<uint32_t> read;
        read.UnflattenMe(Reading(record).get());
        EXPECT_EQ(Contents(read), (Words{1, 2}));
        EXPECT_EQ(read.Capacity(), 2u);

        // Keeps only the 18 bytes before the elements and sets the count to zero. The stored
        // capacity is then ignored altogether, and the space held from the previous read is given
        // up.
        const std::string header = std::string(record.substr(0, 18)).replace(14, 4, 4, '\0');
        read.UnflattenMeAdmin(Reading(header).get(), false);
        EXPECT_EQ(std::pair(read.Count(), read.Capacity()), std::pair(0u, 0u));
    }
}

TEST_F(VectorFiles, ADamagedRecordReadsAsEmpty) {
    const auto with = [](size_t at, const std::string& bytes) {
        return std::string(kRecord).replace(at, 4, bytes);
    };
    // The cases are a header one byte short, a last element one byte short, a capacity of 1 below
    // the count of 2, and a count of 3 with two elements present.
    for (const std::string& damaged :
         {kRecord.substr(0, 17), kRecord.substr(0, 25), with(10, "\1\0\0\0"s), with(14, "\3\0\0\0"s)}) {
        // Starts out filled, so a count of zero proves that the failed read emptied it.
        TVector<uint32_t> read = m_vector;
        read.UnflattenMe(Reading(damaged).get());
        EXPECT_EQ(read.Count(), 0u);
    }
}

}  // namespace
}  // namespace kiv::test
