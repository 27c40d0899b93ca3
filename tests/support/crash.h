/// @file
/// Real crashes, out of the sight of the sanitizers and the optimiser.
#pragma once

#include <cstdint>

#define KIV_UNCHECKED [[gnu::noinline, gnu::no_sanitize("address", "thread", "undefined")]]

namespace kiv::test {

KIV_UNCHECKED inline void WriteToNowhere() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

KIV_UNCHECKED inline void CallNowhere() {
    void (*volatile nowhere)() = nullptr;
    nowhere();
    nowhere = nullptr;  // so that the call keeps its frame
}

KIV_UNCHECKED inline void DivideByZero() {
    volatile int zero = 0;
    zero = 100 / zero;
}

KIV_UNCHECKED inline void OverflowTheStack() {
    void (*volatile again)() = OverflowTheStack;
    volatile char ballast[1024] = {};
    again();
    ballast[0] = ballast[1];
}

}  // namespace kiv::test
