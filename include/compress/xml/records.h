/// @file
/// The records of the XML document model, and the result codes of the `kivxml*` functions.
///
/// Strings are terminated UTF-8, compared byte for byte; each node owns its own copies, and any may be null.
/// A node belongs to the tree it is linked into. Nothing is locked: a tree is one thread's at a time.
/// A null argument gives null, 0, false or `kXmlInvalidArgument`, whichever the function can answer.
#pragma once

#include <cstdint>

/// The DOM's numbering.
enum XmlNodeType : int32_t {
    kXmlNoNode = 0,
    kXmlElementNode = 1,
    kXmlAttributeNode = 2,
    kXmlTextNode = 3,
    kXmlCDATASectionNode = 4,
    kXmlProcessingInstructionNode = 7,  ///< Printed, but never made by this library.
    kXmlCommentNode = 8,
    kXmlDocumentNode = 9,
};

inline constexpr int kXmlSuccess = 0;
inline constexpr int kXmlHierarchyError = 3;  ///< This child may not go under this parent.
inline constexpr int kXmlWrongDocument = 4;
inline constexpr int kXmlInvalidCharacter = 5;  ///< Not a valid name.
inline constexpr int kXmlNotFound = 8;
inline constexpr int kXmlNotSupported = 9;
inline constexpr int kXmlAttributeInUse = 10;
inline constexpr int kXmlSyntaxError = 12;
inline constexpr int kXmlNamespaceError = 14;
inline constexpr int kXmlNoSuchFile = 101;
inline constexpr int kXmlOutOfMemory = 102;
inline constexpr int kXmlInvalidArgument = 105;
inline constexpr int kXmlFailed = 106;

struct XmlDocument;

/// What every node begins with. Text and comment nodes are this alone.
struct XmlNode {
    char* nodeName;   ///< The tag or attribute name, or "#text", "#cdata-section", "#comment", "#document".
    char* nodeValue;  ///< Null for elements and documents.
    XmlNodeType nodeType;

    /// Set only for nodes that were parsed or made with a qualified name.
    char* namespaceURI;
    char* prefix;
    char* localName;

    XmlNode* parentNode;  ///< Null for attributes, which are siblings in a list of their own.
    XmlNode* firstChild;
    XmlNode* prevSibling;
    XmlNode* nextSibling;
    XmlNode* firstAttr;
    XmlDocument* ownerDocument;  ///< A document owns itself; a copy has no owner until it is linked in.
};

struct XmlDocument : XmlNode {};

struct XmlCDATASection : XmlNode {};

struct XmlElement : XmlNode {
    char* tagName;  ///< Equal to the node name.
};

struct XmlAttr : XmlNode {
    int32_t specified;  ///< Set on copies.
    XmlElement* ownerElement;
};

/// One cell of a list of nodes. An empty list is one cell without a node. Lists do not own their nodes.
struct XmlNodeList {
    XmlNode* nodeItem;
    XmlNodeList* next;
};

/// An element's attributes, in cells like a list's, but read through the sibling links of the first.
struct XmlNamedNodeMap {
    XmlNode* nodeItem;
    XmlNamedNodeMap* next;
};
