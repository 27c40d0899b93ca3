#include "kivbase/system/file_times.h"

#include "kivbase/os/file_system.h"
#include "kivbase/system/outputs.h"
#include "kivbase/text/wstring.h"

using namespace kiv;

int TIME_GetFileTime(const char* path, KIV_FILETIME* created, KIV_FILETIME* accessed, KIV_FILETIME* written) {
    os::FileFacts facts;
    if (!path || os::QueryPath(path, facts) != os::Lookup::Found) return 0;
    WriteIfWanted(created, ToFileTime(IntervalsOfEpochSeconds(facts.createTime)));
    WriteIfWanted(accessed, ToFileTime(IntervalsOfEpochSeconds(facts.accessTime)));
    WriteIfWanted(written, ToFileTime(IntervalsOfEpochSeconds(facts.writeTime)));
    return 1;
}

int TIME_GetFileTime(const KivWChar* path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                     KIV_FILETIME* written) {
    constexpr size_t kPathSize = 260;
    char utf8[kPathSize];
    if (!path || WideToNarrowCopy(utf8, path, sizeof utf8) == 0) return 0;
    return TIME_GetFileTime(utf8, created, accessed, written);
}

int TIME_GetFileTime(const KIVustring& path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                     KIV_FILETIME* written) {
    return TIME_GetFileTime(path.c_str(), created, accessed, written);
}

int TIME_GetFileTime(const KIVwstring& path, KIV_FILETIME* created, KIV_FILETIME* accessed,
                     KIV_FILETIME* written) {
    return TIME_GetFileTime(path.c_str(), created, accessed, written);
}

int TIME_SetFileTime(CKivFileHandleBase*, const KIV_FILETIME*, const KIV_FILETIME*, const KIV_FILETIME*) {
    return 0;
}
