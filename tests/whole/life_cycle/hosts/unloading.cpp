// A host that is linked to `kivbase` alone, and loads `compress` only for as long as it needs it.

#include "busy_workers.h"
#include "compress/compress_globals.h"
#include "config/settings.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callbacks.h"
#include "loaded_library.h"

using namespace kiv::test;

namespace {

void UseCompress(bool withHolder) {
    const LoadedLibrary compress("compress");
    DependencyHolder holder;
    if (withHolder) holder.AddDependency(KIV_FIND(compress, GetCompressGlobals)());
    CompressSomething(KIV_FIND(compress, Comp_Compress));

    const LoadedLibrary config("config");
    KIV_FIND(config, Config_SetIntVal)("Host", "Ran", 1);
}

}  // namespace

int main() {
    GetKIVUtilGlobals()->ObtainRef();
    KeepWorkersBusy();
    for (const bool withHolder : {false, true, false}) {
        UseCompress(withHolder);
        Require(!LoadedLibrary::IsLoaded("compress") && !LoadedLibrary::IsLoaded("config"), "unload");
        DKIV_InvokeCallback(EMsgFreeMemory);  // to which the unloaded pools were listening
    }
    return kHostExitCode;
}
