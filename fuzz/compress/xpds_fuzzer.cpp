// Any bytes are safe as an XPDS package: the result is a code of the table, the files stay in the folder,
// none is named unless all are, and a small budget ends just as an unlimited one does.
//
// The input is what follows the header's length, which is taken to reach its first zero byte.
#include <algorithm>

#include "compress/compress_globals.h"
#include "compress/package/signature.h"
#include "compress/pds_handler.h"
#include "config/directories.h"
#include "kivbase/core/little_endian.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/file_operations.h"
#include "support/sandbox.h"

namespace {

using kiv::fuzz::Require;
using kiv::fuzz::Sandbox;

constexpr uint32_t kUnlimited = 0xFFFFFFFF;
constexpr uint32_t kSmallestBudget = 17;
constexpr int kEndings[] = {kPDSDone, kPDSReadError, kPDSBadHeader, kPDSFileWriteError, kPDSNoSpace};

std::string Package(const std::string& body) {
    char length[sizeof(uint32_t)];
    kiv::StoreLittle<uint32_t>(length, std::min(body.find('\0'), body.size()) + 1);
    return std::string(kiv::kPackageSignature.begin(), kiv::kPackageSignature.end()) +
           std::string(length, sizeof length) + body;
}

/// Tears the libraries down before the search for leaks, which cannot follow `config`'s packed pointers.
struct Libraries : DependencyHolder {
    Libraries() { AddDependency(GetCompressGlobals()); }
} g_libraries;

struct Outcome {
    int result;
    Sandbox::Files files;
};

Outcome Unpack(const std::string& package, uint32_t budget) {
    const Sandbox sandbox(package);
    FileRemoveDir(Config_GetDirPathU("LRGlobalSaveDir", false), true, true);
    const kiv::OpenFile source(FileOpen(Sandbox::kInput, kAccessRead));
    CKivPDSHandler handler;
    int result = handler.SetupUnpack(source.get(), Sandbox::kOutput, nullptr, budget);
    while (result == kPDSBudgetUsed) result = handler.ContinueUnpack(budget);
    handler.ResetUnpackMembers(false);
    return {result, sandbox.Finish()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string package = Package(std::string(data, data + size));
    const Outcome whole = Unpack(package, kUnlimited);
    Require(std::ranges::count(kEndings, whole.result) == 1, "the result is a code of the table");

    // A file write error may come from the renaming, when some files have their names.
    if (whole.result != kPDSDone && whole.result != kPDSFileWriteError) {
        for (const auto& file : whole.files) {
            Require(file.first.generic_u8string().ends_with(u8".part"),
                    "no file is named before all are complete");
        }
    }

    const Outcome pieces = Unpack(package, kSmallestBudget + size % 64);
    Require(pieces.result == whole.result, "the budget does not change the result");
    Require(whole.result != kPDSDone || pieces.files == whole.files, "the budget does not change the files");
    return 0;
}
