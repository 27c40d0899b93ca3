/// @file
/// The table of the libraries that `DynaLoad` has loaded, which `KIVUtilGlobals` owns.
#pragma once

#include "kivbase/core/native_handles.h"
#include "kivbase/system/intrusive_hash.h"
#include "kivbase/text/wstring.h"

struct TLibraryHashEntry {
    explicit TLibraryHashEntry(const char* libraryName);

    uint32_t HashValue() const;
    bool HasKeyOf(const TLibraryHashEntry& other) const;

    KivModuleHandle module = nullptr;  ///< Stays null for a remembered failure.
    KIVwstring key;                    ///< The file's name: in capitals, with ".DLL".
    KIVwstring name;                   ///< As the caller first passed it.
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
