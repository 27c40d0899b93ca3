#include "kivbase/os/debug_help.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivbase/os/debug_facts.h"
#include "kivbase/os/posix/stack_trace.h"

namespace kiv::os {
namespace {

constexpr uint32_t kExportedSymbols = 4;

void CopyCut(const char* text, std::span<char> buffer) {
    const size_t length = strnlen(text, buffer.size() - 1);
    std::memcpy(buffer.data(), text, length);
    buffer[length] = '\0';
}

bool Fail(int reason) {
    errno = reason;
    return false;
}

struct Listing {
    ModuleVisitor visit;
    void* user;
};

int VisitImage(dl_phdr_info* image, size_t, void* user) {
    uint64_t start = UINT64_MAX;
    uint64_t end = 0;
    for (const auto& segment : std::span(image->dlpi_phdr, image->dlpi_phnum)) {
        if (segment.p_type != PT_LOAD) continue;
        start = std::min(start, segment.p_vaddr);
        end = std::max(end, segment.p_vaddr + segment.p_memsz);
    }
    char executable[PATH_MAX];
    const bool isExecutable = image->dlpi_name[0] == '\0' && ReadExecutablePath(executable);
    const char* path = isExecutable ? executable : image->dlpi_name;

    const auto& [visit, visitUser] = *static_cast<const Listing*>(user);
    visit(visitUser, {path, basename(path), image->dlpi_addr + start, static_cast<uint32_t>(end - start)});
    return 0;
}

bool ListOwnModules(ModuleVisitor visit, void* user) {
    Listing listing{visit, user};
    dl_iterate_phdr(VisitImage, &listing);
    return true;
}

bool CaptureFor(const WalkRequest& request, StackTrace& trace) {
    if (request.context) {
        trace = *static_cast<const StackTrace*>(request.context);
    } else if (request.thread == CurrentThreadHandle()) {
        trace.CaptureHere();
    } else {
        return request.thread && trace.CaptureThread(reinterpret_cast<pthread_t>(request.thread));
    }
    return true;
}

class LinkerTables final : public DebugHelp {
public:
    bool Initialize(const char* searchPath) override {
        CopyCut(searchPath ? searchPath : ".", m_searchPath);
        return true;
    }

    uint32_t AddOptions(uint32_t options) override { return m_options |= options; }

    bool ReadSearchPath(std::span<char> path) override {
        CopyCut(m_searchPath, path);
        return true;
    }

    uint32_t LoadSymbols(const ModuleEntry&) override { return 0; }

    bool FindModule(uint64_t address, ModuleDetails& details) override {
        Dl_info found;
        if (!dladdr(reinterpret_cast<void*>(address), &found)) return Fail(ENOENT);
        details.symbolType = kExportedSymbols;
        details.base = reinterpret_cast<uint64_t>(found.dli_fbase);
        CopyCut(basename(found.dli_fname), details.name);
        CopyCut(found.dli_fname, details.loadedImageName);
        return true;
    }

    bool FindSymbol(uint64_t address, std::span<char> name) override {
        Dl_info found;
        if (!dladdr(reinterpret_cast<void*>(address), &found) || !found.dli_sname) return Fail(ENOENT);
        CopyCut(found.dli_sname, name);
        return true;
    }

    bool FindLine(uint64_t, std::span<char>, uint32_t&) override { return Fail(ENOTSUP); }

    void Undecorate(const char* symbol, bool nameOnly, std::span<char> plain) override {
        // A plain name such as "f" would be taken for the code of a type.
        if (std::strncmp(symbol, "_Z", 2) != 0) return;
        char* text = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
        if (!text) return;
        if (nameOnly) text[std::strcspn(text, "(")] = '\0';
        CopyCut(text, plain);
        std::free(text);
    }

    WalkEnd Walk(const WalkRequest& request) override {
        StackTrace trace;
        if (!CaptureFor(request, trace)) return WalkEnd::NoContext;
        for (size_t i = 0; i < trace.count; ++i) {
            const uint64_t returnAddress = i + 1 < trace.count ? trace.addresses[i + 1] : 0;
            if (!request.visit(request.visitUser, trace.addresses[i], returnAddress)) {
                return WalkEnd::StoppedByVisitor;
            }
        }
        return WalkEnd::StepFailed;
    }

private:
    char m_searchPath[PATH_MAX] = "";
    uint32_t m_options = 0;
};

}  // namespace

bool ListModulesBySnapshot(uint32_t processId, ModuleVisitor visit, void* user) {
    return processId == OwnProcessId() && ListOwnModules(visit, user);
}

bool ListModulesByStatus(void* process, ModuleVisitor visit, void* user) {
    return process == CurrentProcessHandle() && ListOwnModules(visit, user);
}

uint64_t ImageFileVersion(const char*) {
    return 0;
}

Owned<DebugHelp> DebugHelp::Bind(void* process) {
    return Owned<DebugHelp>(process == CurrentProcessHandle() ? new LinkerTables : nullptr);
}

}  // namespace kiv::os
