/*
 * Writes log records to one text file beside the executable, opening it only when the first record
 * arrives. Each record goes through the handler, which formats accepted ones as a line and hands
 * them to the buffered file. Two flags steer this: one tells whether an open has been tried, the
 * other whether the next file still needs its header. A single lock guards all of it and is
 * entered again by nested calls, so it has to be recursive.
 */
#include "kivbase/messaging/file_logger.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_file.h"
#include "kivbase/messaging/log_format.h"
#include "kivbase/os/modules.h"
#include "kivbase/system/sys_attr.h"

namespace {

constexpr uint64_t kRestartSize = 0x200000;
constexpr const char* kLogExtension = ".log";

constexpr std::string_view kHeaderRule =
    "\r\n++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\r\n";

/// Beside the executable, however deep its folder; at the root only when the executable's path cannot be
/// read. Empty when there is no memory for all of it: a part of the path would name some other file.
KIVustring PathOfLog(const KIVustring& name) {
    const kiv::os::ModulePath executable(nullptr);
    std::string_view folder = executable.Folder();
    if (folder.empty()) folder = "\\";
    KIVustring path;
    const bool whole = path.concat(folder) && path.concat(name.view()) && path.concat(kLogExtension);
    return whole ? path : KIVustring();
}

}  // namespace

FileLogger::FileLogger(const char* name, int32_t subscriberId, int32_t subscription, int32_t maxLevel)
    : LogSubscriber(subscriberId, subscription, nullptr, nullptr), m_name(name), m_maxLevel(maxLevel) {}

FileLogger::~FileLogger() {
    FileLogger::Cleanup();
}

void FileLogger::LogHandler(LogDataMsg* record) {
    const kiv::LockGuard guard(m_lock);
    if (!m_initialized) Init();
    // A failed open still sets the initialized flag, so later records end here and do not try the
    // disk each time. Cleanup or Reset clears the flag and allows another try.
    if (!m_file) return;

    const bool knownKind = record->m_kind == eLogEventMessage || record->m_kind == eLogEventOverflow;
    if (knownKind && record->m_level <= m_maxLevel) {
        m_file->Append(kiv::LogFileLine(LogDataHolder(*record)).Text());
    }
    // The size includes text still in the buffer. At 2,097,152 bytes the file is closed and opened
    // anew under the same path, which empties it, and Cleanup has made the header due again.
    if (m_file->Size() >= kRestartSize) {
        Cleanup();
        Init();
    }
}

void FileLogger::Init() {
    const kiv::LockGuard guard(m_lock);
    Close();
    m_file = kiv::LogFile::Open(PathOfLog(m_name));
    if (m_file && m_headerPending) WriteHeader();
    m_initialized = true;
    // Stays pending after a failed open, so the first file that does open gets the header.
    if (m_file) m_headerPending = false;
}

void FileLogger::Cleanup() {
    const kiv::LockGuard guard(m_lock);
    m_headerPending = true;
    Close();
}

void FileLogger::Flush() {
    const kiv::LockGuard guard(m_lock);
    if (m_file) m_file->Flush();
}

void FileLogger::Reset() {
    const kiv::LockGuard guard(m_lock);
    m_maxLevel = eLogLevelAll;
    Close();
}

void FileLogger::AdjustLogLevel(int32_t level) {
    const kiv::LockGuard guard(m_lock);
    m_maxLevel = level;
}

// Expects the caller to hold the lock.
void FileLogger::Close() {
    m_initialized = false;
    m_file.reset();
}

void FileLogger::WriteHeader() {
    KIVustring device;
    if (const auto attributes = kiv::UseManager(&KIVUtilGlobals::GetSysAttr))
        attributes->DumpAllSysAttrStrings(device);
    for (const std::string_view text :
         {device.view(), kHeaderRule, {GetBuildInfo()}, kHeaderRule, {"\r\n"}}) {
        m_file->AddToHeader(text);
    }
}
