/// @file
/// An XML element's attributes. The `NS` forms match by namespace and local name, the others by name.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

extern "C" {

COMPRESS_API const char* kivxmlElement_getTagName(const XmlElement* element);

/// The value, which stays the attribute's; null when there is none.
COMPRESS_API const char* kivxmlElement_getAttribute(const XmlElement* element, const char* name);
COMPRESS_API const char* kivxmlElement_getAttributeNS(const XmlElement* element, const char* namespaceURI,
                                                      const char* localName);

COMPRESS_API bool kivxmlElement_hasAttribute(const XmlElement* element, const char* name);
COMPRESS_API bool kivxmlElement_hasAttributeNS(const XmlElement* element, const char* namespaceURI,
                                               const char* localName);

COMPRESS_API XmlAttr* kivxmlElement_getAttributeNode(const XmlElement* element, const char* name);
COMPRESS_API XmlAttr* kivxmlElement_getAttributeNodeNS(const XmlElement* element, const char* namespaceURI,
                                                       const char* localName);

/// Replaces the value in place, or adds the attribute at the end. The name must be an ASCII XML name.
COMPRESS_API int kivxmlElement_setAttribute(XmlElement* element, const char* name, const char* value);

/// Also replaces the prefix. `kXmlNamespaceError` when the prefix "xml" or the name "xmlns" comes with any
/// namespace but its own.
COMPRESS_API int kivxmlElement_setAttributeNS(XmlElement* element, const char* namespaceURI,
                                              const char* qualifiedName, const char* value);

/// Drops the value only: **the attribute stays listed**, and prints as empty. Succeeds when there is none.
COMPRESS_API int kivxmlElement_removeAttribute(XmlElement* element, const char* name);
COMPRESS_API int kivxmlElement_removeAttributeNS(XmlElement* element, const char* namespaceURI,
                                                 const char* localName);

/// Lists `attr` in the place of the attribute it matches, or else at the end. The old one becomes the
/// caller's, through `replaced` unless that is null. Only the `NS` form accepts an attribute that is already
/// on this element, and then changes nothing.
COMPRESS_API int kivxmlElement_setAttributeNode(XmlElement* element, XmlAttr* attr, XmlAttr** replaced);
COMPRESS_API int kivxmlElement_setAttributeNodeNS(XmlElement* element, XmlAttr* attr, XmlAttr** replaced);

/// Unlinks the first attribute that is `attr` or equal to it, and gives it to the caller in `removed`.
COMPRESS_API int kivxmlElement_removeAttributeNode(XmlElement* element, const XmlAttr* attr,
                                                   XmlAttr** removed);
}
