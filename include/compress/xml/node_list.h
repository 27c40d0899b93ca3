/// @file
/// Lists of XML nodes and maps of attributes. Indexes count from 0; one out of range gives null.
/// Freeing a list or a map leaves its nodes alone.
#pragma once

#include "compress/export.h"
#include "compress/xml/records.h"

extern "C" {

COMPRESS_API XmlNode* kivxmlNodeList_item(const XmlNodeList* list, uint32_t index);
COMPRESS_API uint32_t kivxmlNodeList_length(const XmlNodeList* list);
COMPRESS_API void kivxmlNodeList_free(XmlNodeList* list);

COMPRESS_API XmlNode* kivxmlNamedNodeMap_getNamedItem(const XmlNamedNodeMap* map, const char* name);
COMPRESS_API XmlNode* kivxmlNamedNodeMap_item(const XmlNamedNodeMap* map, uint32_t index);
COMPRESS_API uint32_t kivxmlNamedNodeMap_getLength(const XmlNamedNodeMap* map);
COMPRESS_API void kivxmlNamedNodeMap_free(XmlNamedNodeMap* map);
}
