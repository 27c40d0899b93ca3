/// @file
/// The whole public interface of `compress`.
#pragma once

#include "compress/archives.h"
#include "compress/compress_globals.h"
#include "compress/compression.h"
#include "compress/export.h"
#include "compress/legacy_package.h"
#include "compress/pds_handler.h"
#include "compress/pds_results.h"
#include "compress/xml/document.h"
#include "compress/xml/element.h"
#include "compress/xml/node.h"
#include "compress/xml/node_list.h"
#include "compress/xml/parser.h"
#include "compress/xml/printer.h"
#include "compress/xml/records.h"
