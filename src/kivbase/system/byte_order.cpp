#include "kivbase/system/byte_order.h"

uint16_t ConvBig2Little(uint16_t value) {
    return __builtin_bswap16(value);
}

uint16_t ConvLittle2Big(uint16_t value) {
    return ConvBig2Little(value);
}

uint32_t ConvBig2Little(uint32_t value) {
    return __builtin_bswap32(value);
}

uint32_t ConvLittle2Big(uint32_t value) {
    return ConvBig2Little(value);
}
