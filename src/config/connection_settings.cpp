#include "config/connection_settings.h"

#include <algorithm>

#include "config/config_globals.h"
#include "config/settings.h"
#include "kivbase/crypto/encryption.h"
#include "kivbase/text/ascii.h"
#include "kivbase/text/tokenize.h"

namespace {

constexpr const char* kSignOnSection = "ClientInfo";
constexpr const char* kNameKey = "LoginName";
constexpr const char* kPasswordKey = "LoginPassword";
constexpr const char* kAccountSection = "Twitter";

constexpr int32_t kSecretBufferSize = 1024;
constexpr size_t kDigitsPerCipherBlock = 64;
constexpr uint32_t kLongestPassword = 479;  ///< Whose digits still fit that buffer.

KIVustring ReadStoredSecret(const char* section, const char* key) {
    char text[kSecretBufferSize];
    return Config_GetStrVal(section, key, text, sizeof text) ? KIVustring(text) : KIVustring();
}

/// The cipher has no check of its own, and would turn many a clear text into rubbish.
bool LooksEncrypted(std::string_view text) {
    return text.size() % kDigitsPerCipherBlock == 0 && std::ranges::all_of(text, kiv::ascii::IsHexDigit);
}

KIVustring ReadAccountSecret(const char* key) {
    const KIVustring stored = ReadStoredSecret(kAccountSection, key);
    char plain[kSecretBufferSize];
    const bool decrypted =
        LooksEncrypted(stored.view()) && DecryptString(stored, plain, sizeof plain, nullptr, 0);
    return decrypted ? KIVustring(plain) : stored;
}

}  // namespace

/// No plain copy is kept: it would outlive the many ways in which the stored text can change.
bool CConfigGlobals::GetLoginPassword(char* buffer, int32_t size) {
    const KIVustring stored = ReadStoredSecret(kSignOnSection, kPasswordKey);
    if (!buffer || size < 1) return false;
    *buffer = '\0';
    return DecryptString(stored, buffer, static_cast<unsigned int>(size), nullptr, 0);
}

bool CConfigGlobals::SetLoginPassword(const KIVustring& password) {
    if (!GetConfigMgr()) return false;
    char encrypted[kSecretBufferSize] = {};
    const bool done = EncryptString(password, encrypted, sizeof encrypted - 1, nullptr, 0);

    // A lack of memory is no reason to lose the old one.
    const bool fits = !password.empty() && password.length() <= kLongestPassword;
    if (done || !fits) Config_SetStrVal(kSignOnSection, kPasswordKey, encrypted);
    return done;
}

bool Config_GetSingleSignon(char* name, int32_t nameSize, char* password, int32_t passwordSize) {
    if (name) Config_GetStrVal(kSignOnSection, kNameKey, name, nameSize);
    return GetConfigGlobals()->GetLoginPassword(password, passwordSize);
}

bool Config_SetSingleSignon(const KIVustring& name, const KIVustring& password, bool clear) {
    CConfigGlobals& holder = *GetConfigGlobals();
    holder.Setup();
    if (clear) {
        Config_SetStrVal(kSignOnSection, kNameKey, "");
        Config_SetStrVal(kSignOnSection, kPasswordKey, "");
        return false;
    }
    if (!name.empty()) Config_SetKivUStrVal(kSignOnSection, kNameKey, name);
    return !password.empty() && holder.SetLoginPassword(password);
}

bool Config_GetTwitterAccount(KIVustring& user, KIVustring& token, KIVustring& secret) {
    user = Config_GetKivUStrVal(kAccountSection, "Username");
    token = ReadAccountSecret("oauth_token");
    secret = ReadAccountSecret("oauth_token_secret");
    return true;
}

bool Config_GetAvailablePorts(TVector<KivLong>& ports) {
    TokenizeStringToLongs(Config_GetKivUStrVal("TCP", "Ports"), ";", ports);
    return ports.Count() > 0;
}
