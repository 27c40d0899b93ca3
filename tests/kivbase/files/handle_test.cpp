// What sets each kind of handle apart, and how handles are opened.
#include <atomic>
#include <future>

#include "fixture.h"
#include "kivbase/files/buffered_handles.h"
#include "kivbase/files/file_manager.h"
#include "kivbase/files/memory_handle.h"
#include "kivbase/files/stdio_handle.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

using os::FileOperation;
using Handles = InScratch;

// Opens files through the library's functions, its file manager and the handle classes themselves,
// and pins down where plain, buffered and memory handles agree or differ. The file tests work in
// the scratch folder of InScratch and compare what a handle reports with the bytes stored there.
// Many of them loop over no flags and this pair of flags, so that one set of expectations covers
// plain and buffered handles. A Fault counts or fails operations for as long as it lives, so its
// scope decides which calls it sees.
constexpr uint32_t kBuffered = kFileBufferReads | kFileBufferWrites;

TEST_F(Handles, OpeningCreatesFoldersOnlyForWritingAndAppending) {
    for (const uint32_t flags : {0u, kBuffered}) {
        // Both rounds start from an empty folder, since the first one leaves the folders that the
        // second has to create again.
        m_folder.Clear();
        EXPECT_FALSE(FileOpenBuffered(At("a\\b\\f"), kAccessRead, kBinaryRaw, flags));
        // Reading and writing together needs an existing file: it creates neither the file nor its
        // folders.
        EXPECT_FALSE(FileOpenBuffered(At("a\\b\\f"), kAccessReadWrite, kBinaryRaw, flags));
        EXPECT_FALSE(m_folder.Has("a"));
        EXPECT_TRUE(OpenFile(FileOpenBuffered(At("a\\b\\f"), kAccessWrite, kBinaryRaw, flags)));
        EXPECT_TRUE(OpenFile(FileOpenBuffered(At("c/d/g"), kAccessAppend, kBinaryText, flags)));
        EXPECT_EQ(Tree(), (FileTree{{"a/b/f", ""}, {"c/d/g", ""}}));
    }
    EXPECT_TRUE(OpenFile(FileOpenForRead(At("a\\b"), "f")));
    EXPECT_TRUE(OpenFile(FileOpen(KivFileName(At("a\\b"), "f"), kAccessRead)));
    EXPECT_FALSE(FileOpen(At("a"), kAccessRead));
    EXPECT_FALSE(FileOpen(At("a"), kAccessWrite));
    EXPECT_FALSE(FileOpen("", kAccessWrite));
    EXPECT_FALSE(FileOpen("", kAccessRead));
    // Values outside the two enumerations are refused although the file exists.
    EXPECT_FALSE(FileOpen(At("a\\b\\f"), kAccessRead, eBinaryMode{3}));
    EXPECT_FALSE(FileOpenBuffered(At("a\\b\\f"), eAccessMode{0}, kBinaryRaw, kBuffered));
}

TEST_F(Handles, ARefusedWriteIsTriedOnceMoreWhenItsFolderIsThere) {
    {
        // Just the first attempt fails, so the handle comes from the second one.
        const Fault refusedOnce(FileOperation::Open, 1, Failure::Once);
        EXPECT_TRUE(OpenFile(FileOpen(At("f"), kAccessWrite))) << "as if another thread made the folder";
    }
    // From here on no attempt succeeds. Two calls per open show that there is one retry and no
    // endless loop.
    const Fault refused(FileOperation::Open, 1);
    EXPECT_FALSE(FileOpen(At("f"), kAccessWrite));
    EXPECT_EQ(refused.Calls(), 2u);
    EXPECT_FALSE(FileOpen(At("a\\b\\f"), kAccessAppend));
    // The count runs on from 2. The missing folders are made although the file itself can't be
    // opened.
    EXPECT_EQ(refused.Calls(), 4u);
    EXPECT_TRUE(m_folder.Has("a/b"));
}

TEST_F(Handles, ThreadsOpenFilesInOneNewFolderAtOnce) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        // The round number gives the threads a folder that does not exist yet, so they compete to
        // create it each time.
        const std::string folder = "new" + std::to_string(round) + "\\deeper\\";
        std::atomic<int> opened = 0;
        RunOnThreads(kThreads, [&](int thread) {
            // Even threads open plain handles and odd ones buffered handles, so both ways of
            // opening meet in the same new folder.
            const uint32_t flags = thread % 2 == 0 ? 0 : kFileBufferWrites;
            if (OpenFile(
                    FileOpenBuffered(At(folder + std::to_string(thread)), kAccessWrite, kBinaryRaw, flags)))
                ++opened;
        });
        ASSERT_EQ(opened, kThreads) << "round " << round;
    }
}

TEST_F(Handles, TheClassFollowsTheAccessModeWhenAFittingFlagIsSet) {
    const KIVustring path = Make("f", "x");
    const auto open = [&](eAccessMode access, uint32_t flags) {
        return OpenFile(FileOpenBuffered(path, access, kBinaryRaw, flags));
    };
    // A flag that does not fit the access mode is ignored, and a plain handle comes back.
    EXPECT_TRUE(dynamic_cast<CKivFileHandleStdio*>(open(kAccessRead, kFileBufferWrites).get()));
    EXPECT_TRUE(dynamic_cast<CKivFileHandleStdio*>(open(kAccessAppend, kFileBufferReads).get()));
    // Asked directly, the file manager gives a buffered writer even for the flag that names reads.
    const OpenFile unmasked(
        GetKIVUtilGlobals()->GetFileMgr()->Open(path, kAccessWrite, kBinaryRaw, kFileBufferReads));
    EXPECT_TRUE(dynamic_cast<CKivWriteBuffer*>(unmasked.get()));

    // For reading and writing, either flag is enough to get the class that does both.
    const OpenFile both = open(kAccessReadWrite, kFileBufferReads);
    EXPECT_TRUE(dynamic_cast<CKivReadWriteBuffer*>(both.get()));
    EXPECT_EQ(both->Path(), path);
    EXPECT_EQ(both->AccessMode(), kAccessReadWrite);
}

TEST_F(Handles, AHostCanMakeAndDeriveThem) {
    // A derived handle is larger than the library's own class, yet OpenFile must be able to hold
    // and release it like the others.
    struct Larger : CKivFileHandleStdio {
        using CKivFileHandleStdio::CKivFileHandleStdio;
        char padding[500] = {};
    };
    const KIVustring path = Make("f", "abc");
    OpenFile derived(new Larger(path, kAccessRead, kBinaryRaw, 0, nullptr));
    // Constructing this class does not open the file: until Open is called, Tell and Close report
    // -1.
    EXPECT_EQ(derived->Tell(), -1);
    EXPECT_EQ(derived->Close(), -1);
    ASSERT_EQ(derived->Open(), 0);
    EXPECT_EQ(Read(*derived, 9), "abc");

    // The buffered class is usable straight after construction. The write follows the read without
    // a seek and lands at place 1, which turns abc into aBc.
    CKivReadWriteBuffer onStack(path, kAccessReadWrite, kBinaryRaw, 0, nullptr);
    EXPECT_EQ(Read(onStack, 1), "a");
    EXPECT_TRUE(Write(onStack, "B"));
    EXPECT_EQ(onStack.Close(), 0);
    EXPECT_EQ(onStack.Write("x", 1), 0u);
    EXPECT_EQ(m_folder.Read("f"), "aBc");
}

TEST_F(Handles, ReadCountsBytesAndFindsWhatAGrowingFileGains) {
    const KIVustring path = Make("f", Pattern(20000));
    for (const uint32_t flags : {0u, kBuffered}) {
        // The file is written afresh because the previous round has appended to it.
        const OpenFile file(FileOpenBuffered(Make("f", Pattern(20000)), kAccessRead, kBinaryRaw, flags));
        std::string buffer(16384, '\0');
        EXPECT_EQ(FileRead(file.get(), buffer.data(), 4, -1), 0u);
        // The result counts bytes and not items: 4 times 4096 is 16384, and the next call gets the
        // remaining 20000 - 16384 = 3616. A negative count reads nothing.
        EXPECT_EQ(FileRead(file.get(), buffer.data(), 4, 4096), 16384u);
        EXPECT_EQ(FileRead(file.get(), buffer.data(), 4, 4096), 3616u);
        EXPECT_EQ(Read(*file, 9), "");
        EXPECT_FALSE(file->LastReadFailed());
        // Reaching the end is not final. The temporary handle is gone after this statement, and
        // the next read must find its bytes.
        EXPECT_TRUE(Write(*OpenFile(FileOpen(path, kAccessAppend)), "more"));
        EXPECT_EQ(Read(*file, 9), "more");
    }
}

TEST_F(Handles, TheLengthFollowsAGrowingFileAndKeepsThePlace) {
    const KIVustring path = Make("f", "abc");
    for (const eAccessMode access : {kAccessRead, kAccessReadWrite}) {
        Make("f", "abc");
        const OpenFile file(FileOpen(path, access));
        EXPECT_EQ(Read(*file, 2), "ab");
        EXPECT_EQ(file->Length(), 3);
        // The first handle has already met the old end of the file. Its length must still go from
        // 3 to 6 while its place stays at 2, so that the next read begins with c.
        EXPECT_TRUE(Write(*OpenFile(FileOpen(path, kAccessAppend)), "def"));
        EXPECT_EQ(file->Length(), 6);
        EXPECT_EQ(file->Tell(), 2);
        EXPECT_EQ(Read(*file, 9), "cdef");
    }
}

TEST_F(Handles, ANegativeOffsetFromTheStartIsUnsigned) {
    const OpenFile file(FileOpen(Make("f", "abc"), kAccessRead));
    // As an unsigned offset INT32_MIN is 2147483648, one more than Tell and Length can return, so
    // both report -1 although the seek worked. Going back by 2147483647 then leaves the place at
    // 1.
    ASSERT_EQ(file->Seek(INT32_MIN, kSeekStart), 0);
    EXPECT_EQ(file->Tell(), -1);
    EXPECT_EQ(file->Length(), -1);
    ASSERT_EQ(file->Seek(-INT32_MAX, kSeekCurrent), 0);
    EXPECT_EQ(Read(*file, 9), "bc");
    EXPECT_EQ(file->Seek(0, eSeekMode{3}), -1);
}

TEST_F(Handles, LockedRangesExcludeOtherHandles) {
    const KIVustring path = Make("f", Pattern(100));
    for (const eAccessMode access : {kAccessReadWrite, kAccessRead}) {
        const OpenFile first(FileOpen(path, access));
        const OpenFile second(FileOpen(path, access));
        Read(*first, 10);  // the runtime has read further than that
        // The range starts at the handle's own place and covers bytes 10 to 19, however far the
        // runtime has read ahead. The second handle's bytes 0 to 9 lie next to it and don't clash.
        EXPECT_TRUE(FileLockBytes(first.get(), 10, true, false));
        EXPECT_TRUE(FileLockBytes(second.get(), 10, true, false));
        // Bytes 19 to 23 share just byte 19 with the first range, which is enough for a refusal.
        second->Seek(19, kSeekStart);
        EXPECT_FALSE(FileLockBytes(second.get(), 5, true, false));
        EXPECT_TRUE(FileLockBytes(first.get(), 10, false, false));
        EXPECT_TRUE(FileLockBytes(second.get(), 5, true, true));
    }
}

TEST_F(Handles, AWaitingLockIsGrantedOnceTheRangeIsReleased) {
    const OpenFile holder(FileOpen(Make("f", "bytes"), kAccessReadWrite));
    const OpenFile waiter(FileOpen(At("f"), kAccessReadWrite));
    ASSERT_TRUE(holder->LockBytes(5, true, false));
    auto granted = std::async(std::launch::async, [&] { return waiter->LockBytes(5, true, true); });
    GiveOthersAChance();
    // A wait of zero seconds only asks whether the lock is still pending. This must not become an
    // ASSERT: leaving before the release would destroy the future, whose destructor waits for a
    // thread that waits for the lock.
    EXPECT_EQ(granted.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_TRUE(holder->LockBytes(5, false, false));
    EXPECT_TRUE(granted.get());
    // The range now belongs to the waiter, so its former holder is refused.
    EXPECT_FALSE(holder->LockBytes(5, true, false));
}

TEST_F(Handles, TextModeTranslatesLineEndsWhereverAReadIsCut) {
    for (const uint32_t flags : {0u, kBuffered}) {
        // Buffers of 4 bytes make line ends fall across two fills.
        CKivFileOptions options{4, 4};
        OpenFile out(FileOpenBuffered(At("f"), kAccessWrite, kBinaryText, flags, &options));
        // Each LF gets a CR of its own, even after a CR that is already there, so "b\r\n" is
        // stored as "b\r\r\n".
        EXPECT_TRUE(Write(*out, "a\n\n") && out->Flush() == 0 && Write(*out, "b\r\n") &&
                    Write(*out, "cdefg\n"));
        EXPECT_TRUE(Close(out));
        EXPECT_EQ(m_folder.Read("f"), "a\r\n\r\nb\r\r\ncdefg\r\n");

        // Only a CR directly before an LF disappears, and the byte 0x1A ends the text. The length
        // still counts the 18 stored bytes, including those behind the mark.
        const KIVustring path = Make("f", "a\r\n\r\r\nb\rc\n\r\x1Ahidden");
        for (uint32_t piece = 1; piece < 14; ++piece) {
            const OpenFile in(FileOpenBuffered(path, kAccessRead, kBinaryText, flags, &options));
            std::string text;
            // The text has 9 characters, so 20 reads go well past its end, and the extra ones must
            // add nothing.
            for (int i = 0; i < 20; ++i) {
                text += Read(*in, piece);
                EXPECT_EQ(in->Length(), 18);
            }
            EXPECT_EQ(text, "a\n\r\nb\rc\n\r") << piece;
        }
    }
}

TEST_F(Handles, AppendingTextDropsAFinalEndMark) {
    // The mark has to go before the new text is added, or a reader in text mode would stop in
    // front of it.
    EXPECT_TRUE(Write(*OpenFile(FileOpen(Make("f", "a\r\n\x1A"), kAccessAppend, kBinaryText)), "b\n"));
    EXPECT_TRUE(Write(*OpenFile(FileOpen(At("f"), kAccessAppend, kBinaryText)), "c"));
    EXPECT_EQ(m_folder.Read("f"), "a\r\nb\r\nc");
}

TEST_F(Handles, BuffersTurnSmallTransfersIntoFew) {
    {
        // A Fault that never fires serves as a plain counter.
        const Fault writes(FileOperation::Write, Fault::kNever);
        const OpenFile file(FileOpenBuffered(At("f"), kAccessWrite, kBinaryRaw, kBuffered));
        for (int i = 0; i < 10000; ++i) Write(*file, "x");
        // Counted while the handle is still open, so bytes that wait in the buffer have caused no
        // call yet.
        EXPECT_EQ(writes.Calls(), 1u);
    }
    const OpenFile file(FileOpenBuffered(At("f"), kAccessRead, kBinaryRaw, kBuffered));
    {
        const Fault reads(FileOperation::Read, Fault::kNever);
        for (int i = 0; i < 10000; ++i) Read(*file, 1);
        EXPECT_EQ(reads.Calls(), 3u);
    }
    const Fault any(Resource::File, Fault::kNever);
    // The place 100 bytes back is still inside the buffer, so the seek needs no file operation.
    EXPECT_EQ(file->Seek(-100, kSeekCurrent), 0);
    EXPECT_EQ(any.Calls(), 0u);
}

TEST_F(Handles, DeletingAbandonsPendingBytesButFlushCommitsEvenThoseThatWentPastTheBuffer) {
    // Held by a plain pointer, because the test deletes the handle itself without closing it.
    CKivFileHandleBase* file = FileOpenBuffered(At("f"), kAccessWrite, kBinaryRaw, kBuffered);
    EXPECT_TRUE(Write(*file, Pattern(9000)));
    EXPECT_EQ(file->Flush(), 0);
    EXPECT_EQ(m_folder.Read("f"), Pattern(9000));
    // These bytes are neither flushed nor closed, so deleting the handle loses them and the file
    // keeps its 9000.
    EXPECT_TRUE(Write(*file, "pending"));
    delete file;
    EXPECT_EQ(m_folder.Read("f"), Pattern(9000));
}

TEST(MemoryHandle, BorrowedStorageTakesOnlyWhatFits) {
    char storage[] = "abcdef";
    const OpenFile file(FileOpenMemory(storage, 4, kAccessReadWrite));
    file->Seek(2, kSeekStart);
    // From place 2 of 4 there is room for two bytes: W and X are stored, and e and f behind the
    // borrowed range stay.
    EXPECT_EQ(file->Write("WXYZ", 4), 2u);
    EXPECT_EQ(file->Write("Z", 1), 0u);
    EXPECT_EQ(file->Tell(), 4);
    EXPECT_STREQ(storage, "abWXef");
    // Without storage the handle uses an array of its own, and the given size of 5 does not limit
    // it.
    EXPECT_TRUE(Write(*OpenFile(FileOpenMemory(nullptr, 5, kAccessWrite)), "an array that grows"));
}

TEST(MemoryHandle, AVectorIsCopiedOrBorrowed) {
    TVector<char> array;
    for (const char byte : std::string_view("abc")) array.Add(byte);
    EXPECT_TRUE(Write(*OpenFile(FileOpenMemory(array, true, kAccessWrite)), "a longer text"));
    // The borrowed array has room for 3 of the 4 bytes, so the write falls short but changes the
    // caller's array. The copy above left that array alone.
    EXPECT_FALSE(Write(*OpenFile(FileOpenMemory(array, false, kAccessWrite)), "WXYZ"));
    EXPECT_EQ(std::string(array.begin(), array.end()), "WXY");
}

TEST(MemoryHandle, GrowsByItsOwnBytes) {
    const std::string bytes = Pattern(1000);
    CKivFileHandleMemory file(bytes.data(), 1000, true, kAccessReadWrite);
    file.Open();
    file.Seek(0, kSeekEnd);
    // The source is the storage that has to grow for this write, so the bytes must survive its
    // move to a larger block.
    EXPECT_EQ(file.Write(file.ByteArray().Data(), 1000), 1000u);
    EXPECT_EQ(std::string(file.ByteArray().begin(), file.ByteArray().end()), bytes + bytes);
}

TEST(MemoryHandle, RefusesWhatItCannotHold) {
    CKivFileHandleMemory file(kAccessReadWrite);
    EXPECT_EQ(file.Write("a", 1), 0u);
    file.Open();
    file.ByteArray().SetPrivate(true);
    {
        const Fault noMemory(Resource::Allocation, 1);
        EXPECT_EQ(file.Write("a", 1), 0u);
    }
    file.Seek(INT32_MAX, kSeekStart);
    // Two steps of 2147483647 reach 4294967294. Three more bytes would end past the largest 32-bit
    // value and wrap round to 1, so the write is refused, and so is the seek by 5.
    file.Seek(INT32_MAX, kSeekCurrent);
    EXPECT_EQ(file.Write("abc", 3), 0u);
    EXPECT_EQ(file.Seek(5, kSeekCurrent), -1);
    EXPECT_EQ(file.Length(), 0);

    file.Close();
    EXPECT_EQ(file.Length(), -1);
    file.Open();
    // Opening again starts from the beginning and forgets the far place from before.
    EXPECT_EQ(file.Tell(), 0);
}

}  // namespace
}  // namespace kiv::test
