/// @file
/// What is known about the installed map data: its state, and the contents of its "version.dat".
#pragma once

#include <cstdint>

#include "kivbase/files/file_name.h"
#include "kivbase/text/ustring.h"

enum eDataStatus : int32_t {
    DATA_UNKNOWN = 0,                   ///< `config` is torn down.
    DATA_FOUND_NORMAL = 1,              ///< The folder of "LRGridDir" holds the network files.
    DATA_FOUND_STITCHED = 2,            ///< With stitching on, the current revision holds them.
    DATA_FOUND_SWVERSION_MISMATCH = 3,  ///< Found, but in a format that does not fit the software.
    DATA_NOT_FOUND_STICTHING_OFF = 4,   ///< Not in "LRGridDir", and the revisions were not looked at.
    DATA_NOT_FOUND = 5,                 ///< In neither place.
};

/// One "version.dat". A field that the file does not name is empty.
struct TVersionStruct {
    KivFileName fileName;
    KIVustring productName;
    KIVustring dataVersion;
    KIVustring dataFormat;
    KIVustring gridData;
    KIVustring language;
};
