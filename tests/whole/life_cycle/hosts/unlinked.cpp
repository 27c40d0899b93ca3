// A host that is linked to none of the libraries, and unloads them all while their threads are at work.

#include "config/settings.h"
#include "loaded_library.h"

using namespace kiv::test;

int main() {
    const LoadedLibrary compress("compress"), config("config"), kivbase("kivbase");
    CompressSomething(KIV_FIND(compress, Comp_Compress));
    KIV_FIND(config, Config_SetIntVal)("Host", "Ran", 1);
    QueueLogLines(KIV_FIND(kivbase, Log_CreateDedicatedFileLogger), KIV_FIND(kivbase, Log_Publish));
    return kHostExitCode;
}
