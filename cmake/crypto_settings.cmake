# The three values that stored data depends on. A deployment that must read what an earlier installation
# wrote sets them to that installation's, as in -DKIV_DEFAULT_KEY=0123456789abcdef. Each is the inside of a
# C string literal, so any byte can be given as an octal escape.
#
# They reach the compiler through a generated header, so that the key appears in no build log.

set(KIV_STOCK_CRYPTO_SETTINGS true)

macro(kiv_crypto_setting name stock description)
  set(${name} "${stock}" CACHE STRING "${description}")
  if(NOT ${name} STREQUAL "${stock}")
    set(KIV_STOCK_CRYPTO_SETTINGS false)
  endif()
endmacro()

kiv_crypto_setting(KIV_DEFAULT_KEY "475*475*475*475*"
  "16 bytes: the encryption key for callers that pass none. Values stored under another key do not decrypt.")
kiv_crypto_setting(KIV_TRAILER_CONSTANT "KIVTRAILER"
  "10 bytes: hashed after a file's contents. Trailers written under another value do not verify.")
kiv_crypto_setting(KIV_CHECKSUM_PREFIX "KIVC"
  "4 bytes, none zero: hashed before a checksum's texts. Checksums made under another value do not match.")

set(KIV_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/kivbase/crypto/settings.h.in
  ${KIV_GENERATED_DIR}/kivbase/crypto/settings.h @ONLY)
