#include <optional>
#include <vector>

#include "kivbase/crypto/encryption.h"
#include "settings_fixture.h"

namespace kiv::test {
namespace {

class Connection : public SettingsTest {
protected:
    static std::optional<std::string> Password(int32_t size = 1024) {
        std::string buffer(size, '#');
        if (Config_GetSingleSignon(nullptr, 0, buffer.data(), size)) return buffer.c_str();
        EXPECT_EQ(buffer[0], '\0');
        return std::nullopt;
    }

    static std::string Encrypted(const std::string& plain) {
        char text[1024] = {};
        EXPECT_TRUE(EncryptString(Kiv(plain), text, sizeof text - 1, nullptr, 0));
        return text;
    }
};

TEST_F(Connection, ThePasswordSurvivesARestartAndIsInNoFile) {
    for (const size_t padding : {0, 96, 300, 473}) {
        const std::string password = "s3cr3t" + std::string(padding, 'p');
        EXPECT_TRUE(Config_SetSingleSignon("driver", Kiv(password), false));
        EXPECT_EQ(Password(), password);
        Restart();
        EXPECT_EQ(Password(), password);
        EXPECT_EQ(m_folder.Read("user.cfg").find("s3cr3t"), std::string::npos);
    }

    char name[16];
    char password[512];
    EXPECT_FALSE(Config_SetSingleSignon("", "", false)) << "and changes nothing";
    EXPECT_TRUE(Config_GetSingleSignon(name, sizeof name, password, sizeof password));
    EXPECT_STREQ(name, "driver");

    EXPECT_FALSE(Config_SetSingleSignon("a", "b", true));
    EXPECT_FALSE(Config_GetSingleSignon(name, sizeof name, password, sizeof password));
    EXPECT_STREQ(name, "");
}

TEST_F(Connection, APasswordIsNeverCut) {
    Config_SetSingleSignon("", "12345678", false);
    EXPECT_EQ(Password(9), "12345678");
    EXPECT_EQ(Password(8), std::nullopt);
}

TEST_F(Connection, AnErasedPasswordIsNoLongerAnswered) {
    const std::function<void()> erasers[] = {
        SD_Config,
        Config_ResetConfigMgr,
        Config_Reset,
        [&] { Config_SetConfigPath(m_folder.Path("other-").c_str()); },
        [] { Config_SetStrVal("ClientInfo", "LoginPassword", ""); },
        [] { Config_DeleteKey("user\\ClientInfo"); },
    };
    for (const auto& erase : erasers) {
        Restart();
        Config_SetSingleSignon("", "old", false);
        ASSERT_EQ(Password(), "old");
        for (const char* file : {"user.cfg", "other-user.cfg"}) m_folder.Write(file, "[Nothing]\n");
        erase();
        EXPECT_EQ(Password(), std::nullopt) << &erase - erasers;
    }
}

TEST_F(Connection, AccountSecretsAreDecryptedOrAnsweredAsStored) {
    KIVustring user, token, secret;
    Config_SetStrVal("Twitter", "Username", "me");
    const std::string longSecret(479, 's');
    Config_SetStrVal("Twitter", "oauth_token_secret", Encrypted(longSecret).c_str());

    for (char last = 'g'; last <= 'z'; ++last) {
        const std::string clear = last % 2 ? std::string(63, 'a') + last : Encrypted("x") + "a";
        Config_SetStrVal("Twitter", "oauth_token", clear.c_str());
        EXPECT_TRUE(Config_GetTwitterAccount(user, token, secret));
        EXPECT_EQ(Std(token), clear);
    }
    EXPECT_EQ(user, "me");
    EXPECT_EQ(Std(secret), longSecret);
}

TEST_F(Connection, Ports) {
    TVector<KivLong> ports;
    EXPECT_TRUE(Config_GetAvailablePorts(ports));
    EXPECT_EQ(std::vector(ports.begin(), ports.end()), (std::vector<KivLong>{80, 9880, 8080}));

    Config_SetStrVal("TCP", "Ports", "");
    TVector<KivLong> none;
    EXPECT_FALSE(Config_GetAvailablePorts(none));
}

}  // namespace
}  // namespace kiv::test
