// Any bytes are safe as a record archive: the files stay in the folder, the counts cover them, and only an
// archive that is wholly made of records is erased.
#include "compress/archives.h"
#include "kivbase/core/little_endian.h"
#include "support/sandbox.h"

namespace {

using kiv::fuzz::Require;
using kiv::fuzz::Sandbox;

/// -1 unless the records end where the archive does.
int64_t CountRecords(const uint8_t* data, size_t size) {
    constexpr size_t kHeadSize = 12;
    int64_t records = 0;
    uint64_t position = 0;
    for (; position + kHeadSize <= size; ++records) {
        const uint8_t* head = data + position;
        position += kHeadSize + kiv::LoadLittle<uint32_t>(head + 4) + kiv::LoadLittle<uint32_t>(head + 8);
    }
    return position == size ? records : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Sandbox sandbox(std::string(data, data + size));
    uint32_t files = 0;
    uint32_t bytes = 0;
    Comp_UnzipFilesUseful(Sandbox::kInput, Sandbox::kOutput, &files, &bytes, true);

    const Sandbox::Files written = sandbox.Finish();
    size_t stored = 0;
    for (const auto& file : written) stored += file.second.size();
    // Two records may name one file.
    Require(written.size() == files ? stored == bytes : written.size() < files, "the counts cover the files");
    Require(sandbox.HasInput() == (files != CountRecords(data, size)),
            "erased exactly when nothing was skipped");
    return 0;
}
