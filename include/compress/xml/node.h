/// @file
/// What can be done to any XML node: reading it, linking it, copying it and freeing it.
/// No function recurses, so trees may be of any depth and width.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

extern "C" {

/// The strings stay the node's.
COMPRESS_API const char* kivxmlNode_getNodeName(const XmlNode* node);
COMPRESS_API const char* kivxmlNode_getNodeValue(const XmlNode* node);
COMPRESS_API const char* kivxmlNode_getNamespaceURI(const XmlNode* node);
COMPRESS_API const char* kivxmlNode_getPrefix(const XmlNode* node);
COMPRESS_API const char* kivxmlNode_getLocalName(const XmlNode* node);

COMPRESS_API XmlNodeType kivxmlNode_getNodeType(const XmlNode* node);
COMPRESS_API XmlNode* kivxmlNode_getParentNode(const XmlNode* node);
COMPRESS_API XmlNode* kivxmlNode_getFirstChild(const XmlNode* node);
COMPRESS_API XmlNode* kivxmlNode_getLastChild(const XmlNode* node);
COMPRESS_API XmlNode* kivxmlNode_getPreviousSibling(const XmlNode* node);
COMPRESS_API XmlNode* kivxmlNode_getNextSibling(const XmlNode* node);
COMPRESS_API XmlDocument* kivxmlNode_getOwnerDocument(const XmlNode* node);
COMPRESS_API bool kivxmlNode_hasChildNodes(const XmlNode* node);
COMPRESS_API bool kivxmlNode_hasAttributes(const XmlNode* node);

/// Stores a copy of `value`, which may be null or the present value. A failure keeps the old value.
COMPRESS_API int kivxmlNode_setNodeValue(XmlNode* node, const char* value);

/// A new list of the children, possibly empty. Free it with `kivxmlNodeList_free`.
COMPRESS_API XmlNodeList* kivxmlNode_getChildNodes(const XmlNode* node);

/// A new map of an element's attributes; null for other nodes. Free it with `kivxmlNamedNodeMap_free`.
COMPRESS_API XmlNamedNodeMap* kivxmlNode_getAttributes(const XmlNode* node);

/// Makes `newChild` the last child, taking it from wherever it is linked. A copy without an owner joins
/// `node`'s document. Documents take only elements and comments; attributes, text and CDATA take nothing.
/// Walks the present children: to build a very long list, insert before the first child instead.
COMPRESS_API int kivxmlNode_appendChild(XmlNode* node, XmlNode* newChild);

/// As `kivxmlNode_appendChild`, but just before the child `refChild` unless that is null.
COMPRESS_API int kivxmlNode_insertBefore(XmlNode* node, XmlNode* newChild, XmlNode* refChild);

/// Puts `newChild` in the place of `oldChild`, which becomes the caller's. `returnedOld` may be null.
/// Replacing a child by itself changes nothing and hands back null.
COMPRESS_API int kivxmlNode_replaceChild(XmlNode* node, XmlNode* newChild, XmlNode* oldChild,
                                         XmlNode** returnedOld);

/// Unlinks `oldChild`, which becomes the caller's. `returnedOld` may be null.
COMPRESS_API int kivxmlNode_removeChild(XmlNode* node, XmlNode* oldChild, XmlNode** returnedOld);

/// An unlinked copy with its attributes and, when `deep`, its descendants other than comments. It has no
/// owner document, unless it is one. Null for a comment, or when memory runs out.
COMPRESS_API XmlNode* kivxmlNode_cloneNode(const XmlNode* node, bool deep);

/// Frees the node, all below it, **and every following sibling**: remove a node first to free it alone.
COMPRESS_API void kivxmlNode_free(XmlNode* node);

/// Other names of `kivxmlNode_free`.
COMPRESS_API void kivxmlDocument_free(XmlDocument* doc);
COMPRESS_API void kivxmlElement_free(XmlElement* element);
COMPRESS_API void kivxmlAttr_free(XmlAttr* attr);
COMPRESS_API void kivxmlCDATASection_free(XmlCDATASection* section);

/// Set a record to all zero, freeing nothing.
COMPRESS_API void kivxmlDocument_init(XmlDocument* doc);
COMPRESS_API void kivxmlElement_init(XmlElement* element);
COMPRESS_API void kivxmlCDATASection_init(XmlCDATASection* section);

/// A copy in the shared heap; null for null.
COMPRESS_API char* kivxmlCloneDOMString(const char* text);
COMPRESS_API void kivxmlFreeDOMString(char* text);
}
