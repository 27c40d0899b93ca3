/// @file
/// Packing map data into an XPDS package, and unpacking one while it downloads.
/// docs/formats/xpds.md describes the package and the files on the way; examples/ has a whole host.
#pragma once

#include "compress/export.h"
#include "compress/pds_results.h"
#include "kivbase/core/list.h"
#include "kivbase/messaging/progress_observer.h"
#include "kivbase/text/ustring.h"

class CB_Dialog;

/// An unpack can stop anywhere, even by a power cut, and be taken up by this handler or a new one. Each file
/// grows under a ".part" name and is checked and flushed to the disk; only when all are complete do they get
/// their names. An installed file that differs is erased as soon as its turn comes, to make room. The files
/// of a "zip" entry replace their old versions one by one, each only once it is whole and on the disk.
///
/// A handler works on the caller's thread, and one thread uses it at a time. Two handlers must not write the
/// same package, or unpack packages of the same file name, at once. Every `progress` may be null.
class COMPRESS_API CKivPDSHandler : public KivHeapObject {
public:
    /// Takes the root and save folders from `config`, and asks the host (`EMsgGetAttribute`) for the texts
    /// "ota_paused", "ota_canceled" and "ota_timeremaining", whose two "##" stand for hours and minutes.
    CKivPDSHandler();

    /// **Copies nothing**: an idle handler without folders or texts.
    CKivPDSHandler(const CKivPDSHandler&);
    CKivPDSHandler& operator=(const CKivPDSHandler&) = delete;

    /// Leaves the parts of an unfinished unpack on the disk.
    ~CKivPDSHandler();

    /// Packs `files`, which are named relative to `baseFolder` (empty: the root folder). Their full paths are
    /// stored without `pathPrefix`, which may use either separator but must be in the same letter case.
    /// `progress` gets each path as line 1, then one step. The package grows under `outputPath` followed by
    /// ".part", and takes the place of an older one only when it is whole and on the disk: whatever stops the
    /// call, even a power cut, an older package stays as it was until then. After false nothing of the
    /// attempt is left.
    bool Pack(const KIVustring& baseFolder, const ListMgr<KIVustring>& files, const KIVustring& outputPath,
              const KIVustring& pathPrefix, CB_Dialog* progress);

    /// Releases what packing holds. `Pack` itself leaves nothing open.
    void CleanupPackMembers();

    /// Starts to unpack into `destination` (empty: the root folder), and goes as far as `budget` allows.
    /// `source` must stand at the package's start; it stays the caller's, and open while the unpack lasts.
    /// `progress` counts package bytes, up to the length that the package has now.
    ///
    /// The budget is the number of package bytes that the call may read, not counting the first 15. Up to 15
    /// may stay unused. During a download, pass the bytes present beyond the position of `source`; once it
    /// is complete pass more, since even an empty file waits for a call that has some budget left.
    /// Both functions answer a code of pds_results.h.
    int SetupUnpack(CKivFileHandleBase* const& source, const KIVustring& destination, CB_Dialog* progress,
                    uint32_t budget);
    int ContinueUnpack(uint32_t budget);

    /// True while the handler has a source, which it keeps after `kPDSDone`.
    bool CanContinueUnpack() const;

    /// Abandons the unpack. `cleanUp` erases the header and **the installed file of every listed entry, old
    /// versions that the unpack has not reached included**, or else its part: no partial data set is left.
    void ResetUnpackMembers(bool cleanUp);

    /// Makes `source` the handler's source and reads the signature at its start: `kPDSDone` when it is there.
    /// Rewind before `SetupUnpack`. While an unpack is under way, it answers `kPDSDone` and reads nothing.
    int IsPDSFileValid(CKivFileHandleBase* source);

private:
    struct Halves;

    kiv::Owned<Halves> m_halves;  ///< Null when there was no memory; then there is never a source.
};

extern "C" {

/// `CKivPDSHandler::Pack`. A count below 1 gives a package that lists nothing and cannot be unpacked.
COMPRESS_API bool PDSHandler_Pack(const char* baseFolder, const char** names, int count,
                                  const char* outputPath, const char* pathPrefix,
                                  KivProgressFunction progress);

/// Unpacks a whole package, or resumes an earlier attempt. Never answers `kPDSBudgetUsed`.
COMPRESS_API int PDSHandler_Unpack(const char* package, const char* destination, bool,
                                   KivProgressFunction progress);

/// Whether the file begins with the signature, as a stored legacy package does too.
COMPRESS_API bool PDSHandler_IsPDSValid(const char* package);
}
