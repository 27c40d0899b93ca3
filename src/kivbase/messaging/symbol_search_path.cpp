#include "kivbase/messaging/symbol_search_path.h"

#include <initializer_list>
#include <string_view>

#include "kivbase/os/debug_facts.h"

namespace kiv {
namespace {

constexpr size_t kValueCapacity = 4096;

class PieceList {
public:
    explicit PieceList(std::span<char> text) : m_text(text) { m_text[0] = '\0'; }

    /// Adds one piece, made of `parts`.
    void Add(std::initializer_list<std::string_view> parts) {
        size_t length = 0;
        for (const std::string_view part : parts) length += part.size();
        if (length == 0 || m_length + length + sizeof ";" > m_text.size()) return;

        for (const std::string_view part : parts) m_length += part.copy(&m_text[m_length], part.size());
        m_text[m_length++] = ';';
        m_text[m_length] = '\0';
    }

private:
    std::span<char> m_text;
    size_t m_length = 0;
};

std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.find_last_of("\\/:");
    return path.substr(0, separator == std::string_view::npos ? 0 : separator);
}

}  // namespace

void BuildSymbolSearchPath(const char* given, std::span<char> path) {
    PieceList pieces(path);
    char value[kValueCapacity];
    pieces.Add({given});
    pieces.Add({"."});
    if (os::ReadCurrentFolder(value)) pieces.Add({value});
    if (os::ReadExecutablePath(value)) pieces.Add({FolderOf(value)});
    if (os::ReadEnvironment("_NT_SYMBOL_PATH", value)) pieces.Add({value});
    if (os::ReadEnvironment("_NT_ALTERNATE_SYMBOL_PATH", value)) pieces.Add({value});
    if (os::ReadEnvironment("SYSTEMROOT", value)) {
        pieces.Add({value});
        pieces.Add({value, "\\system32"});
    }
    const char* drive = os::ReadEnvironment("SYSTEMDRIVE", value) ? value : "c:";
    pieces.Add({"SRV*", drive, "\\websymbols*", KIV_SYMBOL_SERVER});
}

}  // namespace kiv
