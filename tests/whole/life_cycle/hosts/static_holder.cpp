// A host whose holder is a static object, between others that are destroyed before it and after it.

#include "kivbase/files/file_io.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/typeahead/search_handle.h"
#include "linked_host.h"

namespace {

struct Belongings {
    KIVustring text{"kept to the end"};
    CB_Dialog progress;
    kiv::OpenFile file{FileOpen("held.txt", kAccessWrite)};
    TypeAheadSearchHandle search{EMsgID{100}, kSearchAsync};
};

Belongings g_outliving;
DependencyHolder g_libraries;
Belongings g_outlived;

}  // namespace

int main() {
    g_libraries.AddDependency(GetCompressGlobals());
    g_outliving.search.StartSearch("a", true);
    kiv::test::UseAllLibraries();
    return kiv::test::kHostExitCode;
}
