/// @file
/// What stands in for the world around the host: a map region, and a server that delivers it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "install.h"

/// The libraries take UTF-8.
std::string Utf8(const std::filesystem::path& path);

/// False, once it has said what it could not write, when the folder cannot take the region.
bool WriteSampleRegion(const std::filesystem::path& folder);

/// Every file below the folder, relative to it: as many as can be listed.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);

bool HaveSameBytes(const std::filesystem::path& a, const std::filesystem::path& b);

/// Copies a file in two hundred slices, one for each wait.
class SimulatedDownload : public Download {
public:
    SimulatedDownload(std::filesystem::path from, std::string to);

    uint32_t Size() const { return m_size; }

    /// False when the empty download could not be made; it has said why.
    bool Started() const { return m_started; }

    /// The connection breaks once this many bytes have arrived.
    void BreakAt(uint32_t bytes) { m_breakAt = bytes; }

    const char* Path() const override { return m_to.c_str(); }
    uint32_t Received() const override { return m_received; }
    bool IsComplete() const override { return m_received == m_size; }
    bool WaitForMore() override;

private:
    std::filesystem::path m_from;
    std::string m_to;
    uint32_t m_size = 0;
    uint32_t m_breakAt = 0;
    uint32_t m_received = 0;
    bool m_started = false;
};
