#include "kivbase/os/mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>

#include "kivbase/os/posix/named_region.h"
#include "kivbase/os/posix/native_path.h"

namespace kiv::os {
namespace {

/// What a handle points at. The handle and each view hold one reference.
struct Mapping {
    ~Mapping() {
        if (unnamed >= 0) close(unnamed);
    }

    NamedRegion named;
    int unnamed = -1;
    size_t size = 0;
    std::atomic<int> references{1};
};

/// The system wants a view's size back, which callers do not know.
struct View {
    void* address;
    size_t size;
    Mapping* mapping;
    View* next;
};

constinit std::mutex g_viewsLock;
constinit View* g_views = nullptr;

Mapping* MappingOf(void* handle) {
    return handle == reinterpret_cast<void*>(-1) ? nullptr : static_cast<Mapping*>(handle);
}

void* AddView(int descriptor, size_t size, int protection, Mapping* mapping) {
    void* address = mmap(nullptr, size, protection, MAP_SHARED, descriptor, 0);
    if (address == MAP_FAILED) return nullptr;
    const std::lock_guard guard(g_viewsLock);
    auto* view = new (std::nothrow) View{address, size, mapping, g_views};
    if (!view) {
        munmap(address, size);
        return nullptr;
    }
    if (mapping) ++mapping->references;
    g_views = view;
    return address;
}

View* TakeView(void* address) {
    const std::lock_guard guard(g_viewsLock);
    View** link = &g_views;
    while (*link && (*link)->address != address) link = &(*link)->next;
    View* view = *link;
    if (view) *link = view->next;
    return view;
}

bool Open(Mapping& mapping, const KivWChar* name, uint32_t size) {
    if (name && *name) {
        const bool opened = mapping.named.Open("mapping", name, size);
        mapping.size = mapping.named.Size();
        return opened;
    }
    mapping.unnamed = memfd_create("kiv-mapping", MFD_CLOEXEC);
    mapping.size = size;
    return mapping.unnamed >= 0 && ftruncate(mapping.unnamed, size) == 0;
}

}  // namespace

void* MapFile(const char* path) {
    const int file = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    void* view = fstat(file, &status) == 0 ? AddView(file, status.st_size, PROT_READ, nullptr) : nullptr;
    close(file);
    return view;
}

void* CreateMapping(const KivWChar* name, uint32_t size) {
    auto* mapping = size > 0 ? new (std::nothrow) Mapping : nullptr;
    if (mapping && Open(*mapping, name, size)) return mapping;
    delete mapping;
    return nullptr;
}

void* MapView(void* handle, uint32_t size) {
    Mapping* mapping = MappingOf(handle);
    if (!mapping || size > mapping->size) return nullptr;
    const int descriptor = mapping->unnamed >= 0 ? mapping->unnamed : mapping->named.Descriptor();
    return AddView(descriptor, size > 0 ? size : mapping->size, PROT_READ | PROT_WRITE, mapping);
}

void ReleaseView(void* address) {
    const View* view = TakeView(address);
    if (!view) return;
    munmap(view->address, view->size);
    CloseMapping(view->mapping);
    delete view;
}

void CloseMapping(void* handle) {
    Mapping* mapping = MappingOf(handle);
    if (mapping && --mapping->references == 0) delete mapping;
}

}  // namespace kiv::os
