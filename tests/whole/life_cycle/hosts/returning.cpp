// A host that tears nothing down, and leaves a search handle with its two threads behind as well.

#include "kivbase/typeahead/search_handle.h"
#include "linked_host.h"

int main() {
    static TypeAheadSearchHandle* volatile search = new TypeAheadSearchHandle(EMsgID{100}, kSearchAsync);
    search->StartSearch("a", true);
    kiv::test::UseAllLibraries();
    return kiv::test::kHostExitCode;
}
