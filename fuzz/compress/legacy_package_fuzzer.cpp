// Any bytes are safe as a legacy package, and as the records of one in either form: the files stay in the
// folder, a stored package gives no more bytes than it holds, and only success erases the package.
#include "compress/legacy_package.h"
#include "compress/package/legacy_format.h"
#include "kivbase/core/little_endian.h"
#include "support/sandbox.h"

namespace {

using kiv::fuzz::Require;
using kiv::fuzz::Sandbox;

std::string Enclose(const std::string& records, const kiv::Signature& signature) {
    const std::string mark(signature.begin(), signature.end());
    char total[sizeof(uint32_t)];
    kiv::StoreLittle<uint32_t>(total, records.size() + kiv::legacy::kEmptyPackageSize);
    return mark + records + mark + std::string(total, sizeof total);
}

/// Answers the bytes written.
size_t Unpack(const std::string& package) {
    const Sandbox sandbox(package);
    const bool unpacked = Comp_UnpackFiles_Legacy(Sandbox::kInput, Sandbox::kOutput, true, nullptr);
    Require(sandbox.HasInput() != unpacked, "erased exactly after success");
    size_t written = 0;
    for (const auto& file : sandbox.Finish()) written += file.second.size();
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(data, data + size);
    Unpack(input);
    Unpack(Enclose(input, kiv::legacy::kCompressedSignature));
    Require(Unpack(Enclose(input, kiv::legacy::kStoredSignature)) <= size, "the trailer is never data");
    return 0;
}
