/// @file
/// From UTF-8 XML text to a document, which the caller frees with `kivxmlDocument_free`.
///
/// Any bytes are safe input: the parser does not recurse, and a document too large for memory gives
/// `kXmlOutOfMemory` without the out-of-memory handler. So does one whose nodes' namespace URIs add up to
/// over 16 MiB plus 64 times its own size. The prolog, the document type and processing instructions are
/// skipped, and so is white space alone between tags. There may be several roots, or none.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

class KIVustring;

extern "C" {

/// Null on any failure.
COMPRESS_API XmlDocument* kivxmlParseBuffer(const char* text);
COMPRESS_API XmlDocument* kivxmlLoadDocument(const char* path);

/// `kXmlInvalidArgument` for a null or empty text, `kXmlFailed` for an item that cannot be read,
/// `kXmlSyntaxError` for a bad prolog, a repeated attribute or tags that do not pair, `kXmlHierarchyError`
/// for text outside every element. When parsing fails `errorText`, unless null, receives one line that says
/// why.
COMPRESS_API int kivxmlParseBufferEx(const char* text, XmlDocument** doc, KIVustring* errorText = nullptr);

/// The same from a file. `kXmlNoSuchFile` when it cannot be opened, `kXmlSyntaxError` when it is empty.
COMPRESS_API int kivxmlLoadDocumentEx(const char* path, XmlDocument** doc, KIVustring* errorText = nullptr);

/// For the whole process: an ASCII `replacement` stands in for each bad character, and lets an unknown
/// reference stay as written. With 0, as at the start, or any byte above 127, both fail the parse.
COMPRESS_API void kivxmlRelaxParser(char replacement);

/// For the whole process: whether comments after the prolog are dropped, as at the start, or become nodes.
COMPRESS_API void kivxmlSetSkipComments(bool skip);
}
