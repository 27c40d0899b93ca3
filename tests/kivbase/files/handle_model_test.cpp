// Every kind of handle against an array of bytes, in one seeded run each.
#include <random>

#include "fixture.h"
#include "kivbase/files/memory_handle.h"

namespace kiv::test {
namespace {

// Drives a handle with random reads, writes, seeks, flushes and length queries, and keeps beside
// it a plain model of what should happen: the bytes in m_bytes and the place in m_position. Open
// sets up both sides and has to come first. Each Do method then performs one operation on the
// handle, checks its result and applies the same change to the model. After a step the handle's
// place must equal the model's, and after Close the stored bytes must equal m_bytes.
enum class Kind { Stream, Buffered, Memory };

struct Subject {
    const char* name;
    Kind kind;
    eAccessMode access;
};

constexpr Subject kSubjects[] = {
    {"StreamRead", Kind::Stream, kAccessRead},
    {"StreamWrite", Kind::Stream, kAccessWrite},
    {"StreamAppend", Kind::Stream, kAccessAppend},
    {"StreamReadWrite", Kind::Stream, kAccessReadWrite},
    {"BufferedRead", Kind::Buffered, kAccessRead},
    {"BufferedWrite", Kind::Buffered, kAccessWrite},
    {"BufferedAppend", Kind::Buffered, kAccessAppend},
    {"BufferedReadWrite", Kind::Buffered, kAccessReadWrite},
    {"MemoryRead", Kind::Memory, kAccessRead},
    {"MemoryWrite", Kind::Memory, kAccessWrite},
    {"MemoryAppend", Kind::Memory, kAccessAppend},
    {"MemoryReadWrite", Kind::Memory, kAccessReadWrite},
};

class HandleModel : public InScratch, public testing::WithParamInterface<Subject> {
protected:
    void Open(uint32_t bufferSize) {
        m_bytes = Pattern(Below(200));
        const KIVustring path = Make("model", m_bytes);
        CKivFileOptions options{bufferSize, bufferSize};
        if (m_kind == Kind::Memory) {
            // The array dies at the end of this block, so the handle is told to keep its own copy.
            TVector<char> data(m_bytes.data(), m_bytes.size(), false, false);
            m_file.reset(FileOpenMemory(data, true, m_access));
        } else {
            const uint32_t flags = m_kind == Kind::Buffered ? kFileBufferReads | kFileBufferWrites : 0;
            m_file.reset(FileOpenBuffered(path, m_access, kBinaryRaw, flags, &options));
            // Opening a file for writing empties it. A memory handle opened for writing keeps its
            // bytes, so the model is cleared in this branch alone.
            if (m_access == kAccessWrite) m_bytes.clear();
        }
        m_position = m_pinnedToEnd ? m_bytes.size() : 0;
    }

    void DoRead() {
        const uint32_t count = Below(40);
        std::string bytes(count, '\0');
        const uint32_t got = m_file->Read(bytes.data(), count);
        if (m_access == kAccessWrite || m_pinnedToEnd) return ExpectRefused(got);
        ASSERT_LE(got, count);
        // A seek may have left the place past the end, where substr would throw, so the start is
        // clipped. The slice also catches short reads: at 45 of 50 bytes, a read of 20 must return
        // 5.
        ASSERT_EQ(bytes.substr(0, got), m_bytes.substr(std::min(m_position, m_bytes.size()), count));
        m_position += got;
    }

    void DoWrite() {
        // At least one byte is written, so that an accepted write can't return the 0 of a refused
        // one.
        std::string bytes(1 + Below(40), '\0');
        for (char& byte : bytes) byte = static_cast<char>(m_random());
        const uint32_t written = m_file->Write(bytes.data(), bytes.size());
        if (m_access == kAccessRead) return ExpectRefused(written);
        ASSERT_EQ(written, bytes.size());
        // A stream opened for appending writes at the end wherever it was moved; a memory handle
        // writes at its place.
        if (m_access == kAccessAppend && m_kind != Kind::Memory) m_position = m_bytes.size();
        // Growing comes first, because replace throws past the end and a gap must read as zeros.
        // With 10 bytes, a write of 4 at 15 gives 19 bytes, of which 10 to 14 are zero.
        m_bytes.resize(std::max(m_bytes.size(), m_position + written));
        m_bytes.replace(m_position, written, bytes);
        m_position += written;
    }

    /// Mostly short hops, which stay inside a buffer; now and then past the end or before the start.
    void DoSeek() {
        const auto mode = static_cast<eSeekMode>(Below(3));
        const int64_t near = static_cast<int64_t>(m_position) + Below(24) - 16;
        const int64_t target = Below(3) ? near : Below(m_bytes.size() + 10);
        // This case is left out because a file takes a negative offset from the start as a large
        // unsigned one and does not refuse it.
        if (target < 0 && mode == kSeekStart) return;
        // The mode is the index, so the order must match the numbering of eSeekMode. For target 12
        // in 20 bytes, a seek from the end passes -8.
        const size_t bases[] = {0, m_position, m_bytes.size()};
        const int32_t result = m_file->Seek(static_cast<int32_t>(target - bases[mode]), mode);
        // A target before the start is refused and the place stays. A buffered append handle
        // reports success but does not move.
        ASSERT_EQ(result, target < 0 && !m_pinnedToEnd ? -1 : 0);
        if (target >= 0 && !m_pinnedToEnd) m_position = target;
    }

    void DoFlush() {
        ASSERT_EQ(m_file->Flush(), 0);
        ASSERT_EQ(Stored(), m_bytes);
    }

    void ExpectRefused(uint32_t result) const {
        EXPECT_EQ(result, m_kind == Kind::Buffered ? CKivFileHandleBase::kWrongDirection : 0);
    }

    std::string Stored() const {
        if (m_kind != Kind::Memory) return m_folder.Read("model");
        const TVector<char>& array = static_cast<CKivFileHandleMemory&>(*m_file).ByteArray();
        return {array.begin(), array.end()};
    }

    uint32_t Below(size_t limit) { return m_random() % limit; }

    const Kind m_kind = GetParam().kind;
    const eAccessMode m_access = GetParam().access;
    // Computed from the two members above, which therefore have to be declared before it.
    const bool m_pinnedToEnd = m_kind == Kind::Buffered && m_access == kAccessAppend;
    // The fixed seed makes a failing run repeatable. The sequence runs on across the buffer sizes,
    // so each size meets different steps.
    std::mt19937 m_random{20};
    OpenFile m_file;
    std::string m_bytes;
    size_t m_position = 0;
};

TEST_P(HandleModel, AgreesWithAnArrayOfBytes) {
    for (const uint32_t bufferSize : {1, 7, 32, 0}) {
        Open(bufferSize);
        ASSERT_TRUE(m_file);
        // A failed ASSERT inside a Do method leaves only that method, so the loop has to ask for
        // failures itself.
        for (int step = 0; step < 400 && !HasFailure(); ++step) {
            SCOPED_TRACE(testing::Message() << "buffer " << bufferSize << ", step " << step);
            const uint32_t choice = Below(30);
            if (choice < 10) {
                DoRead();
            } else if (choice < 20) {
                DoWrite();
            } else if (choice < 26) {
                DoSeek();
            } else if (choice < 29) {
                ASSERT_EQ(m_file->Length(), static_cast<int32_t>(m_bytes.size()));
            } else {
                DoFlush();
            }
            ASSERT_EQ(m_file->Tell(), static_cast<int32_t>(m_position));
        }
        // Closing comes before the comparison because pending bytes may still sit in the buffer.
        ASSERT_EQ(m_file->Close(), 0);
        EXPECT_EQ(Stored(), m_bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(, HandleModel, testing::ValuesIn(kSubjects),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kiv::test
