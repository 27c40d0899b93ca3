/// @file
/// Syntax checks for what a user types into a form. Any thread may call; an empty text never passes.
///
/// They catch slips and are loose on purpose: they are no security filter, and they look nothing up.
#pragma once

#include "kivbase/core/types.h"

class KIVustring;

extern "C" {

/// At most 320 bytes: a local part, the last '@', and a host name or an IP address in square brackets.
KIVBASE_API bool Verify_EmailFormat(const KIVustring& address);

/// At most 64 bytes, with no dot at an end or beside another. A blank and the characters ,\@()[]<>:; may
/// stand only between double quotes.
KIVBASE_API bool Verify_EmailLocalPartFormat(const KIVustring& localPart);

/// At most 255 bytes: two or more labels, each of 1 to 63 ASCII letters, digits and inner hyphens.
KIVBASE_API bool Verify_HostnameFormat(const KIVustring& host);

/// Four dotted numbers of 0 to 255, or up to eight hexadecimal groups between colons.
KIVBASE_API bool Verify_IPAddressFormat(const KIVustring& address);

/// Only digits, blanks and the characters +-()xX.
KIVBASE_API bool Verify_PhoneNumFormat(const KIVustring& number);
}
