// After teardown, every entry point that reaches a manager answers its failure value and touches nothing.
// The arguments are good ones: most of these calls would succeed while the libraries are set up.
#include <gtest/gtest.h>

#include <utility>

#include "belongings.h"
#include "compress/compress.h"
#include "config/config.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

/// One call, as text, and whether it gave the answer that was due.
using Row = std::pair<const char*, bool>;

// Each of these macros turns one call into a row: its source text becomes the label, and the
// outcome is worked out on the spot. ANSWERS compares with an exact value, for failure values such
// as -1 that are not false, 0 or null.
#define ANSWERS(value, call) Row(#call " -> " #value, (call) == (value))
#define FAILS(call) Row(#call " -> false, 0 or null", !(call))
#define EMPTY(call) Row(#call " -> empty", (call).empty())

// The calls have already been made when this runs, while the braced list was built. Such a list is
// evaluated from left to right, so a row may rely on the effects of those above it. EXPECT_TRUE
// carries on after a miss, so one run names every wrong answer.
void Check(std::initializer_list<Row> rows) {
    for (const auto& [call, answered] : rows) EXPECT_TRUE(answered) << call;
}

// The constructor sets the libraries up, creates files, settings and packages, and takes the
// libraries down again. The test body then makes its calls, and the destructor compares the disk
// with what the constructor recorded. A call that answers correctly but still changes a file in
// the folder or the settings file therefore fails too.
class AfterTeardown : public testing::Test {
protected:
    AfterTeardown() {
        // Lives only until the end of this constructor, so everything that needs working libraries
        // must happen in here. Teardown comes before the test body starts.
        const Libraries libraries;
        Config_SetIntVal("S", "number", 1);
        Config_SetStrVal("S\\Sub", "text", "a");
        Config_SetSingleSignon("name", "password", false);
        // Opened now and kept open across teardown, so that the tests have a real handle to pass
        // to calls that can no longer serve it.
        m_handle.reset(FileOpen(m_file, kAccessReadWrite));
        const char* names[] = {"file"};
        // Both packages must really exist. Otherwise a later refusal to unpack could come from a
        // missing source instead of from the teardown.
        EXPECT_TRUE(PDSHandler_Pack(m_here.c_str(), names, 1, m_package.c_str(), m_here.c_str(), nullptr));
        EXPECT_TRUE(Comp_PackFiles_Legacy(m_here.c_str(), names, 1, m_legacy.c_str(), nullptr));
        // Both records are taken while the libraries are still up, so the comparison in the
        // destructor covers the teardown itself as well as the calls of the test.
        m_files = ReadTree(m_folder.Path());
        m_settings = ReadWholeFile("user.cfg");
    }

    ~AfterTeardown() override {
        // No call may have set a library up again behind the test's back.
        EXPECT_FALSE(GetKIVUtilGlobals()->IsInitialized() || GetConfigGlobals()->IsInitialized() ||
                     GetCompressGlobals()->IsInitialized());
        EXPECT_EQ(ReadTree(m_folder.Path()), m_files);
        EXPECT_EQ(ReadWholeFile("user.cfg"), m_settings);
    }

    // Must stay the first member: the paths below are built from it. Members are destroyed in
    // reverse order, so the open handle also goes before the folder does.
    ScratchFolder m_folder;
    const KIVustring m_here = Kiv(m_folder.Path(""));
    // The content begins with the UTF-8 byte order mark and goes on as a small XML document, which
    // gives StripUTF8Start and the XML loader something real to work on.
    const KIVustring m_file = Kiv(m_folder.Write("file", "\xEF\xBB\xBF<a>text</a>\n"));
    // Nothing is created under this name. A call that wrote to it would add an entry to the tree
    // and fail the comparison in the destructor.
    const KIVustring m_new = Kiv(m_folder.Path("new"));
    const KIVustring m_package = Kiv(m_folder.Path("package"));
    const KIVustring m_legacy = Kiv(m_folder.Path("legacy"));
    OpenFile m_handle;

    // Outputs.
    char m_text[kKivUNCPathSize] = "";
    KivWChar m_wide[256] = {};
    unsigned char m_bytes[256] = {};
    // Has to start at 0, because one row of the Compression test also requires that the call left
    // no count in it.
    uint32_t m_number = 0;
    KIVustring m_string;

private:
    FileTree m_files;
    std::string m_settings;
};

TEST_F(AfterTeardown, Getters) {
    // The globals object can still be reached after teardown; it is its managers that are gone, so
    // the getters below answer null.
    KIVUtilGlobals& globals = *GetKIVUtilGlobals();
    globals.SignalStartupFinished();
    Check({
        FAILS(GetCacheMgr()),
        FAILS(GetCallbackMgr()),
        FAILS(GetGSensor()),
        FAILS(GetLogMgr()),
        FAILS(GetLowResTimerMgr()),
        FAILS(GetMagneticCompass()),
        FAILS(GetStringAllocator()),
        FAILS(GetSysAttr()),
        FAILS(GetSystemMgr()),
        FAILS(GetTimeZoneUtil()),
        FAILS(globals.GetFileMgr()),
        FAILS(globals.GetProgressMgr()),
        FAILS(globals.GetSpecCharMgr()),
        FAILS(globals.GetUnitTestMgr()),
        FAILS(globals.GetLoadedLibraryHash()),
        FAILS(GetConfigMgr()),
        FAILS(GetDirectoryMgr()),
        FAILS(GetConfigGlobals()->FindConfigDefault("TCP\\Ports")),
    });
}

TEST_F(AfterTeardown, Characters) {
    // A writable array, since the call takes a buffer and its size. The letter has an upper-case
    // form, so getting it back unchanged shows that no conversion took place.
    char letters[] = "é";
    // The compared texts differ on purpose: 0 also means equal, so with equal arguments a working
    // comparison would give the same answer as a failed one.
    Check({
        FAILS(SpecialChar_stricmp("a", "b")),
        FAILS(SpecialChar_strnicmp("a", "b", 1)),
        FAILS(SpecialChar_stricmp2("a", "b")),
        FAILS(SpecialChar_strnicmp2("a", "b", 1)),
        FAILS(SpecialChar_strcmp2("a", "b")),
        FAILS(SpecialChar_strncmp2("a", "b", 1)),
        FAILS(SpecialChar_stricmpSanitize("a", "b")),
        FAILS(SpecialChar_wcsicmp(KIV_W("a"), KIV_W("b"))),
        FAILS(SpecialChar_wcsnicmp(KIV_W("a"), KIV_W("b"), 1)),
        FAILS(SpecialChar_wcsnicmp2(KIV_W("a"), KIV_W("b"), 1)),
        FAILS(StringCompare2("a", 1, "b", 1)),
        FAILS(StringCompareW(KIV_W("a"), 1, KIV_W("b"), 1)),
        FAILS(StringCompareW2(KIV_W("a"), 1, KIV_W("b"), 1)),
        FAILS(StringCompareSanitize("a", 1, "b", 1, true, true)),
        FAILS(StringCompareSanitizeW(KIV_W("a"), 1, KIV_W("b"), 1, true, true)),
        FAILS(StringCompareTypeAhead("a", 1, "b", 1, 1, true)),
        ANSWERS(std::string("é"), SpecialChar_toupper(letters, sizeof letters, 1)),
        ANSWERS(u'é', SpecialChar_towupper(u'é')),
        ANSWERS(u'É', SpecialChar_towlower(u'É')),
        FAILS(ChangeSpecialChars(m_text, sizeof m_text, "é", 2)),
        FAILS(SpecialChar_Anglicize(m_text, sizeof m_text, "é", 2)),
        FAILS(SpecialChar_AnglicizeRouteNum(m_text, sizeof m_text, "é", 2)),
        FAILS(KIVConvertToISO8859("\xE9", 1, m_text, sizeof m_text, 2) && *m_text),
    });
}

TEST_F(AfterTeardown, FileHandles) {
    CKivFileHandleBase* handle = m_handle.get();
    TVector<char> vector;
    FileResetReadLineBuffer(handle);
    // Seek, tell and flush answer -1 because 0 is a good result for them, such as the position at
    // the start of the file. FileClose stands last, as the rows above it use the same handle.
    Check({
        FAILS(FileOpen(m_new, kAccessWrite)),
        FAILS(FileOpen(KivFileName(m_file), kAccessRead)),
        FAILS(FileOpenBuffered(m_new, kAccessWrite, kBinaryRaw, kFileBufferWrites)),
        FAILS(FileOpenMemory(vector, true, kAccessRead)),
        FAILS(FileOpenMemory("a", 1, kAccessRead)),
        FAILS(FileOpenForRead(m_here, "file")),
        FAILS(FileOpenUTF8(m_new)),
        FAILS(FileRead(handle, m_text, 1)),
        FAILS(FileWrite(handle, "x", 1)),
        ANSWERS(-1, FileSeek(handle, 0, kSeekStart)),
        ANSWERS(-1, FileTell(handle)),
        ANSWERS(-1, FileFlush(handle)),
        FAILS(FileLength(handle)),
        FAILS(FileLockBytes(handle, 1, true, false)),
        FAILS(FileReadNextLine(handle, m_text, sizeof m_text)),
        FAILS(FileReadNextLineW_DEPRECATED(handle, m_wide, std::size(m_wide))),
        FAILS(StripUTF8Start(handle)),
        FAILS(ReadStringFromFile(handle, kFileTypeUTF8, m_text, sizeof m_text)),
        FAILS(FileClose(handle)),
    });
}

TEST_F(AfterTeardown, FilesByName) {
    char padded[] = " a ";
    void* block = nullptr;
    unsigned char* bytes = nullptr;
    TVector<char> vector;
    // Gives WriteToFile something to write, so that its failure does not come from an empty
    // vector.
    vector.Add('a');
    JpegExifInfo photo;
    // Several rows would erase, move or overwrite the fixture's own files if they worked. Their
    // answers are checked here, and the destructor checks that the files are still intact.
    Check({
        FAILS(FileExists(m_file)),
        FAILS(KivFileName(m_file).Exists()),
        FAILS(FileDoesDirExist(m_here)),
        FAILS(FileLength(m_file)),
        FAILS(FileEnsureExistence(m_new)),
        FAILS(FileErase(m_package)),
        FAILS(FileMove(m_package, m_new)),
        FAILS(FileCreateDir(m_new)),
        FAILS(FileRemoveDir(m_here, true, true)),
        FAILS(FileDeleteMultipleFiles(m_here, "*", true)),
        FAILS(FileCopyPreCheck(m_file, m_package, nullptr, true)),
        FAILS(FileCopy(m_file, m_new, true)),
        FAILS(FileCopy("file", m_here, m_new, true)),
        FAILS(FileCopySetBufSize(m_file, m_new, true, 1)),
        FAILS(FileCopyDir(m_here, m_new, true, true)),
        FAILS(FileCopyRecursive(m_here, m_new)),
        FAILS(FileANSI2UniCode(m_file.c_str(), m_new.c_str())),
        FAILS(FileStripName(padded)),
        FAILS(FileChecksum(m_file)),
        FAILS(LoadFile(m_file, &block)),
        FAILS(vector.WriteToFile(m_new, false)),
        FAILS(FileEncrypt(m_file, &bytes, &m_number, nullptr, 0)),
        FAILS(FileDecrypt(m_file, &bytes, &m_number, nullptr, 0)),
        FAILS(FileWriteHash(m_file, kBinaryRaw, m_bytes, sizeof m_bytes, nullptr, 0)),
        FAILS(FileVerifyHash(m_file, kBinaryRaw, nullptr, 0)),
        ANSWERS(kExifCannotOpen, CJpegExifParser().ParseJpegExif(m_file, photo)),
    });
}

TEST_F(AfterTeardown, System) {
    uint32_t* const number = &m_number;
    double figure = 0;
    // Returns its text through the argument, so the first row looks at the string instead of at a
    // result.
    System_GetBuildVersionNumber(m_string);
    Check({
        EMPTY(m_string),
        ANSWERS(-1, System_GetOSVersion(number, m_text, sizeof m_text)),
        ANSWERS(-1, System_GetSystemInfo(number, number, number, number)),
        ANSWERS(-1, System_GetUNCPath(m_text)),
        ANSWERS(-1, System_GetMACAddress(m_text, number, number)),
        ANSWERS(-1, System_GetVolumeSerialNumber(m_here.c_str(), number)),
        ANSWERS(-1, System_GetHostName(m_text, m_text)),
        ANSWERS(kKivSystemIDNotAsked, System_GetUniqueSystemID(m_text, sizeof m_text)),
        FAILS(System_GetDeviceName(m_wide, std::size(m_wide))),
        FAILS(System_GetPlatformType(m_wide, std::size(m_wide))),
        FAILS(System_GetMemoryStatus(&figure, &figure, &figure, m_here)),
        FAILS(System_HasSufficientMemory(0, m_here)),
        FAILS(System_GetLocalNumberStr(KIV_W("1"), m_text, sizeof m_text, 0, KIV_W("."))),
        FAILS(System_GetLocalNumberStrW(KIV_W("1"), m_wide, std::size(m_wide), 0, KIV_W("."))),
        FAILS(System_GetLocaleInfo(System_GetUILocaleID(), 1, m_wide, std::size(m_wide))),
        FAILS(System_GetFileVersion(KIV_W("kernel32.dll"), m_wide, std::size(m_wide))),
        FAILS(System_HasPCMCIASupport()),
        FAILS(System_MemoryMapFile(m_file.c_str(), 0, 0)),
        FAILS(System_CreateSharedMemMapping(nullptr, 16, {})),
        FAILS(System_MapMemView(nullptr, 16, {})),
        FAILS(SharedMemory(nullptr, nullptr, 16, {})),
        FAILS(System_GetProcessId()),
        FAILS(System_IsTouchscreen()),
        FAILS(System_GetDisplayInfo(number, number, number)),
        FAILS(System_GetMemorySize(number, number)),
        FAILS(System_GetPixelFormat(number, number)),
        FAILS(System_GetIMEINumber(m_text, sizeof m_text)),
        FAILS(System_GetCarrier(m_text, sizeof m_text)),
        FAILS(System_GetBundleId()),
        FAILS(DynaLoad("kivbase")),
        FAILS(DynaLink("kivbase", "Mem_Free")),
    });
}

TEST_F(AfterTeardown, Messaging) {
    // Built after teardown, so its registration finds no manager to join. Its count must still be
    // 0 after the message is sent, and its destructor has to cope with unregistering as well.
    const CountingListener listener;
    DKIV_RegisterCallbackListener([](EMsgID, const CBDataBase*) { ADD_FAILURE(); }, kHostMessage);
    DKIV_InvokeCallback(kHostMessage);
    DKIV_UnRegisterCallbackListener(nullptr);
    // These calls have no result to check. The test asks only that they return without harm.
    Log_Publish(eLogPublisherGeneral, eLogLevelInfo, "f", 1, "lost");
    Log_DeleteDedicatedFileLogger(eLogPublisherGeneral);
    Log_DeletePublisher(eLogPublisherGeneral);
    Log_DeleteSubscriber(0);
    Log_Stop();
    // A message box still works without the libraries: the call gets its usual answer and exactly
    // one box is recorded. The row that takes the boxes must follow the one that shows it.
    Check({
        FAILS(listener.calls),
        ANSWERS(-1, Log_CreateDedicatedFileLogger("late")),
        ANSWERS(-1, Log_CreatePublisher("late")),
        ANSWERS(-1, Log_CreateSubscriber(kLogSubscribeToAll, nullptr, nullptr)),
        ANSWERS(-1, Log_Subscribe(0, eLogPublisherGeneral)),
        ANSWERS(-1, Log_Unsubscribe(0, eLogPublisherGeneral)),
        FAILS(Log_GetLoglevelName(eLogLevelInfo)),
        FAILS(Log_GetPublisherName(eLogPublisherGeneral)),
        ANSWERS(kKivNoProgressID, CB_Dialog().GetEventID()),
        ANSWERS(kKivNoProgressID, CB_Dialog("named").GetEventID()),
        ANSWERS(kBoxAnswer, MessageScreen("late")),
        ANSWERS(1u, TakeMessageBoxes().size()),
    });
}

TEST_F(AfterTeardown, Settings) {
    // The setters and the save come before the reads. The stored number is 1 and this would make
    // it 2, so an answer of 0 below shows that neither value is reachable, and the destructor
    // finds user.cfg unchanged.
    Config_SetIntVal("S", "number", 2);
    Config_SetBoolVal("S", "number", false);
    Config_SetStrVal("S", "text", "b");
    Config_SetKivUStrVal("S", "text", "c");
    Config_SetRestoreSettings(true);
    Config_SetConfigPath(m_here.c_str());
    Config_FlushBranch("user");
    SD_Config();
    TVector<KivLong> ports;
    TRegUtil below("user", false, false);
    // Where the caller passes a default, that default comes back: 7, not the stored 1.
    // Config_RestoreDefaults is the exception in this list, as it answers true even now.
    Check({
        FAILS(Config_GetIntVal("S", "number")),
        ANSWERS(7, Config_GetIntValDefault("user\\S", "number", 7)),
        FAILS(Config_GetBoolVal("S", "number")),
        FAILS(Config_GetStrVal("TCP", "Ports", m_text, sizeof m_text)),
        EMPTY(Config_GetKivUStrVal("TCP", "Ports")),
        FAILS(Config_DoesKeyExist("S", "number")),
        FAILS(Config_DeleteKeyVal("user\\S", "number")),
        FAILS(Config_DeleteKey("user\\S")),
        ANSWERS(true, Config_RestoreDefaults()),
        FAILS(Config_GetRestoreSettings()),
        FAILS(Config_FindRoot("user")),
        FAILS(Config_SetBranch("user")),
        FAILS(Config_SetBeginEnumKeyValue("user\\S")),
        FAILS(Config_GetSubKeyCount("user", nullptr)),
        FAILS(Config_GetSubKey("user", 0, m_text, sizeof m_text)),
        FAILS(Config_IsUpdateMode()),
        FAILS(Config_GetSingleSignon(nullptr, 0, m_text, sizeof m_text)),
        FAILS(Config_SetSingleSignon("other", "secret", false)),
        FAILS(Config_GetAvailablePorts(ports)),
        FAILS(below.GetIntValue("S", "number")),
        FAILS(below.EnumStart("")),
    });
}

TEST_F(AfterTeardown, Directories) {
    TVersionStruct version;
    // The calls that return a folder as a string answer empty text, so a caller must test for that
    // before appending a file name. Config_GetUpdateDir does so even though it is handed an
    // existing folder.
    Check({
        FAILS(Config_GetDirPath("RuntimeDir", m_text, sizeof m_text, true)),
        FAILS(Config_GetDirPathU("RuntimeDir", &m_string, true)),
        FAILS(Config_SetDirPath("RootDir", m_here)),
        FAILS(Config_GetCurRunningAppDataVerInfo(&version)),
        FAILS(Config_IsOutOfBoxFirstRun()),
        ANSWERS(DATA_UNKNOWN, Config_GetDataStatus()),
        EMPTY(Config_GetDirPath("RuntimeDir", true)),
        EMPTY(Config_GetRootDir()),
        EMPTY(Config_GetWriteableRootDir()),
        EMPTY(Config_GetThemeSkinDir()),
        EMPTY(Config_GetDataVersionInfo(m_here, "file", "Language:", true)),
        EMPTY(Config_GetUpdateDir("LRGridDir", "network", false, 1, "NA", m_here)),
        EMPTY(Config_GetUpdateDirName(1, "NA", "name")),
        EMPTY(Config_GetNetworkDir(false)),
        EMPTY(Config_GetKivSpeedsDir(false)),
        EMPTY(Config_GetInrixSpeedsDir(false)),
        EMPTY(Config_GetTMCDir(false)),
        EMPTY(Config_GetPolygonsDir(false)),
        EMPTY(Config_GetCitiesDir()),
        EMPTY(Config_GetPlacesDir()),
        EMPTY(Config_GetRootUpdateDir(false)),
    });
}

TEST_F(AfterTeardown, Compression) {
    const unsigned char stored[] = {0, 0, 0, 0, 0, 0, 'a'};
    const char* names[] = {"file"};
    const char *here = m_here.c_str(), *fresh = m_new.c_str();
    XmlDocument* document = nullptr;
    // The codes blame the missing memory or the missing source, not the data, although the package
    // is there and whole. In the unzip row, || reads the count after the call, so both the answer
    // and the count must be 0.
    Check({
        ANSWERS(kCompNoMemoryToEncode, Comp_Compress(m_bytes, sizeof m_bytes, stored, sizeof stored)),
        ANSWERS(kCompOutOfMemory, Comp_UnCompress(m_bytes, 1, stored, sizeof stored, false)),
        ANSWERS(kCompZOutOfMemory, Comp_ZDeflate(m_handle.get(), m_handle.get(), 6)),
        ANSWERS(kCompZOutOfMemory, Comp_ZInflate(m_handle.get(), m_handle.get())),
        ANSWERS(kXmlNoSuchFile, kivxmlLoadDocumentEx(m_file.c_str(), &document)),
        ANSWERS(kCompZipCannotStart, Comp_ZipFiles(here, names, 1, fresh, nullptr)),
        ANSWERS(kCompZipCannotStart, Comp_ZipGPSFiles(here, "file", fresh, nullptr)),
        FAILS(Comp_UnzipFilesUseful(m_legacy.c_str(), fresh, &m_number, nullptr, true) || m_number),
        FAILS(Comp_PackFiles_Legacy(here, names, 1, fresh, nullptr)),
        FAILS(Comp_UnpackFiles_Legacy(m_legacy.c_str(), fresh, true, nullptr)),
        FAILS(PDSHandler_Pack(here, names, 1, fresh, here, nullptr)),
        FAILS(PDSHandler_IsPDSValid(m_package.c_str())),
        ANSWERS(kPDSNoSource, PDSHandler_Unpack(m_package.c_str(), fresh, false, nullptr)),
    });
}

}  // namespace
}  // namespace kiv::test
