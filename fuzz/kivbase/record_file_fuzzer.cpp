// Any bytes are safe as a record file of either width: parsing stays inside the fields, and a record that was
// parsed, saved and parsed again no longer changes.
#include <algorithm>
#include <array>

#include "kivbase/files/memory_handle.h"
#include "kivbase/files/record_file.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

// The fields lie at odd offsets, with one untouched byte behind each.
using Record = std::array<char, 40>;
constexpr char kUntouched = '#';
constexpr size_t kGaps[] = {0, 9, 14, 17, 30, 39};

constexpr FileParseCode kTable[] = {
    {"B", 0, 0, 1, kParseBegin},   {"T", 1, 8, 1, kParseText},    {"N", 10, 4, 1, kParseNumber},
    {"S", 15, 2, 1, kParseNumber}, {"L", 31, 8, 1, kParseNumber}, {"E", 0, 0, 1, kParseEnd},
};

constexpr FileParseCodeW kWideTable[] = {
    {KIV_W("B"), 0, 0, 1, kParseBegin},   {KIV_W("T"), 1, 8, 1, kParseText},
    {KIV_W("N"), 10, 4, 1, kParseNumber}, {KIV_W("W"), 18, 12, 1, kParseWideText},
    {KIV_W("E"), 0, 0, 1, kParseEnd},
};

template <class Entry, class Parse, class Save>
void Check(const char* bytes, uint32_t size, const Entry* table, Parse parse, Save save) {
    Record record{};
    for (const size_t gap : kGaps) record[gap] = kUntouched;
    CKivFileHandleMemory input(bytes, size, false, kAccessRead);
    input.Open();
    parse(table, &input, record.data());

    const auto saveAndParse = [&] {
        CKivFileHandleMemory file(kAccessReadWrite);
        file.Open();
        Require(save(table, &file, record.data(), nullptr) == 1, "a record can be saved");
        file.Seek(0, kSeekStart);
        Require(parse(table, &file, record.data()) == 1, "a saved record parses");
    };
    saveAndParse();  // drops a line end at which a value was cut
    const Record settled = record;
    saveAndParse();
    Require(record == settled, "saving and parsing keeps the record");
    Require(std::ranges::all_of(kGaps, [&](size_t gap) { return record[gap] == kUntouched; }),
            "only fields are written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    Check(bytes, size, kTable, FPC_ParseFile, FPC_SaveFile);
    Check(bytes, size, kWideTable, FPC_ParseFileW, FPC_SaveFileW);
    return 0;
}
