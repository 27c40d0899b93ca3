/// @file
/// The table of the libraries that `DynaLoad` has loaded, which `KIVUtilGlobals` owns.
#pragma once

#include "kivbase/core/native_handles.h"
#include "kivbase/system/intrusive_hash.h"
#include "kivbase/text/wstring.h"

struct TLibraryHashEntry {
    /// The key stays empty when the names cannot be held.
    explicit TLibraryHashEntry(const char* libraryName);

    /// It decides the order of the clean-ups.
    uint32_t HashValue() const { return key.HashValue(); }
    bool HasKeyOf(const TLibraryHashEntry& other) const { return key == other.key; }

    KivModuleHandle module = nullptr;  ///< Stays null for a remembered failure.
    KIVwstring key;                    ///< The file's name: in capitals, with ".DLL".
    KIVustring cleanupName;            ///< Made early, so that unloading needs no memory.
};

class CLoadedLibraryHash : public TKIVIHash_TS<TLibraryHashEntry> {
public:
    struct Outcome {
        KivModuleHandle module = nullptr;
        bool failedBefore = false;
    };

    CLoadedLibraryHash();

    /// Calls each library's clean-up export and unloads it.
    ~CLoadedLibraryHash() override;

    /// Loads a library unless the table knows its name. Any thread may call, and so may a library that is
    /// being loaded.
    Outcome Load(const char* name, bool rememberFailure);
};
