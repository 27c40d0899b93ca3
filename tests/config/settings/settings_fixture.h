/// @file
/// A settings store of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "support/files.h"
#include "support/text.h"

namespace kiv::test {

/// The configuration folder is empty, and nothing has been read yet.
class SettingsTest : public testing::Test {
protected:
    SettingsTest() { Restart(); }

    /// As a new run of the application, but for the directory manager's set-up.
    void Restart() {
        Config_SetConfigPath(m_folder.Path("").c_str());
        Config_ResetConfigMgr();
    }

    /// The whole of a text setting, however long.
    static std::string Text(const std::string& section, const std::string& key) {
        std::string buffer(8192, '?');
        Config_GetStrVal(section.c_str(), key.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()));
        return buffer.c_str();
    }

    /// A file in the library's own folder.
    static std::string RuntimePath(const std::string& relative) {
        return Std(Config_GetDirPathU("RuntimeDir", true)) + relative;
    }

    ScratchFolder m_folder;
};

}  // namespace kiv::test
