#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kivbase/core/heap.h"
#include "kivbase/crypto/encryption.h"
#include "kivbase/crypto/sha1.h"
#include "kivbase/text/ustring.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

/// Large enough for the start of a process not to count.
constexpr size_t kHashedBytes = 128 << 20;

void Sha1Buffer(benchmark::State& state) {
    const std::basic_string<unsigned char> data(kHashedBytes, 'a');
    unsigned char digest[kSHA1DigestSize];
    for (auto _ : state) {
        SHA1Context context;
        SHA1Init(&context);
        SHA1Update(&context, data.data(), data.size());
        SHA1Final(&context, digest);
    }
    state.SetBytesProcessed(state.iterations() * kHashedBytes);
}

/// The file is in the system's cache.
void Sha1Sum(benchmark::State& state) {
    std::ofstream("hashed.bin", std::ios::binary) << std::string(kHashedBytes, 'a');
    for (auto _ : state) {
        if (std::system("sha1sum hashed.bin >/dev/null") != 0) state.SkipWithError("sha1sum failed");
    }
    std::remove("hashed.bin");
}

BENCHMARK(Sha1Buffer)->Iterations(1);
BENCHMARK(Sha1Sum)->Iterations(1);
const SpeedTarget kSha1("SHA-1 of 128 MB / sha1sum", "Sha1Buffer", "Sha1Sum", 1 / 0.9);

void EncryptShortText(benchmark::State& state) {
    const KIVustring password = "tr4ck-r0ute";
    char digits[64];
    for (auto _ : state) {
        if (!EncryptString(password, digits, sizeof digits, nullptr, 0)) state.SkipWithError("not encrypted");
    }
}

/// Each iteration stands for 2 KB of one large buffer, so that it bears no share of the cost of a call.
void EncryptBulk2KB(benchmark::State& state) {
    constexpr int kSlices = 512;
    const std::basic_string<unsigned char> data(kSlices * 2048, 'a');
    while (state.KeepRunningBatch(kSlices)) {
        unsigned char* cipher = nullptr;
        unsigned int size = 0;
        if (!EncryptData(data.data(), data.size(), &cipher, &size, nullptr, 0))
            state.SkipWithError("not encrypted");
        Mem_Free(cipher);
    }
}

BENCHMARK(EncryptShortText);
BENCHMARK(EncryptBulk2KB);
const SpeedTarget kShortText("EncryptString of a password / 2 KB in bulk", "EncryptShortText",
                             "EncryptBulk2KB", 1);

}  // namespace
}  // namespace kiv::bench
