// The out-of-memory handler: the one place where the heap reaches up to files and messages.
// Its own texts and buffers are on the stack, or in the C runtime's memory.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kivbase/core/memory_manager.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_io.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/message_screen.h"
#include "kivbase/os/modules.h"
#include "kivbase/os/thread.h"
#include "kivbase/system/clock.h"
#include "kivbase/text/literal_string.h"

namespace kiv {
namespace {

constexpr char kLogName[] = "MemCover.txt";

constinit std::atomic<eAccessMode> g_logMode{kAccessWrite};
constinit std::atomic<uint32_t> g_fatalFailures{0};

/// Marks a thread as being in the handler. Thread-local storage would not do: on Windows its first use on
/// a thread allocates.
class HandlerVisit {
public:
    HandlerVisit() {
        const uint32_t thread = os::CurrentThreadId();
        if (std::count(s_threads.begin(), s_threads.end(), thread) > 0) return;
        for (std::atomic<uint32_t>& seat : s_threads) {
            if (uint32_t vacant = kVacant; seat.compare_exchange_strong(vacant, thread)) {
                m_seat = &seat;
                return;
            }
        }
    }
    ~HandlerVisit() {
        if (m_seat) *m_seat = kVacant;
    }
    HandlerVisit(const HandlerVisit&) = delete;
    HandlerVisit& operator=(const HandlerVisit&) = delete;

    /// False when this thread is in the handler already, or too many others are.
    bool Admitted() const { return m_seat != nullptr; }

private:
    static constexpr uint32_t kVacant = 0;
    static constinit inline std::array<std::atomic<uint32_t>, 256> s_threads{};

    std::atomic<uint32_t>* m_seat = nullptr;
};

void WriteText(CKivFileHandleBase* file, const char* text) {
    FileWrite(file, text, static_cast<unsigned>(std::strlen(text)));
}

}  // namespace

void* GlobalMemMgr::HandleAllocFailure(void* oldBlock, uint32_t size, const char* description) {
    const HandlerVisit visit;
    if (!visit.Admitted()) return nullptr;
    if (!description || !*description) description = "General Alloc Failure";

    LogFailure(size, description);
    DKIV_InvokeCallback(EMsgOutOfMemory);
    if (void* block = os::HeapResize(oldBlock, size)) {
        LogFailure(size, "Had failed but freeing memory saved us.");
        return block;
    }

    ++g_fatalFailures;
    LogFailure(size, "Fatal failure");
    const KIVcustring text("There is not enough memory to run Navaro. Navaro will exit.");
    GetKIVUtilGlobals()->MessageScreen(text, true, KIVcustring(description), kMessageScreenExclamation, true);
    return nullptr;
}

uint32_t FatalAllocationFailures() {
    return g_fatalFailures;
}

void GlobalMemMgr::LogFailure(uint32_t /*size*/, const char* text) {
    const os::ModulePath library(os::ModuleContaining(&g_logMode));
    const std::string_view folder = library.Folder();
    // Beside the library however deep its folder, so in the C runtime's memory: this heap has just failed.
    const std::unique_ptr<char, void (*)(char*)> path(
        static_cast<char*>(std::malloc(folder.size() + sizeof kLogName)),
        [](char* block) { std::free(block); });
    if (!path) return;
    std::memcpy(path.get(), folder.data(), folder.size());
    std::memcpy(path.get() + folder.size(), kLogName, sizeof kLogName);

    const OpenFile file(FileOpen(KIVcustring(path.get()), g_logMode.exchange(kAccessAppend), kBinaryRaw));
    if (!file) return;

    KIV_SYSTEMTIME now;
    TIME_GetSystemTime(&now);
    char time[32];
    std::snprintf(time, sizeof time, "%2d:%02d:%02d ", now.wHour, now.wMinute, now.wSecond);
    for (const char* piece : {static_cast<const char*>(time), text, "\r\n"}) WriteText(file.get(), piece);
}

}  // namespace kiv
