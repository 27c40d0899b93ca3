/// @file
/// The whole public interface of `compress`.
#pragma once

#include "compress/export.h"
