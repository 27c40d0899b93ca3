/*
 * Defines the destructor out of line; it does no work of its own.
 */
#include "kivbase/core/lockable.h"

CBaseLockable::~CBaseLockable() = default;
