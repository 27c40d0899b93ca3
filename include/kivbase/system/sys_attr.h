/// @file
/// The description of the device that opens every log file.
#pragma once

#include "kivbase/core/heap.h"

class KIVustring;

/// Holds no state, so any thread may call. Each member overwrites `out` and answers 0; a figure that cannot
/// be read is 0 in the text, and a text that cannot be read is empty.
class KIVBASE_API CSysAttr : public KivHeapObject {
public:
    virtual ~CSysAttr();

    int GetAppVersionString(KIVustring& out) const;
    int GetDeviceString(KIVustring& out) const;
    int GetHwIDString(KIVustring& out) const;
    int GetCPUString(KIVustring& out) const;
    int GetOSString(KIVustring& out) const;
    int GetMemoryString(KIVustring& out) const;
    int GetDisplayString(KIVustring& out) const;

    /// The seven lines above in a frame, each line ending in CR LF.
    int DumpAllSysAttrStrings(KIVustring& out) const;
};

/// A new object for the caller to delete; null when there is no memory.
KIVBASE_API CSysAttr* CreateSysAttr();
