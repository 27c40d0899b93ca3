/// @file
/// The settings with which the host signs on and connects. Secrets are stored as `EncryptString` texts under
/// the default key.
#pragma once

#include <cstdint>

#include "config/export.h"
#include "kivbase/core/vector.h"
#include "kivbase/text/ustring.h"

extern "C" {

/// The sign-on name, for which the buffer may be null, and the plain password. Answers whether there is a
/// password and it fitted; if not, its buffer is left empty. No plain copy is kept: the password is decrypted
/// from the stored setting at each call, so the answer follows the stored value however it was changed.
CONFIG_API bool Config_GetSingleSignon(char* name, int32_t nameSize, char* password, int32_t passwordSize);

/// Stores whichever of the two is not empty or, with `clear`, empties both. Answers whether a password was
/// stored.
CONFIG_API bool Config_SetSingleSignon(const KIVustring& name, const KIVustring& password, bool clear);

/// The account of the short-message service. The host stores the token and the secret, encrypted; a text that
/// does not decrypt is answered as it is stored. Always true.
CONFIG_API bool Config_GetTwitterAccount(KIVustring& user, KIVustring& token, KIVustring& secret);

/// Appends the numbers of "TCP" / "Ports", and answers whether the vector then holds any.
CONFIG_API bool Config_GetAvailablePorts(TVector<KivLong>& ports);
}
