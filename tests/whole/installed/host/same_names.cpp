// Another vendor's library that gives kivbase's SHA-1 names to functions of its own, under a symbol version
// of its own, as system libraries do. Loaded before kivbase, it must not take the calls of a host built
// against kivbase.

#include <cstring>

extern "C" {

void SHA1Init(void* context) {
    std::memset(context, 0, 8);
}

void SHA1Update(void*, const unsigned char*, unsigned int) {}

void SHA1Final(void*, unsigned char* digest) {
    std::memset(digest, 0, 20);
}
}
