/// @file
/// From an XML node to text, which the caller frees with `kivxmlFreeDOMString`. Null for a null node or when
/// memory runs out. The node's own siblings are never printed, nor are comments.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

extern "C" {

/// With CR LF after each start tag that an element follows, and after each end tag that no text follows.
COMPRESS_API char* kivxmlPrintNode(const XmlNode* node);

/// The same, but without the line breaks after the two tags of `node` itself.
COMPRESS_API char* kivxmlNodetoString(const XmlNode* node);

/// The XML declaration, then the document. A document has no tags of its own, so both give the same.
COMPRESS_API char* kivxmlPrintDocument(const XmlDocument* doc);
COMPRESS_API char* kivxmlDocumenttoString(const XmlDocument* doc);
}
