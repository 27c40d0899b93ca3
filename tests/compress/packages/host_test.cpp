// What the host sees and decides: progress, texts, cancelling, and the test for a package.
#include "device.h"
#include "kivbase/files/memory_handle.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callbacks.h"

namespace kiv::test {
namespace {

void AnswerText(EMsgID, const CBDataBase* data) {
    const auto& query = static_cast<const CBDataGetAttr&>(*data);
    if (query.m_type != "text") return;
    query.m_value = query.m_name == std::string("ota_timeremaining") ? "## h ## min ##" : query.m_name;
}

class Host : public Device {
protected:
    Host() {
        DKIV_RegisterCallbackListener(AnswerText, EMsgGetAttribute);
        Lay(m_sample.package);
    }
    ~Host() override { DKIV_UnRegisterCallbackListener(AnswerText); }

    const Sample m_sample;
    ProgressLog m_log;
    CB_Dialog m_progress{ProgressLog::Function, -1};
};

/// A download that cannot seek, and whose every read takes a minute.
class SlowDownload : public CKivFileHandleMemory {
public:
    explicit SlowDownload(const std::string& bytes)
        : CKivFileHandleMemory(bytes.data(), bytes.size(), false, kAccessRead) {
        m_path = "https://maps.example/get/EU.v2.xpds?from=a/b.c";
        Open();
    }

    KivULong Read(void* buffer, KivULong count, KivLong itemSize) override {
        AdvanceClock(60'000);
        return CKivFileHandleMemory::Read(buffer, count, itemSize);
    }
    KivLong Seek(KivLong, eSeekMode) override { return -1; }
};

TEST_F(Host, SeesStepsSizesAndTheTimeLeftAtThePaceOfTheReads) {
    const std::string package = Package({Raw("a", std::string(300000, 'x'))});
    const int header = DataStart(package) - kPreamble;
    SlowDownload download(package);
    CKivPDSHandler handler;
    ASSERT_EQ(handler.SetupUnpack(&download, Kiv(m_maps), &m_progress, header + 10000), kPDSBudgetUsed);
    EXPECT_TRUE(Saved().contains("EU.v2.xml"));
    // Some 10,250 bytes in four minutes, and 290,000 to go.
    EXPECT_TRUE(m_log.Texts(PBMsgLine1).back().starts_with("1 h 5")) << m_log.Texts(PBMsgLine1).back();
    EXPECT_EQ(m_log.Texts(PBMsgLine2).back(), "10.0 KB of 293.2 KB downloaded");

    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSDone);
    EXPECT_EQ(m_log.Texts(PBMsgLine1).back(), "0 h 1 min ##");
    EXPECT_EQ(m_log.Values(PBMsgSetNumSteps), std::vector<int>{static_cast<int>(package.size())});
    EXPECT_EQ(m_log.Values(PBMsgStep), (std::vector{11, 4, header, 10000, 0x20000, 0x20000, 27856}));
}

TEST_F(Host, SeesARejectedFileAsAStepBack) {
    const std::string package = Package({Raw("a", "abc"), {"b", false, 4, 1, "defg"}});
    Lay(package);
    EXPECT_EQ(UnpackAtOnce(ProgressLog::Function), kPDSFileWriteError);
    EXPECT_EQ(m_log.position, static_cast<int>(package.size() - 4));
}

TEST_F(Host, ACancelInTheHeaderTouchesNoInstalledFile) {
    Install({{"poly0.cgd", "old"}});
    CKivPDSHandler handler;
    Begin(handler, 50, &m_progress);
    m_log.cancelWhen = [] { return true; };
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSCancelled);
    EXPECT_EQ(Maps(), (FileTree{{"poly0.cgd", "old"}}));
    EXPECT_EQ(Saved(), FileTree());
}

TEST_F(Host, APauseKeepsAllAndACancelErasesEveryListedFile) {
    Install({{"poly0.cgd", "old, and not reached"}, {"unlisted", "stays"}});
    CB_Dialog progress;
    CKivPDSHandler handler;
    Begin(handler, DataStart(m_sample.package) + 100, &progress);
    progress.Pause();
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSPaused);
    EXPECT_EQ(progress.GetMessageLine1(), "ota_paused");

    progress.Cancel();
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSCancelled);
    EXPECT_EQ(progress.GetMessageLine2(), "ota_canceled");
    EXPECT_FALSE(handler.CanContinueUnpack());
    EXPECT_EQ(Maps(), (FileTree{{"unlisted", "stays"}}));
    EXPECT_EQ(Saved(), FileTree());
}

TEST_F(Host, APauseThatEndsAtOnceIsNeverTakenForACancel) {
    m_log.cancelWhen = [&] {
        m_progress.Is_Paused() ? m_progress.Unpause() : m_progress.Pause();
        return false;
    };
    CKivPDSHandler handler;
    int result = Begin(handler, kUnlimited, &m_progress);
    while (result == kPDSPaused) result = handler.ContinueUnpack(kUnlimited);
    EXPECT_EQ(result, kPDSDone);
}

TEST_F(Host, EveryFileIsTestedByItsOwnSignature) {
    const std::string bare = m_folder.Write("bare", kSignatureBytes);
    const std::string other = m_folder.Write("other", "something else");
    EXPECT_TRUE(PDSHandler_IsPDSValid(bare.c_str()));
    EXPECT_FALSE(PDSHandler_IsPDSValid(other.c_str()));
    EXPECT_FALSE(PDSHandler_IsPDSValid(m_folder.Path("missing").c_str()));
    EXPECT_EQ(PDSHandler_Unpack(m_folder.Path("missing").c_str(), "", false, nullptr), kPDSNoSource);

    CKivPDSHandler handler;
    const auto test = [&](const std::string& path) {
        return handler.IsPDSFileValid(OpenFile(FileOpen(Kiv(path), kAccessRead)).get());
    };
    EXPECT_EQ(test(bare), kPDSDone);
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSNoSource);
    EXPECT_EQ(test(other), kPDSBadSignature);

    Begin(handler, 50);
    EXPECT_EQ(handler.IsPDSFileValid(m_source.get()), kPDSDone);
    EXPECT_FALSE(CKivPDSHandler(handler).CanContinueUnpack());
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSDone);
    EXPECT_EQ(handler.IsPDSFileValid(m_source.get()), kPDSDone);  // It stands at its end now.
    EXPECT_EQ(test(other), kPDSBadSignature);
}

}  // namespace
}  // namespace kiv::test
