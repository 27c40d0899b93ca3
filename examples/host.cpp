// A small host. It packs a map region, installs it while a download delivers it, is interrupted, resumes, and
// asks `config` what it finds. It writes into the current folder: run it with `./dev demo [FOLDER]`.

#include <algorithm>
#include <cstdio>

#include "compress/compress.h"
#include "config/config.h"
#include "kivbase/kivbase.h"
#include "simulation.h"

namespace fs = std::filesystem;

namespace {

constexpr char kServerPackage[] = "server/NA.xpds";
constexpr char kDownloadedPackage[] = "downloads/NA.xpds";
constexpr char kRootFolder[] = "device";
constexpr char kRegionFolder[] = "device/NA";

/// The progress handle knows only the length that the package had at the start, so the host keeps the total.
struct ProgressBar {
    uint64_t total = 1;
    uint64_t done = 0;
    int shownPercent = -1;

    void Draw() {
        constexpr int kWidth = 40;
        const int percent = static_cast<int>(std::min(done, total) * 100 / total);
        if (std::exchange(shownPercent, percent) == percent) return;
        std::printf("\r   [%-*s] %3d%%", kWidth, std::string(percent * kWidth / 100, '#').c_str(), percent);
        std::fflush(stdout);
    }
} g_bar;

/// A host with a Cancel button answers 1 to `PBMsgQueryCancel`.
KivLong OnProgress(int code, int value, const char* /*text*/) {
    if (code == PBMsgResetPosition) g_bar.done = value;
    if (code == PBMsgStep) g_bar.done += value;
    g_bar.Draw();
    return 0;
}

bool ChangeASetting() {
    std::error_code error;
    if (fs::create_directories(kRootFolder, error); error) {
        std::printf("Cannot make the folder %s: %s\n", kRootFolder, error.message().c_str());
        return false;
    }
    Config_SetStrVal("Directories", "RootDir", kRootFolder);
    Config_SetDirPath("LRGlobalSaveDir", KIVustring());
    Config_Reset();  // The folders are settled when `config` starts.
    std::printf("1. The setting \"RootDir\" is now %s\n", Config_GetWriteableRootDir().c_str());
    return true;
}

bool PackRegion(const fs::path& region, const std::vector<fs::path>& files) {
    ListMgr<KIVustring> names;
    for (const fs::path& file : files) names.Add(KIVustring(Utf8(file).c_str()));
    KIVustring folder(Utf8(region).c_str());
    folder.makeFileSlashOSCompatible();

    // With the folder as the prefix too, the package holds paths relative to it.
    if (files.empty() || !CKivPDSHandler().Pack(folder, names, kServerPackage, folder, nullptr)) {
        std::printf("%s cannot be packed: it holds no file, or names that no device can install\n",
                    Utf8(region).c_str());
        return false;
    }
    std::printf("2. Packed %u files into %s\n", names.Count(),
                GetFileSizeStr(FileLength(kServerPackage)).c_str());
    return true;
}

bool InstallRegion() {
    SimulatedDownload download(kServerPackage, kDownloadedPackage);
    if (!download.Started()) return false;
    g_bar.total = download.Size();
    CB_Dialog progress(OnProgress, -1);

    std::puts("3. Unpacking while it downloads");
    download.BreakAt(download.Size() / 5 * 4);
    int result = InstallWhileDownloading(download, kRegionFolder, progress);
    if (result == kPDSBudgetUsed) {
        std::puts("\n4. Interrupted. A new handler goes on from what is on the disk");
        download.BreakAt(download.Size());
        result = InstallWhileDownloading(download, kRegionFolder, progress);
    }
    std::printf("\n   result %d: %s\n", result, result == kPDSDone ? "done" : "failed");
    return result == kPDSDone;
}

bool CompareFiles(const fs::path& region, const std::vector<fs::path>& files) {
    const auto same = std::ranges::count_if(
        files, [&](const fs::path& file) { return HaveSameBytes(region / file, kRegionFolder / file); });
    std::printf("5. %d of %d files are identical\n", static_cast<int>(same), static_cast<int>(files.size()));
    return same == std::ssize(files);
}

bool ShowDataStatus() {
    ResetDataDirMgr();  // Looks for map data, as the next start would.
    const eDataStatus status = Config_GetDataStatus();
    TVersionStruct version;
    Config_GetCurRunningAppDataVerInfo(&version);
    if (status == DATA_FOUND_NORMAL) {
        std::printf("6. Data status %d: found \"%s\" in %s\n", status, version.productName.c_str(),
                    Config_GetNetworkDir(false).c_str());
    } else {
        std::printf("6. Data status %d: no map data for this software\n", status);
    }
    return status == DATA_FOUND_NORMAL;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps `compress`, and through it `config` and `kivbase`, set up until the end of this scope.
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());

    // Each step that fails has said why. The libraries themselves report only to their logs.
    const bool isSample = argc < 2;
    const fs::path region = isSample ? "sample" : argv[1];
    if (isSample && !WriteSampleRegion(region)) return EXIT_FAILURE;
    const std::vector<fs::path> files = ListFiles(region);

    if (!ChangeASetting() || !PackRegion(region, files) || !InstallRegion() || !CompareFiles(region, files))
        return EXIT_FAILURE;
    return ShowDataStatus() || !isSample ? EXIT_SUCCESS : EXIT_FAILURE;
}
