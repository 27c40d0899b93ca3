#include "kivbase/system/shared_memory.h"

#include <cstring>

#include "kivbase/core/little_endian.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/os/mapping.h"
#include "kivbase/system/system_mgr.h"

namespace {

constexpr uint32_t kLengthSize = sizeof(uint32_t);

}  // namespace

SharedMemory::SharedMemory(const char* name, const char* mutexName, uint32_t size,
                           MemoryMap_Protection protection)
    : m_mutex(mutexName) {
    AllocateMemory(name, size, protection);
}

// Straight to the system, since the system manager may have been torn down by now.
SharedMemory::~SharedMemory() {
    const kiv::LockGuard guard(m_mutex);
    if (m_view) kiv::os::ReleaseView(m_view);
    if (m_mapping) kiv::os::CloseMapping(m_mapping);
}

void SharedMemory::AllocateMemory(const char* name, uint32_t size, MemoryMap_Protection protection) {
    const auto system = kiv::UseManager(&KIVUtilGlobals::GetSystemMgr);
    const kiv::LockGuard guard(m_mutex);
    m_mapping = system ? system->CreateSharedMemMapping(name, size, protection) : nullptr;
    if (reinterpret_cast<intptr_t>(m_mapping) == -1) m_mapping = nullptr;
    m_view =
        m_mapping ? static_cast<unsigned char*>(system->MapMemView(m_mapping, size, protection)) : nullptr;
    m_size = m_view ? size : 0;
}

bool SharedMemory::HasRoomFor(uint32_t count) const {
    return uint64_t{count} + kLengthSize <= m_size;
}

uint32_t SharedMemory::ReadDataSize() {
    const kiv::LockGuard guard(m_mutex);
    return HasRoomFor(0) ? kiv::LoadLittle<uint32_t>(m_view) : 0;
}

void SharedMemory::ReadData(void* out, uint32_t count) {
    const kiv::LockGuard guard(m_mutex);
    if (count > 0 && HasRoomFor(count)) std::memcpy(out, m_view + kLengthSize, count);
}

void SharedMemory::WriteData(const void* in, uint32_t count) {
    const kiv::LockGuard guard(m_mutex);
    if (!HasRoomFor(count)) return;
    kiv::StoreLittle(m_view, count);
    if (count > 0) std::memcpy(m_view + kLengthSize, in, count);
}
