#include "kivbase/os/library_end.h"

#include "kivbase/os/process_exit.h"

namespace {

/// Made once, from the library's start-up. The runtime destroys it when this library is unloaded or when
/// the process exits, whichever comes first, and `ProcessIsExiting` tells which.
class LibraryEnd {
public:
    LibraryEnd(void (*atExit)(), void (*atUnload)()) : m_atExit(atExit), m_atUnload(atUnload) {}
    ~LibraryEnd() {
        void (*ending)() = kiv::os::ProcessIsExiting() ? m_atExit : m_atUnload;
        if (ending) ending();
    }
    LibraryEnd(const LibraryEnd&) = delete;
    LibraryEnd& operator=(const LibraryEnd&) = delete;

private:
    void (*const m_atExit)();
    void (*const m_atUnload)();
};

}  // namespace

namespace kiv::os {

void OnLibraryEnd(void (*atExit)(), void (*atUnload)()) {
    static const LibraryEnd end(atExit, atUnload);
    WatchForProcessExit();
}

}  // namespace kiv::os
