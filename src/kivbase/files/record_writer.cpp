#include <charconv>
#include <cstring>

#include "kivbase/core/little_endian.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/record_table.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/encoding.h"

namespace kiv::record {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// Builds the lines of one record, of any length, in a buffer of its own.
template <class Entry>
class LineWriter {
public:
    using Unit = UnitOf<Entry>;

    LineWriter(const void* record, const Unit* beginValue)
        : m_record(static_cast<const char*>(record)), m_beginValue(BoundedText(beginValue)) {}

    /// Without a line end. An entry of a type that this width does not have adds nothing.
    void AddLine(const Entry& entry) {
        const bool carriesBeginValue =
            entry.m_type == kParseBegin || (kIsWide<Entry> && entry.m_type == kParseNote);
        const bool isField = entry.m_type == kParseNumber || IsTextField(entry);
        if (!carriesBeginValue && !isField && entry.m_type != kParseEnd) return;
        Add(BoundedText(entry.m_name));
        if (entry.m_type == kParseEnd) return;
        Add(std::string_view("="));
        if (carriesBeginValue) Add(m_beginValue);
        if (isField && m_record) AddField(entry, FieldOf(m_record, entry));
    }

    void EndLine() { Add(kLineEnd); }
    void Clear() { m_text.SetCount(0); }

    TextOf<Entry> Text() const { return {m_text.Data(), m_text.Count()}; }

    /// Memory ran out, so the text is not whole.
    bool Failed() const { return m_failed; }

private:
    /// Zeroed room at the end of the text; none when there is no memory.
    std::span<Unit> Extend(size_t count) {
        const uint32_t start = m_text.Count();
        if (count > UINT32_MAX - start || !m_text.SetCount(static_cast<uint32_t>(start + count)))
            m_failed = true;
        return {m_text.Data() + start, m_text.Count() - start};
    }

    /// Text of the file's own units, or ASCII.
    template <class From>
    void Add(std::basic_string_view<From> text) {
        const std::span<Unit> room = Extend(text.size());
        std::copy_n(text.begin(), room.size(), room.begin());
    }

    void AddField(const Entry& entry, std::span<const char> field) {
        if (entry.m_type == kParseNumber) return AddNumber(field);
        const uint32_t start = m_text.Count();
        const std::string_view bytes = entry.m_type == kParseText
                                           ? BoundedText(field.data(), field.size())
                                           : std::string_view(field.data(), field.size());
        const std::span<Unit> room =
            Extend(entry.m_type == kParseText ? bytes.size() : bytes.size() / sizeof(Unit));
        if (room.empty()) return;
        FillText(entry, bytes, room);
        const size_t length = BoundedText(room.data(), room.size()).size();
        ReplacePairs<Unit>(room.first(length), '\r', '\n', kBar, kBar);
        m_text.SetCount(static_cast<uint32_t>(start + length));
    }

    static void FillText([[maybe_unused]] const Entry& entry, std::string_view bytes, std::span<Unit> room) {
        if constexpr (kIsWide<Entry>) {
            if (entry.m_type == kParseText) {
                KIVConvertUTF8toUTF16(bytes.data(), bytes.size(), room.data(), room.size());
                return;
            }
        }
        std::memcpy(room.data(), bytes.data(), room.size_bytes());
    }

    void AddNumber(std::span<const char> field) {
        char bytes[sizeof(int32_t)] = {};
        std::copy_n(field.begin(), std::min(field.size(), sizeof bytes), bytes);
        char digits[sizeof "-2147483648"];
        Add(std::string_view(digits,
                             std::to_chars(digits, std::end(digits), LoadLittle<int32_t>(bytes)).ptr));
    }

    const char* m_record;
    TextOf<Entry> m_beginValue;
    TVector<Unit> m_text;
    bool m_failed = false;
};

template <class Entry>
int Encode(const Entry* entry, const void* record, const UnitOf<Entry>* beginValue, UnitOf<Entry>* out,
           int capacity) {
    if (!entry || !out || capacity < 1) return 0;
    LineWriter<Entry> writer(record, beginValue);
    writer.AddLine(*entry);
    const size_t length = writer.Failed() ? 0 : writer.Text().copy(out, capacity - 1);
    out[length] = 0;
    return static_cast<int>(length);
}

template <class Entry>
bool Save(const Entry* table, CKivFileHandleBase* file, const void* record, const UnitOf<Entry>* beginValue) {
    if (!table || !record) return false;
    LineWriter<Entry> writer(record, beginValue);
    for (const Entry& entry : Entries(table)) {
        writer.AddLine(entry);
        writer.EndLine();
    }
    const auto size = static_cast<uint32_t>(writer.Text().size() * sizeof(UnitOf<Entry>));
    return !writer.Failed() && FileWrite(file, writer.Text().data(), size) == size;
}

template <class Entry>
int Fill(const Entry* table, const void* record, const UnitOf<Entry>* beginValue, UnitOf<Entry>* out,
         int outCapacity) {
    if (!record || !out || outCapacity < 1) return 0;
    const auto capacity = static_cast<size_t>(outCapacity);
    LineWriter<Entry> writer(record, beginValue);
    size_t used = 0;
    for (const Entry& entry : Entries(table)) {
        writer.Clear();
        writer.AddLine(entry);
        writer.EndLine();
        if (used + writer.Text().size() < capacity) used += writer.Text().copy(out + used, capacity - used);
    }
    if (writer.Failed()) {
        used = 0;
    } else if (used + kLineEnd.size() <= capacity) {
        for (const char unit : kLineEnd) out[used++] = unit;
    }
    if (used < capacity) out[used] = 0;
    return static_cast<int>(used);
}

}  // namespace
}  // namespace kiv::record

int FPC_EncodeStr(const FileParseCode* entry, const void* record, const char* beginValue, char* out) {
    return kiv::record::Encode(entry, record, beginValue, out, INT32_MAX);
}

int FPC_EncodeStrW(const FileParseCodeW* entry, const void* record, const KivWChar* beginValue, KivWChar* out,
                   int outCapacity) {
    return kiv::record::Encode(entry, record, beginValue, out, outCapacity);
}

int FPC_SaveFile(const FileParseCode* table, CKivFileHandleBase* file, const void* record,
                 const char* beginValue) {
    return kiv::record::Save(table, file, record, beginValue);
}

int FPC_SaveFileW(const FileParseCodeW* table, CKivFileHandleBase* file, const void* record,
                  const KivWChar* beginValue) {
    return kiv::record::Save(table, file, record, beginValue);
}

int FPC_AddToBuffer(const FileParseCode* table, const void* record, const char* beginValue, char* out,
                    int outCapacity) {
    return kiv::record::Fill(table, record, beginValue, out, outCapacity);
}

int FPC_AddToBufferW(const FileParseCodeW* table, const void* record, const KivWChar* beginValue,
                     KivWChar* out, int outCapacity) {
    return kiv::record::Fill(table, record, beginValue, out, outCapacity);
}
