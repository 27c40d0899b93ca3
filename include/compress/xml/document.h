/// @file
/// XML documents: making them and their nodes, importing nodes, and searching for elements.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

extern "C" {

/// Each makes an unlinked node, the caller's until it is linked in; null when an argument is null or memory
/// runs out. Names are not checked.
COMPRESS_API XmlDocument* kivxmlDocument_createDocument();
COMPRESS_API XmlElement* kivxmlDocument_createElement(XmlDocument* doc, const char* tagName);
COMPRESS_API XmlNode* kivxmlDocument_createTextNode(XmlDocument* doc, const char* data);
COMPRESS_API XmlCDATASection* kivxmlDocument_createCDATASection(XmlDocument* doc, const char* data);
COMPRESS_API XmlAttr* kivxmlDocument_createAttribute(XmlDocument* doc, const char* name);
COMPRESS_API XmlElement* kivxmlDocument_createElementNS(XmlDocument* doc, const char* namespaceURI,
                                                        const char* qualifiedName);
COMPRESS_API XmlAttr* kivxmlDocument_createAttributeNS(XmlDocument* doc, const char* namespaceURI,
                                                       const char* qualifiedName);

/// The same with a result code. The last argument receives the node, or null on failure.
COMPRESS_API int kivxmlDocument_createDocumentEx(XmlDocument** doc);
COMPRESS_API int kivxmlDocument_createElementEx(XmlDocument* doc, const char* tagName, XmlElement** element);
COMPRESS_API int kivxmlDocument_createTextNodeEx(XmlDocument* doc, const char* data, XmlNode** text);
COMPRESS_API int kivxmlDocument_createCDATASectionEx(XmlDocument* doc, const char* data,
                                                     XmlCDATASection** section);
COMPRESS_API int kivxmlDocument_createAttributeEx(XmlDocument* doc, const char* name, XmlAttr** attr);
COMPRESS_API int kivxmlDocument_createElementNSEx(XmlDocument* doc, const char* namespaceURI,
                                                  const char* qualifiedName, XmlElement** element);
COMPRESS_API int kivxmlDocument_createAttributeNSEx(XmlDocument* doc, const char* namespaceURI,
                                                    const char* qualifiedName, XmlAttr** attr);

/// As `kivxmlNode_cloneNode`, but the whole copy is owned by `doc`. `kXmlNotSupported` for a document,
/// `kXmlFailed` when there is no copy.
COMPRESS_API int kivxmlDocument_importNode(XmlDocument* doc, const XmlNode* node, bool deep, XmlNode** copy);

/// A new list of the elements of that name among `node` itself and its descendants, in document order;
/// "*" matches every name. **Null when nothing matches.**
COMPRESS_API XmlNodeList* kivxmlDocument_getElementsByTagName(XmlNode* node, const char* name);
COMPRESS_API XmlNodeList* kivxmlElement_getElementsByTagName(XmlNode* node, const char* name);

/// The same by namespace and local name, either of which may be "*". Elements that lack one never match.
COMPRESS_API XmlNodeList* kivxmlDocument_getElementsByTagNameNS(XmlNode* node, const char* namespaceURI,
                                                                const char* localName);
COMPRESS_API XmlNodeList* kivxmlElement_getElementsByTagNameNS(XmlNode* node, const char* namespaceURI,
                                                               const char* localName);

/// Despite its name, the first element with that **tag name** in or below `node` and its following siblings.
COMPRESS_API XmlElement* kivxmlDocument_getElementById(XmlNode* node, const char* name);
}
