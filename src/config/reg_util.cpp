#include "config/reg_util.h"

#include "config/settings.h"
#include "config/store/text_buffer.h"

TRegUtil::TRegUtil(const char* base, bool flag, bool readOnly) : m_readOnly(readOnly), m_flag(flag) {
    kiv::CopyText(m_base, kPathSize, {kiv::OrEmpty(base)});
}

int TRegUtil::GetIntValue(const char* sub, const char* key) {
    char path[kPathSize];
    BuildKeyName(sub, path, kPathSize);
    return Config_GetIntVal(path, key);
}

char* TRegUtil::GetStrValue(const char* sub, const char* key, char* buffer, int size) {
    char path[kPathSize];
    BuildKeyName(sub, path, kPathSize);
    if (Config_GetStrVal(path, key, buffer, size)) return buffer;
    kiv::CopyText(buffer, size, {""});
    return nullptr;
}

bool TRegUtil::SetIntValue(const char* sub, const char* key, int value) {
    if (m_readOnly || !key) return false;
    char path[kPathSize];
    BuildKeyName(sub, path, kPathSize);
    Config_SetIntVal(path, key, value);
    return true;
}

bool TRegUtil::SetStrValue(const char* sub, const char* key, const char* value) {
    if (m_readOnly || !key) return false;
    char path[kPathSize];
    BuildKeyName(sub, path, kPathSize);
    Config_SetStrVal(path, key, value);
    return true;
}

bool TRegUtil::EnumStart(const char* sub) {
    char path[kPathSize];
    BuildKeyName(sub, path, kPathSize);
    m_cursor = Config_SetBranch(path);
    return m_cursor != nullptr;
}

bool TRegUtil::EnumNext(char* buffer, int size) {
    return Config_GetLeaf(&m_cursor, buffer, size);
}

void TRegUtil::BuildKeyName(const char* sub, char* out, int32_t size) const {
    kiv::CopyText(out, size, {m_base, "\\", kiv::OrEmpty(sub)});
}
