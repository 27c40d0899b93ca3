#include "compress/compress.h"
