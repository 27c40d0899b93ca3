// A host that releases the libraries before it returns.

#include "kivbase/core/util_globals.h"
#include "linked_host.h"

int main() {
    {
        DependencyHolder libraries;
        libraries.AddDependency(GetCompressGlobals());
        kiv::test::UseAllLibraries();
    }
    kiv::test::Require(!GetLogMgr(), "tear down");
    return kiv::test::kHostExitCode;
}
