/// @file
/// The manager that stands for the string pools among the globals.
#pragma once

#include "kivbase/core/heap.h"

/// Readies the pools of string bodies and string objects. The pools themselves last as long as the library
/// is loaded, so strings work before set-up and after teardown, and may outlive this object.
class KIVBASE_API CKIVStringAllocator : public KivHeapObject {
public:
    CKIVStringAllocator();

    /// Gives back the memory that no string is using.
    ~CKIVStringAllocator();

    CKIVStringAllocator(const CKIVStringAllocator&) = delete;
    CKIVStringAllocator& operator=(const CKIVStringAllocator&) = delete;
};
