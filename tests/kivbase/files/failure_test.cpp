// Each file operation fails in turn: success is reported only when it is true, and no bystander suffers.
#include "fixture.h"
#include "kivbase/files/file_copy.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/text_files.h"
#include "support/producer.h"

namespace kiv::test {
namespace {

// Runs file jobs under injected faults. Check repeats a job with each failure in turn, CheckTree
// compares the folder with what the outcome allows, and Restore puts the start tree back for the
// next run. Jobs work on m_start and report through a bool whether they claim success.
class Failures : public InScratch {
protected:
    struct Job {
        const char* name;
        std::function<bool()> run;
        FileTree written = {};  ///< With their contents after a success.
        Names removed = {};
    };

    void Check(const Job& job, Resource resource = Resource::File) const {
        SCOPED_TRACE(job.name);
        for (const Failure failure : {Failure::Once, Failure::ForGood}) {
            bool succeeded = false;
            Reset(m_start);
            FailEachInTurn(
                resource, failure, [&] { succeeded = job.run(); },
                [&](bool struck) {
                    // Failing without a fault is wrong, but succeeding despite one is fine as long
                    // as the tree is right.
                    EXPECT_TRUE(succeeded || struck);
                    const FileTree actual = Tree();
                    CheckTree(job, succeeded, actual);
                    Restore(actual);
                });
        }
    }

    /// After a failure, the files that the job was asked to change may be in any state.
    void CheckTree(const Job& job, bool succeeded, FileTree actual) const {
        // After a failure the job's own files are made equal in the copied tree, so the comparison
        // still covers every other file, including ones that should not be there.
        FileTree expected = m_start;
        for (const auto& [name, bytes] : job.written) {
            expected[name] = bytes;
            if (!succeeded) actual[name] = bytes;
        }
        for (const std::string& name : job.removed) {
            expected.erase(name);
            if (!succeeded) actual.erase(name);
        }
        EXPECT_EQ(actual, expected) << (succeeded ? "after a success" : "after a failure");
    }

    /// Touches only what changed, which keeps the hundreds of runs quick.
    void Restore(const FileTree& actual) const {
        // Only these names are cleaned up, so a job that creates something under another name
        // would spoil the runs after it.
        for (const char* made : {"to", "new", "wide"})
            std::filesystem::remove_all(NativePath(m_folder.Path(made)));
        for (const auto& [name, bytes] : m_start) {
            if (!actual.contains(name) || actual.at(name) != bytes) m_folder.Write(name, bytes);
        }
    }

    /// Ignores what the writes answer: closing alone must tell.
    bool WriteAndClose(eAccessMode access, uint32_t flags) const {
        // With buffers of 4 bytes, "ab" fits, "cde" overflows what is left, "fghijk" is larger
        // than a whole buffer, and "l" stays behind for the close to write.
        CKivFileOptions options{4, 4};
        OpenFile file(FileOpenBuffered(At("old"), access, kBinaryRaw, flags, &options));
        if (!file) return false;
        for (const char* piece : {"ab", "cde", "fghijk", "l"}) Write(*file, piece);
        return Close(file);
    }

    const FileTree m_start = {{"old", "0123"}, {"d/a.tmp", "hello"}, {"d/b.tmp", "x"}, {"d/s/c", "y"}};
};

TEST_F(Failures, Writing) {
    for (const uint32_t flags : {0u, kFileBufferWrites}) {
        Check({"write", [&] { return WriteAndClose(kAccessWrite, flags); }, {{"old", "abcdefghijkl"}}});
        Check({"append", [&] { return WriteAndClose(kAccessAppend, flags); }, {{"old", "0123abcdefghijkl"}}});
        Check({"update", [&] { return WriteAndClose(kAccessReadWrite, flags); }, {{"old", "abcdefghijkl"}}});
    }
}

TEST_F(Failures, ABufferedCallReportsTheWriteOutThatItMeets) {
    // Each call has to write out the two waiting bytes first: by overfilling the buffer, by
    // exceeding it, by flushing, by seeking or by reading.
    const std::function<bool(CKivFileHandleBase&)> calls[] = {
        [](auto& file) { return Write(file, "xyz"); }, [](auto& file) { return Write(file, "too large"); },
        [](auto& file) { return file.Flush() == 0; },
        [](auto& file) { return file.Seek(0, kSeekStart) == 0; },
        [](auto& file) { return Read(file, 1).size() == 1; }};
    for (const auto& call : calls) {
        CKivFileOptions options{4, 4};
        OpenFile file(FileOpenBuffered(Make("f", "0123456789"), kAccessReadWrite, kBinaryRaw,
                                       kFileBufferWrites, &options));
        EXPECT_TRUE(file->Seek(5, kSeekStart) == 0 && Write(*file, "ab"));
        // Fails just one write, so the call that meets it must report it; nothing later would.
        const Fault fullDisk(os::FileOperation::Write, 1, Failure::Once);
        EXPECT_FALSE(call(*file));
        EXPECT_EQ(file->Close(), 1);
    }
}

TEST_F(Failures, Copying) {
    const FileTree copied = {{"to/a.tmp", "hello"}, {"to/b.tmp", "x"}, {"to/s/c", "y"}};
    // Blocks of 2 split the 5 bytes into three writes, so faults also strike halfway through.
    Check({"copy",
           [&] { return FileCopySetBufSize(At("d\\a.tmp"), At("old"), true, 2) == 1; },
           {{"old", "hello"}}});
    // Neither this job nor the next lists a file as written, so `old` must stay intact even when
    // they fail.
    Check({"copy onto itself", [&] { return FileCopy(At("old"), At("OLD"), true) == 1; }});
    Check({"check onto itself", [&] { return !FileCopyPreCheck(At("old"), At("OLD"), nullptr, true); }});
    Check({"folder", [&] { return FileCopyDir(At("d"), At("to"), true, true); }, copied});
    Check({"tree", [&] { return FileCopyRecursive(At("d"), At("to")) == 1; }, copied});
    // The result starts with the UTF-16 little-endian byte order mark, followed by two bytes for
    // each character.
    Check({"convert",
           [&] { return FileANSI2UniCode(At("old").c_str(), At("wide").c_str()); },
           {{"wide", {'\xFF', '\xFE', '0', 0, '1', 0, '2', 0, '3', 0}}}});

    // Strikes the first open, which is that of the source; the old destination must still be there
    // afterwards.
    const Fault unreadable(os::FileOperation::Open, 1);
    EXPECT_EQ(FileCopy(At("d\\a.tmp"), At("old"), true), kFileCopyFailed);
    EXPECT_EQ(Tree(), m_start) << "the destination goes only once the source is open";
}

TEST_F(Failures, MovingAndDeleting) {
    Check({"move", [&] { return FileMove(At("old"), At("new")) == 1; }, {{"new", "0123"}}, {"old"}});
    // Nothing is listed as changed, so checking for the file must not empty or remove it, whatever
    // fails.
    Check({"ensure", [&] { return FileEnsureExistence(At("old")); }});
    Check({"pattern",
           [&] { return FileDeleteMultipleFiles(At("d"), "*.tmp", true); },
           {},
           {"d/a.tmp", "d/b.tmp"}});
    Check(
        {"remove", [&] { return FileRemoveDir(At("d"), true, true); }, {}, {"d/a.tmp", "d/b.tmp", "d/s/c"}});
}

TEST_F(Failures, ReadingGivesTheTruthOrNothing) {
    const auto load = [&] {
        void* block = nullptr;
        const uint32_t length = LoadFile(At("old"), &block);
        const HeapArray<char> bytes(static_cast<char*>(block));
        // A failed load must give length 0 along with the null block, so that the range is empty
        // and compares equal to "".
        EXPECT_EQ(std::string(bytes.get(), bytes.get() + length), bytes ? "0123" : "");
        return bytes != nullptr;
    };
    const auto sum = [&] {
        const uint32_t checksum = FileChecksum(At("d\\a.tmp"));
        // Zero is the answer for failure. Otherwise the sum is 'h' plus the bytes of "ello" read
        // as a little-endian word, 0x6F6C6C65; a sum over part of the file would match neither.
        EXPECT_TRUE(checksum == 0 || checksum == 0x6F6C6C65 + 'h');
        return checksum != 0;
    };
    const auto readLine = [&] {
        // Two-byte buffers spread the line over several reads. A fault in a later one must give
        // false, not a shortened line such as "he".
        CKivFileOptions options{2, 2};
        const OpenFile file(
            FileOpenBuffered(At("d\\a.tmp"), kAccessRead, kBinaryRaw, kFileBufferReads, &options));
        char line[9];
        if (!FileReadNextLine(file.get(), line, sizeof line)) return false;
        EXPECT_STREQ(line, "hello");
        return true;
    };
    Check({"load", load});
    Check({"checksum", sum});
    Check({"line", readLine});
}

TEST_F(Failures, RunningOutOfMemory) {
    const ScopedProducer host;
    const FileTree copied = {{"to/a.tmp", "hello"}, {"to/b.tmp", "x"}, {"to/s/c", "y"}};
    const Job jobs[] = {
        {"append",
         [&] { return WriteAndClose(kAccessAppend, kFileBufferWrites); },
         {{"old", "0123abcdefghijkl"}}},
        {"folder", [&] { return FileCopyDir(At("d"), At("to"), true, true); }, copied},
        {"tree", [&] { return FileCopyRecursive(At("d"), At("to")) == 1; }, copied},
    };
    // The same checks as for file faults, but here it is allocations that fail in turn.
    for (const Job& job : jobs) Check(job, Resource::Allocation);
}

TEST_F(Failures, APathValueIsWholeOrEmpty) {
    const ScopedProducer host;
    const std::string name(1000, 'n');  // too long for the strings' pools, whose blocks would hide the faults
    const KIVustring big = Kiv(name);
    const KIVustring text = Kiv("top\\" + name + "\\sub\\a.dat");
    const KivFileName start(text);
    // Pairs an edit with the path that it must give. SetPath keeps only the file name `a.dat`,
    // SetExtension replaces `dat`, AppendFolder drops the file name, and the last edit climbs from
    // `sub` to its parent.
    const std::pair<std::function<void(KivFileName&)>, std::string> edits[] = {
        {[&](auto& path) { path = KivFileName(text); }, Std(text)},
        {[&](auto& path) { path.SetPath(big); }, name + "\\a.dat"},
        {[&](auto& path) { path.SetExtension(big); }, "top\\" + name + "\\sub\\a." + name},
        {[&](auto& path) { path.AppendFolder(big); }, "top\\" + name + "\\sub\\" + name + "\\"},
        {[&](auto& path) { path = KivFileName(path.GetParentDirectoryPath(), ""); }, "top\\" + name + "\\"},
    };
    for (const auto& edit : edits) {
        KivFileName path = start;
        // Once an allocation has failed, all later ones fail too, so an edit cannot recover by
        // trying again. The path must then be empty, neither the old text nor a part of the new.
        FailEachInTurn(
            Resource::Allocation, Failure::ForGood, [&] { edit.first(path); },
            [&](bool struck) {
                EXPECT_EQ(Std(path.GetFullPath()), struck ? "" : edit.second);
                // Edits build on the current value, so each run must begin from the same path.
                path = start;
            });
    }
}

}  // namespace
}  // namespace kiv::test
