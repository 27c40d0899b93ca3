/// @file
/// `KivFileName`, a path kept as a folder and a file name.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/core/list.h"
#include "kivbase/text/ustring.h"

/// The folder is empty or ends in a separator: a backslash is added wherever one is missing. The file name
/// is empty for a path that names a folder. Threads are as for its strings.
///
/// A path that cannot be held, for want of memory or because of its length, becomes the empty one, and so
/// does such a result: a part of a path would name some other file or folder.
class KIVBASE_API KivFileName : public KivHeapObject {
public:
    KivFileName() = default;

    /// Splits at the last separator, after turning slashes (the first 100) into backslashes. A final
    /// separator is ignored when there is another, so "C:\maps\" is the name "maps" in "C:\": make a folder's
    /// value with the next constructor. "\name" loses its separator.
    explicit KivFileName(const KIVustring& path);

    /// Takes both texts as they are.
    KivFileName(const KIVustring& folder, const KIVustring& fileName);

    /// The folder is the list's texts joined.
    KivFileName(const ListMgr<KIVustring>& folders, KIVustring fileName);

    KIVustring GetFullPath(bool withFileName = true) const;
    KIVustring GetFileName(bool withExtension = true) const;

    /// What follows the last '.' of the file name.
    KIVustring GetExtension() const;

    /// The name of the last folder: "x" for "C:\maps\x\", and "C:" for "C:\".
    KIVustring GetFolderName() const;

    /// Replaces the contents of `parts`, which must own its elements, by the names of the folders and then,
    /// if asked, the file name, even an empty one. A leading separator stays in front of the first name.
    void GetPath(ListMgr<KIVustring>& parts, bool withFileName) const;

    /// A name, not a path: of the last folder or, with `parent`, of the one above it. Empty when no separator
    /// stands before that name.
    KIVustring GetParentDirectory(bool parent) const;

    /// Makes that name the folder of `out`. False, leaving `out` alone, when it is empty.
    bool GetParentDirectory(KivFileName& out, bool parent) const;

    /// The path of the folder above the last one; empty when there is none.
    KIVustring GetParentDirectoryPath() const;

    bool IsDirectory() const { return m_fileName.empty(); }

    /// Whether the file exists or, without a file name, the folder.
    bool Exists() const;

    uint32_t HashValue() const;

    /// Byte for byte: letter case and the kind of separator count.
    bool operator==(const KivFileName& other) const;

    void SetPath(const KIVustring& folder);
    void SetFileName(const KIVustring& fileName);

    /// The '.' in front is optional. An empty extension removes the present one with its '.'.
    void SetExtension(const KIVustring& extension);

    /// Also clears the file name.
    void AppendFolder(const KIVustring& name);

    void Clear();
    void ClearFileName();
    void ToLower();
    void NormalizeSlashes();

private:
    void ClearUnless(bool whole);

    KIVustring m_folder;
    KIVustring m_fileName;
};

/// Sorts a list by file name without extension, and equal ones by full path in descending order.
KIVBASE_API int CompareKivFileNamesByRoot(const KivFileName* const* a, const KivFileName* const* b);
