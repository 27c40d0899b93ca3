/// @file
/// The names that a packing job takes in: none may be its output, and each must be one that a package can
/// hold and every unpacker install.
#pragma once

#include "compress/archive/temporary_name.h"

namespace kiv {

/// Whether the output of a job is one of its inputs, which writing it would destroy. Says so in the log.
bool OutputIsAnInput(const TakenNames& inputs, const KIVustring& output);

/// Whether the package `output` may hold a file under the stored name `name`: every unpacker can install it
/// (`IsInstallable`), and no other file of the package, held in `stored`, is named the same as the file
/// systems compare names. Then the name joins `stored`. Says in the log why when it may not; false also
/// without memory.
bool AcceptStoredName(const KIVustring& output, const KIVustring& name, TakenNames& stored);

}  // namespace kiv
