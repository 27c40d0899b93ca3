#include "compress/archive/input_names.h"

#include "compress/archive/stored_name.h"
#include "compress/package/log_text.h"

namespace kiv {
namespace {

constexpr WarningText<KIVustring> kWarnOutputIsAnInput{
    "Packing %s: refused, as it is one of the files to pack"};
constexpr WarningText<KIVustring, KIVustring> kWarnNotInstallable{
    "Packing %s: refused the name %s, which no unpacker can install"};
constexpr WarningText<KIVustring, KIVustring> kWarnNameTwice{
    "Packing %s: refused the name %s, which another file of the package has too"};

}  // namespace

bool OutputIsAnInput(const TakenNames& inputs, const KIVustring& output) {
    if (!inputs.Holds(output)) return false;
    kWarnOutputIsAnInput(output);
    return true;
}

bool AcceptStoredName(const KIVustring& output, const KIVustring& name, TakenNames& stored) {
    if (!IsInstallable(name.view())) {
        kWarnNotInstallable(output, name);
        return false;
    }
    if (stored.Holds(name)) {
        kWarnNameTwice(output, name);
        return false;
    }
    return stored.Add(name);
}

}  // namespace kiv
