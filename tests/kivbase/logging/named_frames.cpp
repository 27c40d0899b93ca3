/*
 * Runs `action` two named frames deep; the outer function returns 2.
 */
#include "named_frames.h"

int KivInnerFrame(void (*action)(void*), void* user) {
    action(user);
    return 1;
}

int KivOuterFrame(void (*action)(void*), void* user) {
    // Reading the pointer through `volatile` hides the target from the optimiser, so the call
    // keeps a frame of its own.
    const volatile auto notInlined = KivInnerFrame;
    return notInlined(action, user) + 1;
}
