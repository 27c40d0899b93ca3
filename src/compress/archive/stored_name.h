/// @file
/// Keeping the file names that an archive or a package brings inside the folder they are meant for.
#pragma once

#include "kivbase/text/ustring.h"

namespace kiv {

/// Has a component, between separators of either kind, that is ".." or a device. In any folder and with any
/// extension, Windows takes "COM1" for the serial port.
bool LeadsOutside(std::string_view name);

/// Ends in a separator or in a name of dots and blanks alone, which Windows drops: such a path names a
/// folder, and no file written for it can ever take its name. True for the empty path.
bool NamesNoFile(std::string_view path);

/// Has a component that no folder can hold, being too long.
bool HasNameTooLong(std::string_view path);

/// Holds a character that Windows allows in no file name: a control character, or one of < > : " | ? *.
/// A drive prefix is one of them.
bool HasForbiddenCharacter(std::string_view path);

/// Whether a file can be installed under this path, relative to a folder, on either target: it stays inside
/// the folder, names a file, and each of its names can be created.
bool IsInstallable(std::string_view path);

bool HasLeadingSeparator(std::string_view name);

/// The folder, a separator unless it is empty or ends in one, and the name.
KIVustring PathUnder(const KIVustring& folder, const KIVustring& name);

}  // namespace kiv
