#include "compress/xml/parser.h"

#include <atomic>
#include <cstring>

#include "compress/xml/document_parser.h"
#include "kivbase/files/file_io.h"
#include "kivbase/text/ustring.h"

using namespace kiv::xml;

namespace {

std::atomic<char> g_relax = 0;
std::atomic<bool> g_skipComments = true;

void Describe(const ParseFailure& failure, KIVustring& text) {
    text.assign(failure.reason);
    if (!failure.namesItem) return;
    text += " - name: ";
    text.concat(failure.name);
    text += ", value: ";
    text.concat(failure.value);
}

/// `text` is terminated, and is used up.
int ParseInPlace(char* text, XmlDocument*& doc, KIVustring* errorText) {
    DocumentParser parser({text, std::strlen(text)}, {g_relax, g_skipComments});
    doc = parser.Parse();
    if (!doc && errorText) Describe(parser.Failure(), *errorText);
    return parser.Failure().code;
}

int ReadWhole(const KIVustring& path, kiv::HeapArray<char>& text) {
    const kiv::OpenFile file(FileOpen(path, kAccessRead));
    if (!file) return kXmlNoSuchFile;
    const int32_t length = FileLength(file.get());
    if (length == 0) return kXmlSyntaxError;
    if (length < 0) return kXmlFailed;
    const auto size = static_cast<uint32_t>(length);
    text = kiv::AllocateArray<char>(size + 1, /*noHandler=*/true);
    if (!text) return kXmlOutOfMemory;
    text[size] = '\0';
    return FileRead(file.get(), text.get(), size) == size ? kXmlSuccess : kXmlFailed;
}

}  // namespace

int kivxmlParseBufferEx(const char* text, XmlDocument** doc, KIVustring* errorText) {
    if (doc) *doc = nullptr;
    if (!text || !*text || !doc) return kXmlInvalidArgument;
    const kiv::HeapArray<char> copy = CopyText(text, OnNoMemory::JustFail);
    return copy ? ParseInPlace(copy.get(), *doc, errorText) : kXmlOutOfMemory;
}

int kivxmlLoadDocumentEx(const char* path, XmlDocument** doc, KIVustring* errorText) {
    if (doc) *doc = nullptr;
    if (!path || !doc) return kXmlInvalidArgument;
    kiv::HeapArray<char> text;
    const int result = ReadWhole(path, text);
    return result == kXmlSuccess ? ParseInPlace(text.get(), *doc, errorText) : result;
}

XmlDocument* kivxmlParseBuffer(const char* text) {
    XmlDocument* doc = nullptr;
    kivxmlParseBufferEx(text, &doc);
    return doc;
}

XmlDocument* kivxmlLoadDocument(const char* path) {
    XmlDocument* doc = nullptr;
    kivxmlLoadDocumentEx(path, &doc);
    return doc;
}

void kivxmlRelaxParser(char replacement) {
    g_relax = static_cast<signed char>(replacement) > 0 ? replacement : '\0';
}

void kivxmlSetSkipComments(bool skip) {
    g_skipComments = skip;
}
