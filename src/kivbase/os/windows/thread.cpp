#include "kivbase/os/thread.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

struct Start {
    ThreadLaunch launch;
    HMODULE library;  ///< A reference on this DLL, which the thread drops as its last act.
};

DWORD WINAPI RunThread(void* parameter) {
    const Start start = *static_cast<Start*>(parameter);
    delete static_cast<Start*>(parameter);
    FreeLibraryAndExitThread(start.library, static_cast<DWORD>(start.launch.routine(start.launch.argument)));
}

HMODULE ReferenceThisLibrary() {
    HMODULE library = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RunThread),
                       &library);
    return library;
}

size_t DefaultStackSize() {
    const auto* image = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
    const auto* stub = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(image + stub->e_lfanew)
        ->OptionalHeader.SizeOfStackReserve;
}

}  // namespace

void* StartThread(const ThreadLaunch& launch, uint32_t& id) {
    const size_t stackSize = std::max({launch.stackSize, DefaultStackSize(), kLeastStackSize});
    auto* start = SeamFailsAllocation(stackSize) ? nullptr : new (std::nothrow) Start{launch, nullptr};
    if (!start) return nullptr;
    start->library = ReferenceThisLibrary();

    DWORD newId = 0;
    HANDLE thread = CreateThread(nullptr, stackSize, RunThread, start,
                                 CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, &newId);
    if (!thread) {
        FreeLibrary(start->library);
        delete start;
        return nullptr;
    }
    id = newId;
    if (launch.priority != 0) SetThreadPriority(thread, launch.priority);
    ResumeThread(thread);
    return thread;
}

bool IsThreadAlive(void* thread) {
    return WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
}

void KillThread(void* thread) {
    if (TerminateThread(thread, 0)) WaitForSingleObject(thread, INFINITE);
}

void CloseThread(void* thread) {
    CloseHandle(thread);
}

uint32_t CurrentThreadId() {
    return GetCurrentThreadId();
}

void SleepMs(uint32_t ms) {
    Sleep(ms);
}

}  // namespace kiv::os
