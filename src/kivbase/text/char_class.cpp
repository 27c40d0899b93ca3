#include "kivbase/text/char_class.h"

#include "kivbase/text/ascii.h"

namespace ascii = kiv::ascii;

int custom_isdigit(unsigned char c) {
    return ascii::IsDigit(c);
}

int custom_isxdigit(unsigned char c) {
    return ascii::IsHexDigit(c);
}

int custom_isalpha(unsigned char c) {
    return ascii::IsAlpha(c);
}

int custom_isalnum(unsigned char c) {
    return ascii::IsAlnum(c);
}

int custom_isupper(unsigned char c) {
    return ascii::IsUpper(c);
}

int custom_islower(unsigned char c) {
    return ascii::IsLower(c);
}

int custom_isspace(unsigned char c) {
    return ascii::IsSpace(c);
}

int custom_wctoint(KivWChar c) {
    return ascii::DigitValue(c);
}
