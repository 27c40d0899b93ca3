// Strings on file handles: the one place where the strings reach up to the files.

#include <algorithm>
#include <array>

#include "kivbase/core/little_endian.h"
#include "kivbase/files/file_io.h"
#include "kivbase/text/formatter.h"
#include "kivbase/text/wstring.h"

namespace {

using StoredLength = uint16_t;

/// How many whole units arrived. A handle that cannot read at all answers with all bits set.
template <class T>
uint32_t ReadUnits(CKivFileHandleBase* file, T* units, uint32_t count) {
    const uint32_t wanted = count * sizeof(T);
    const uint32_t bytes = FileRead(file, units, wanted);
    return bytes <= wanted ? bytes / sizeof(T) : 0;
}

/// Both targets are little-endian, so the units are written as they lie in memory.
template <class T>
bool WriteUnits(CKivFileHandleBase* file, std::basic_string_view<T> units) {
    const auto bytes = static_cast<uint32_t>(units.size() * sizeof(T));
    return bytes > 0 && FileWrite(file, units.data(), bytes) == bytes;
}

/// Reads unit by unit, so that the handle is left right behind the line feed.
template <class String>
String ReadLine(CKivFileHandleBase* file) {
    constexpr int kMaxDroppedReturns = 100;
    String line;
    int droppedReturns = 0;
    typename String::Unit unit;
    while (ReadUnits(file, &unit, 1) == 1 && unit != '\n') {
        if (line.length() + droppedReturns == kKivMaxStringLength) continue;
        if (unit == '\r' && droppedReturns < kMaxDroppedReturns) {
            ++droppedReturns;
        } else {
            line.append(unit);
        }
    }
    return line;
}

template <class String>
String ReadText(CKivFileHandleBase* file, int count) {
    constexpr int kChunkSize = 512;
    std::array<typename String::Unit, kChunkSize> chunk;
    String text;
    for (; count > 0; count -= kChunkSize) {
        const uint32_t wanted = std::min(count, kChunkSize);
        const uint32_t read = ReadUnits(file, chunk.data(), wanted);
        text.concat(typename String::View(chunk.data(), std::min(read, kKivMaxStringLength - text.length())));
        if (read < wanted) break;
    }
    return text;
}

}  // namespace

template <class T>
void TKivString<T>::FlattenMe(CKivFileHandleBase* file) const {
    std::array<char, sizeof(StoredLength)> field;
    kiv::StoreLittle(field.data(), static_cast<StoredLength>(length()));
    FileWrite(file, field.data(), sizeof field);
    WriteUnits(file, view());
}

template <class T>
void TKivString<T>::UnflattenMe(CKivFileHandleBase* file) {
    std::array<char, sizeof(StoredLength)> field;
    const bool hasLength = ReadUnits(file, field.data(), sizeof field) == sizeof field;
    const uint32_t count = hasLength ? kiv::LoadLittle<StoredLength>(field.data()) : 0;
    if (count == 0) return Clear();
    if (!re_alloc(count)) return;

    // The text is first made as long as the read may reach, so that shortening it clears half a unit too.
    Commit(count);
    Commit(ReadUnits(file, Body()->Buffer(), count));
}

template void TKivString<char>::FlattenMe(CKivFileHandleBase*) const;
template void TKivString<KivWChar>::FlattenMe(CKivFileHandleBase*) const;
template void TKivString<char>::UnflattenMe(CKivFileHandleBase*);
template void TKivString<KivWChar>::UnflattenMe(CKivFileHandleBase*);

bool KIVustring::printf(CKivFileHandleBase* file, const char* format, ...) {
    va_list list;
    va_start(list, format);
    KivArgCursor arguments(list);
    va_end(list);
    return file && kiv::FormatToString(format, arguments).printf(file);
}

bool KIVwstring::printf(CKivFileHandleBase* file, const KivWChar* format, ...) {
    va_list list;
    va_start(list, format);
    KivArgCursor arguments(list);
    va_end(list);
    return file && kiv::FormatToStringW(format, arguments).printf(file);
}

bool KIVustring::printf(CKivFileHandleBase* file) const {
    return WriteUnits(file, view());
}

bool KIVwstring::printf(CKivFileHandleBase* file) const {
    return WriteUnits(file, view());
}

KIVustring KIVustring::ReadNextLine(CKivFileHandleBase* file) {
    return ReadLine<KIVustring>(file);
}

KIVwstring KIVwstring::ReadNextLine(CKivFileHandleBase* file) {
    return ReadLine<KIVwstring>(file);
}

KIVustring KIVustring::ReadStringFromFile(CKivFileHandleBase* file, int count) {
    return ReadText<KIVustring>(file, count);
}

KIVwstring KIVwstring::ReadStringFromFile(CKivFileHandleBase* file, int count) {
    return ReadText<KIVwstring>(file, count);
}
