// Copying one file. Progress handles belong to a higher layer, which the file code reaches only from here.
#include "kivbase/files/file_copy.h"

#include "kivbase/files/current_manager.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/paths.h"
#include "kivbase/messaging/cb_dialog.h"

namespace {

namespace os = kiv::os;

enum class Verdict {
    Unknown,  ///< The source is no file, or a question went unanswered: nothing may be touched.
    UpToDate,
    Create,
    Replace,
};

struct Decision {
    Verdict verdict = Verdict::Unknown;
    uint32_t sourceSize = 0;
};

Verdict JudgeTarget(const char* from, const char* to, uint32_t sourceSize, bool force) {
    os::FileFacts target;
    const os::Lookup lookup = os::QueryPath(to, target);
    if (lookup == os::Lookup::Failed) return Verdict::Unknown;
    if (lookup == os::Lookup::Missing || target.isFolder) return Verdict::Create;
    if (!force && static_cast<uint32_t>(target.size) == sourceSize) return Verdict::UpToDate;
    switch (kiv::FindSameEntry(from, to)) {
        case os::Lookup::Found: return Verdict::UpToDate;
        case os::Lookup::Missing: return Verdict::Replace;
        default: return Verdict::Unknown;
    }
}

Decision Decide(const KIVustring& from, const KIVustring& to, bool force) {
    os::FileFacts source;
    if (os::QueryPath(from.c_str(), source) != os::Lookup::Found || source.isFolder) return {};
    const auto size = static_cast<uint32_t>(source.size);
    return {JudgeTarget(from.c_str(), to.c_str(), size, force), size};
}

/// How a copy is cut into blocks, and how those are reported.
struct Pace {
    uint32_t blockSize;
    uint32_t blocksPerStep;
    bool stepsAtEnd;
};

/// Few steps, so that a host's progress display does not slow the copy.
constexpr Pace kStandardPace{.blockSize = 8192, .blocksPerStep = 100, .stepsAtEnd = true};

class Copier {
public:
    Copier(CFileMgr& manager, Pace pace, CB_Dialog* progress)
        : m_manager(manager), m_pace(pace), m_progress(progress) {}

    int32_t Run(const KIVustring& from, const KIVustring& to, bool force) {
        const Decision decision = Decide(from, to, force);
        if (decision.verdict == Verdict::Unknown) return kFileCopyFailed;
        const int32_t result =
            decision.verdict == Verdict::UpToDate ? Skip(decision.sourceSize) : Copy(from, to, decision);
        if (result == kFileCopyDone && m_progress && m_pace.stepsAtEnd) m_progress->Step(1);
        return result;
    }

private:
    /// Makes the steps that copying would have made.
    int32_t Skip(uint32_t size) {
        for (uint64_t done = 0; m_progress && done < size; done += m_pace.blockSize) CountBlock();
        return kFileCopyDone;
    }

    int32_t Copy(const KIVustring& from, const KIVustring& to, const Decision& decision) {
        // All that can fail without the old destination being touched comes first.
        const kiv::OpenFile source(m_manager.Open(from, kAccessRead, kBinaryRaw));
        const kiv::HeapArray<char> block = source ? kiv::AllocateArray<char>(m_pace.blockSize) : nullptr;
        if (!block) return kFileCopyFailed;
        if (decision.verdict == Verdict::Replace) os::EraseFile(to.c_str());
        kiv::OpenFile target(m_manager.Open(to, kAccessWrite, kBinaryRaw));
        if (!target) return kFileCopyFailed;

        uint64_t copied = 0;
        while (const uint32_t count = source->Read(block.get(), m_pace.blockSize)) {
            if (target->Write(block.get(), count) != count) return kFileCopyFailed;
            copied += count;
            if (!m_progress) continue;
            CountBlock();
            if (m_progress->Is_Cancelled()) return kFileCopyCancelled;
        }
        const bool whole = copied >= decision.sourceSize && !source->LastReadFailed();
        return kiv::Close(target) && whole ? kFileCopyDone : kFileCopyFailed;
    }

    void CountBlock() {
        if (++m_blocks % m_pace.blocksPerStep == 0) m_progress->Step(1);
    }

    CFileMgr& m_manager;
    Pace m_pace;
    CB_Dialog* m_progress;
    uint64_t m_blocks = 0;
};

}  // namespace

bool CFileMgr::CopyPreCheck(const KIVustring& from, const KIVustring& to, KivULong* fromSize, bool force) {
    const Decision decision = Decide(from, to, force);
    if (fromSize) *fromSize = decision.sourceSize;
    if (decision.verdict == Verdict::Replace) os::EraseFile(to.c_str());
    return decision.verdict != Verdict::UpToDate;
}

int32_t CFileMgr::Copy(const KIVustring& from, const KIVustring& to, bool force, CB_Dialog* progress) {
    return Copier(*this, kStandardPace, progress).Run(from, to, force);
}

int32_t CFileMgr::CopySetBufSize(const KIVustring& from, const KIVustring& to, bool force, uint32_t blockSize,
                                 CB_Dialog* progress) {
    if (blockSize == 0) return kFileCopyFailed;
    const Pace pace{.blockSize = blockSize, .blocksPerStep = 1, .stepsAtEnd = false};
    return Copier(*this, pace, progress).Run(from, to, force);
}

bool FileCopyPreCheck(const KIVustring& from, const KIVustring& to, KivULong* fromSize, bool force) {
    const auto manager = kiv::UseFileMgr();
    return manager && manager->CopyPreCheck(from, to, fromSize, force);
}

int32_t FileCopy(const KIVustring& from, const KIVustring& to, bool force, CB_Dialog* progress) {
    const auto manager = kiv::UseFileMgr();
    return manager ? manager->Copy(from, to, force, progress) : kFileCopyFailed;
}

int32_t FileCopy(const KIVustring& name, const KIVustring& fromFolder, const KIVustring& toFolder, bool force,
                 CB_Dialog* progress) {
    return FileCopy(kiv::JoinPath(fromFolder, name.view()), kiv::JoinPath(toFolder, name.view()), force,
                    progress);
}

int32_t FileCopySetBufSize(const KIVustring& from, const KIVustring& to, bool force, uint32_t blockSize,
                           CB_Dialog* progress) {
    const auto manager = kiv::UseFileMgr();
    return manager ? manager->CopySetBufSize(from, to, force, blockSize, progress) : kFileCopyFailed;
}
