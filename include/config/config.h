/// @file
/// The whole public interface of `config`.
#pragma once

#include "config/export.h"
