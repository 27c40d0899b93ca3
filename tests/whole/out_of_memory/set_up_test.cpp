// Running out of memory while the libraries set themselves up, and while a setting changes.
#include <optional>
#include <set>

#include "compress/compression.h"
#include "config/config.h"
#include "kivbase/messaging/log_functions.h"
#include "support/libraries.h"
#include "support/text.h"
#include "sweep.h"

namespace kiv::test {
namespace {

using Start = Sweep;
using SettingsChange = Sweep;
// Start and SettingsChange are both Sweep under another name. Each name is a test suite of its own
// and needs its own instantiation, or its tests would not run with any shortage.
INSTANTIATE_TEST_SUITE_P(, Start, kShortages, NameOf);
INSTANTIATE_TEST_SUITE_P(, SettingsChange, kShortages, NameOf);

TEST_P(Start, OfKivbaseAndCompressLeavesThemSafeToCall) {
    std::optional<DependencyHolder> holder;
    FailEachAllocation({
        .held = Held::Nothing,
        .attempt =
            [&] {
                // Making the holder and adding the dependency also run short of memory here. The
                // config test below does both in prepare, so there the failures fall in Setup
                // alone.
                holder.emplace().AddDependency(GetCompressGlobals());
                GetCompressGlobals()->Setup();
            },
        .check =
            [&](bool quitting) {
                unsigned char bytes[64] = {};
                // Once the fatal message was shown, a wrong result is excused, but the calls are
                // still made, since they must return rather than crash.
                EXPECT_TRUE(Comp_Compress(bytes, sizeof bytes, bytes, 8) > 0 || quitting);
                Log_Publish(GetCompressGlobals()->DedicatedLogId(), eLogLevelInfo, "f", 1, "still here");
                EXPECT_TRUE(Config_GetKivUStrVal("TCP", "Ports") == "80;9880;8080" || quitting);
                // The holder goes before the teardown, so that the next round sets everything up
                // from nothing again.
                holder.reset();
                TearDownLibraries();
            },
    });
}

// Set-up rewrites "user.cfg" from what it finds on the disk, so a path that came out empty could cost the
// user a configured folder.
TEST_P(Start, OfConfigKeepsTheUsersFolders) {
    m_folder.Write("NA\\data\\00000000.qd", "q");
    m_folder.Write("NA\\data\\00000000.hsh", "h");
    m_folder.Write("voices\\a", "a");
    const std::string before = "[Directories]\n\"RootDir\"=\"" + m_folder.Path() + "\"\n\"SpeechDir\"=\"" +
                               m_folder.Path("voices") + "\"\n[S]\n\"a\"=1\n";
    const auto settled = [] {
        TearDownLibraries();
        return ReadWholeFile("user.cfg");
    };
    WriteWholeFile("user.cfg", before);
    const std::string after = settled();

    // The settled text is in the set from the beginning, so a round that already reached it needs
    // no further start.
    std::set<std::string> leftBehind{after};  // the next start is tried once from each
    std::optional<DependencyHolder> holder;
    FailEachAllocation({
        .held = Held::Kivbase,
        .prepare =
            [&] {
                WriteWholeFile("user.cfg", before);
                holder.emplace().AddDependency(GetConfigGlobals());
            },
        .attempt = [] { GetConfigGlobals()->Setup(); },
        .check =
            [&](bool quitting) {
                EXPECT_TRUE(Config_GetIntVal("S", "a") == 1 || quitting);
                holder.reset();
                if (!leftBehind.insert(ReadWholeFile("user.cfg")).second) return;
                // Quitting is no excuse here: even after the fatal message, the file left behind
                // must lead to the same text as an undisturbed start.
                EXPECT_EQ(settled(), after) << "at the next start";
            },
    });
    // The sweep ignores this name when it looks for stray files in the current folder, so the test
    // has to remove the file itself.
    std::filesystem::remove("user.cfg");
}

TEST_P(SettingsChange, IsMadeWholeOrNotAtAll) {
    struct Change {
        std::function<void()> make;
        std::function<std::string()> read;
        std::string before, after;
    };
    // A failed read gives an empty string, which is neither "old" nor "new", so a lost sign-on
    // cannot pass for either state.
    const auto password = [] {
        char text[16];
        return Config_GetSingleSignon(nullptr, 0, text, sizeof text) ? std::string(text) : "";
    };
    const auto text = [](const char* section, const char* key) {
        return [=] { return Std(Config_GetKivUStrVal(section, key)); };
    };
    // Both values are built before the sweep, so their own allocations are not among those made to
    // fail. The changes refer to them and must not outlive them.
    const KIVcustring fresh("new");
    const std::string here = m_folder.Path("");
    // Set by the sign-on change alone. A refusal lets the old value stand even when the host was
    // shown no message.
    bool refused = false;
    // The last two strings of a row are what its read gives without and with the change. The final
    // row names the same folder again, so "old" is right either way.
    const Change changes[] = {
        {[] { Config_SetStrVal("S", "text", "new"); }, text("S", "text"), "old", "new"},
        {[] { Config_SetStrVal("extra\\A\\B", "k", "new"); }, text("extra\\A\\B", "k"), "", "new"},
        {[] { Config_DeleteKeyVal("user\\S", "text"); }, text("S", "text"), "old", ""},
        {[&] { Config_SetDirPath("MemoDir", fresh); }, text("Directories", "MemoDir"), "old", "new"},
        {[&] { refused = !Config_SetSingleSignon({}, fresh, false); }, password, "old", "new"},
        {[&] { Config_SetConfigPath(here.c_str()); }, text("S", "text"), "old", "old"},
    };

    // The folder that a host names outlives teardowns, so it is named before a sweep counts the blocks.
    TearDownLibraries();
    {
        const Libraries libraries;
        Config_SetConfigPath(here.c_str());
    }

    for (const Change& change : changes) {
        // The trace shows the row's index, so 3 stands for the MemoDir change.
        SCOPED_TRACE(&change - changes);
        FailEachAllocation({
            .prepare =
                [&] {
                    m_folder.Clear();
                    m_folder.Write("user.cfg",
                                   "[Directories]\n\"MemoDir\"=\"old\"\n[S]\n\"kept\"=1\n\"text\"=\"old\"\n");
                    Config_SetConfigPath(here.c_str());
                    SD_Config();
                    // The text written above holds no sign-on, so the old one is put in place by
                    // the same call that the change uses.
                    Config_SetSingleSignon({}, "old", false);
                    SD_Config();
                },
            .attempt = change.make,
            .check =
                [&](bool quitting) {
                    SD_Config();
                    const std::string stored = change.read();
                    // For row 0, a round without the message must read "new". After the message
                    // either "old" or "new" will do, but an empty string still fails, since it
                    // would mean that the old value was lost and the new one never arrived.
                    EXPECT_TRUE(stored == change.after || ((quitting || refused) && stored == change.before))
                        << stored;
                    // The neighbouring key is never touched by a change, so it must survive every
                    // round, with or without the message.
                    EXPECT_EQ(Config_GetIntVal("S", "kept"), 1);
                    EXPECT_FALSE(m_folder.Has("user.cfg.tmp"));
                },
        });
    }
    const Libraries libraries;
    ResetDataDirMgr();  // the library's own folder again
}

}  // namespace
}  // namespace kiv::test
