// The state of the installed map data, and "version.dat".

#include <algorithm>

#include "config/directories.h"
#include "config/directories/directory_support.h"
#include "config/directory_mgr.h"
#include "config/settings.h"
#include "kivbase/files/file_io.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/log_switches.h"
#include "kivbase/text/private_copy.h"
#include "kivbase/text/special_char.h"
#include "kivbase/text/text_search.h"

using kiv::DirectoryStateLock;
using kiv::LockGuard;
using kiv::PrivateCopy;

namespace {

constexpr int32_t kStatusAskedLogLine = 389;
constexpr int32_t kStatusAnsweredLogLine = 442;

constexpr int kLinesRead = 10;
constexpr uint32_t kLineBufferSize = 256;
constexpr int32_t kLongestSoftwareVersion = 62;

struct Field {
    std::string_view label;
    KIVustring TVersionStruct::*value;
};

constexpr Field kFields[] = {
    {"Product Name:", &TVersionStruct::productName}, {"Data Version:", &TVersionStruct::dataVersion},
    {"Data Format:", &TVersionStruct::dataFormat},   {"Grid Data:", &TVersionStruct::gridData},
    {"Language:", &TVersionStruct::language},
};

void ReadField(const char* line, TVersionStruct& record) {
    for (const auto& [label, value] : kFields) {
        if (SpecialChar_strnicmp(line, label.data(), label.size()) != 0) continue;
        record.*value = KIVustring(line).substr(static_cast<int>(label.size())).strip();
    }
}

/// Strings that share a body belong to one thread, so whatever passes the lock is a private copy.
KivFileName PrivateFileName(const KivFileName& file) {
    return {PrivateCopy(file.GetFullPath(false)), PrivateCopy(file.GetFileName())};
}

}  // namespace

eDataStatus DirectoryMgr::GetDataStatus() {
    if (IsAndroidLoggingEnabled()) {
        kiv::PublishLine(eLogPublisherDirectories, eLogLevelInfo, kiv::kDirectoryLogSource,
                         kStatusAskedLogLine, "GetDataStatus");
    }

    eDataStatus status = DATA_NOT_FOUND_STICTHING_OFF;
    if (ValidateDirectoryContents("LRGridDir", false)) {
        status = DATA_FOUND_NORMAL;
    } else if (m_stitching) {
        status = ValidateNetworkDir() ? DATA_FOUND_STITCHED : DATA_NOT_FOUND;
    }

    if (status == DATA_FOUND_NORMAL || status == DATA_FOUND_STITCHED) {
        const LockGuard guard(DirectoryStateLock());
        TVersionStruct fresh;
        if (ReadVersionDotDatFile(KivFileName(Config_GetNetworkDir(false), "version.dat"), fresh)) {
            m_currentVersion = fresh;
            if (!DoesDataVerMatchSoftwareVer()) status = DATA_FOUND_SWVERSION_MISMATCH;
        }
    }

    kiv::PublishLine(eLogPublisherConfig, eLogLevelInfo, kiv::kDirectoryLogSource, kStatusAnsweredLogLine,
                     "DirectoryMgr::GetDataStatus() ret[%s]", GetDataStatusStr(status));
    return status;
}

const char* DirectoryMgr::GetDataStatusStr(eDataStatus status) const {
    switch (status) {
        case DATA_UNKNOWN: return "DATA_UNKNOWN";
        case DATA_FOUND_NORMAL: return "DATA_FOUND_NORMAL";
        case DATA_FOUND_STITCHED: return "DATA_FOUND_STITCHED";
        case DATA_FOUND_SWVERSION_MISMATCH: return "DATA_FOUND_SWVERSION_MISMATCH";
        case DATA_NOT_FOUND_STICTHING_OFF: return "DATA_NOT_FOUND_STICTHING_OFF";
        case DATA_NOT_FOUND: return "DATA_NOT_FOUND";
    }
    return "really unknown status";
}

/// The data's format must be a prefix of the software's version: "8" and "8.0" fit "8.0.0.0".
bool DirectoryMgr::DoesDataVerMatchSoftwareVer() const {
    char software[kLongestSoftwareVersion + 1] = {};
    Config_GetStrVal("Version", "Major", software, sizeof software);
    const KIVustring& format = m_currentVersion.dataFormat;
    return !format.empty() && SpecialChar_strnicmp(software, format.c_str(), format.length()) == 0;
}

/// Fields that the file does not name keep their values.
bool DirectoryMgr::ReadVersionDotDatFile(const KivFileName& file, TVersionStruct& record) const {
    if (!file.Exists()) return false;
    record.fileName = PrivateFileName(file);

    const kiv::OpenFile handle(FileOpen(file, kAccessRead, kBinaryText));
    if (!handle) return false;
    char line[kLineBufferSize];
    for (int i = 0; i < kLinesRead && FileReadNextLine(handle.get(), line, sizeof line); ++i) {
        ReadField(line, record);
    }
    return !handle->LastReadFailed();
}

bool DirectoryMgr::GetDataVersionInfo(const KIVustring& folder, const KIVustring& fileName, const char* tag,
                                      KIVustring& value, bool refresh) {
    const KivFileName file(folder, fileName);
    const LockGuard guard(DirectoryStateLock());
    const TVersionStruct* record = CachedVersion(file, refresh);
    if (!record) return false;

    const auto* field = std::ranges::find_if(
        kFields, [tag](const Field& candidate) { return custom_stristr(tag, candidate.label.data()); });
    if (field != std::end(kFields)) value = PrivateCopy(record->*field->value);
    return true;
}

/// The record of a file, read now unless it is cached. Null when that fails.
const TVersionStruct* DirectoryMgr::CachedVersion(const KivFileName& file, bool refresh) {
    const KIVustring path = file.GetFullPath();
    for (uint32_t index = 0; index < m_versionCache.Count(); ++index) {
        TVersionStruct* cached = m_versionCache[index];
        if (cached->fileName.GetFullPath() != path) continue;
        if (!refresh) return cached;
        m_versionCache.DeleteAt(index);
        m_versionCache.DeleteItem(cached);
        break;
    }

    TVersionStruct fresh;
    return ReadVersionDotDatFile(file, fresh) && m_versionCache.Add(fresh) >= 0 ? m_versionCache.Last()
                                                                                : nullptr;
}

bool DirectoryMgr::GetCurRunningDataVerInfo(TVersionStruct& record) const {
    const LockGuard guard(DirectoryStateLock());
    record.fileName = PrivateFileName(m_currentVersion.fileName);
    for (const Field& field : kFields) record.*field.value = PrivateCopy(m_currentVersion.*field.value);
    return true;
}
