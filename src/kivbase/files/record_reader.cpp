#include <cstring>

#include "kivbase/core/little_endian.h"
#include "kivbase/files/current_manager.h"
#include "kivbase/files/record_table.h"
#include "kivbase/text/ascii.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/encoding.h"

namespace kiv::record {
namespace {

/// With the terminator.
constexpr uint32_t kLineCapacity = 512;

template <class Entry>
const Entry* Find(const Entry* table, TextOf<Entry> key) {
    if (key.empty()) return nullptr;
    for (const Entry& entry : Entries(table)) {
        if (BoundedText(entry.m_name) == key) return &entry;
    }
    return nullptr;
}

constexpr bool IsLineEnd(int unit) {
    return unit == '\r' || unit == '\n';
}

template <class Entry>
const Entry* FindEntryOfLine(const Entry* table, TextOf<Entry> line) {
    line = line.substr(0, kLineCapacity - 1);
    const auto keyEnd = std::ranges::find_if(line, [](int unit) { return unit == '=' || IsLineEnd(unit); });
    return Find(table, TextOf<Entry>(line.begin(), keyEnd));
}

/// Writes as much of a line's value as fits, terminated, and answers it.
template <class Entry>
TextOf<Entry> DecodeValue(const Entry& entry, TextOf<Entry> line, UnitOf<Entry>* value, size_t capacity) {
    const size_t start = std::min<size_t>(static_cast<uint8_t>(entry.m_nameLength) + 1, line.size());
    size_t length = std::min(line.size() - start, capacity - 1);
    std::memmove(value, line.data() + start, length * sizeof *value);
    if (IsTextField(entry)) ReplacePairs<UnitOf<Entry>>(std::span(value, length), kBar, kBar, '\r', '\n');
    while (length > 0 && IsLineEnd(value[length - 1])) --length;
    value[length] = 0;
    return {value, length};
}

/// White space, a sign and as many digits as follow. What is out of range becomes the nearest 32-bit number.
template <class Unit>
uint32_t DecodeNumber(const Unit* text) {
    constexpr int kBase = 10;
    while (ascii::IsSpace(*text)) ++text;
    const bool negative = *text == '-';
    if (negative || *text == '+') ++text;
    const int64_t limit = int64_t{INT32_MAX} + negative;
    int64_t size = 0;
    for (; ascii::IsDigit(*text); ++text) size = std::min(size * kBase + (*text - '0'), limit);
    return static_cast<uint32_t>(negative ? -size : size);
}

template <class Entry>
const Entry* Decode(const Entry* table, const UnitOf<Entry>* text, UnitOf<Entry>* value, size_t capacity,
                    KivULong* number) {
    const TextOf<Entry> line = BoundedText(text);
    const Entry* entry = FindEntryOfLine(table, line);
    if (!entry || entry->m_type == kParseEnd || !value || capacity == 0) return entry;
    DecodeValue(*entry, line, value, capacity);
    if (entry->m_type == kParseNumber && number) *number = DecodeNumber(value);
    return entry;
}

template <class Entry>
void StoreField(const Entry& entry, TextOf<Entry> value, std::span<char> field) {
    const auto store = [field](const void* bytes, size_t size) {
        std::memcpy(field.data(), bytes, std::min(size, field.size()));
    };

    std::ranges::fill(field, '\0');
    if (entry.m_type == kParseNumber) {
        char bytes[sizeof(uint32_t)];
        StoreLittle(bytes, DecodeNumber(value.data()));
        return store(bytes, sizeof bytes);
    }
    if constexpr (kIsWide<Entry>) {
        if (entry.m_type == kParseText) {
            KIVConvertUTF16toUTF8(value.data(), value.size(), field.data(), field.size());
            return;
        }
    }
    store(value.data(), value.size() * sizeof(UnitOf<Entry>));
}

template <class Entry>
bool Parse(const Entry* table, CKivFileHandleBase* file, void* record) {
    const auto files = UseFileMgr();
    if (!record || !file || !files) return false;
    UnitOf<Entry> line[kLineCapacity];
    UnitOf<Entry> value[kLineCapacity];
    bool begun = false;
    while (file->ReadLine(line, kLineCapacity)) {
        const Entry* entry = FindEntryOfLine(table, line);
        if (!entry) continue;
        if (entry->m_type == kParseEnd) return begun;
        if (entry->m_type == kParseBegin) {
            if (begun) return false;
            begun = true;
        } else if (entry->m_type == kParseNumber || IsTextField(*entry)) {
            if (!begun) return false;
            StoreField(*entry, DecodeValue(*entry, line, value, kLineCapacity),
                       FieldOf(static_cast<char*>(record), *entry));
        }
    }
    return false;
}

}  // namespace
}  // namespace kiv::record

const FileParseCode* FPC_Find(const FileParseCode* table, const char* key) {
    return kiv::record::Find(table, kiv::BoundedText(key));
}

const FileParseCodeW* FPC_FindW(const FileParseCodeW* table, const KivWChar* key) {
    return kiv::record::Find(table, kiv::BoundedText(key));
}

const FileParseCode* FPC_DecodeStr(const FileParseCode* table, const char* line, char* value,
                                   KivULong* number) {
    return kiv::record::Decode(table, line, value, SIZE_MAX, number);
}

const FileParseCodeW* FPC_DecodeStrW(const FileParseCodeW* table, const KivWChar* line, KivWChar* value,
                                     int valueCapacity, KivULong* number) {
    return kiv::record::Decode(table, line, value, std::max(valueCapacity, 0), number);
}

int FPC_ParseFile(const FileParseCode* table, CKivFileHandleBase* file, void* record) {
    return kiv::record::Parse(table, file, record);
}

int FPC_ParseFileW(const FileParseCodeW* table, CKivFileHandleBase* file, void* record) {
    return kiv::record::Parse(table, file, record);
}
