/// @file
/// The whole public interface of `kivbase`.
#pragma once

#include "kivbase/core/heap.h"
