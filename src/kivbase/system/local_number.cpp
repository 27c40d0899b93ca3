#include "kivbase/system/local_number.h"

#include "kivbase/os/locale.h"
#include "kivbase/system/outputs.h"
#include "kivbase/text/wstring.h"

namespace kiv {
namespace {

constexpr int kItemUnits = 32;
using LocaleText = std::array<KivWChar, kItemUnits>;

LocaleText UserText(uint32_t item) {
    LocaleText text{};
    os::ReadLocaleItem(os::kUserDefaultLocale, item, text.data(), kItemUnits - 1);
    return text;
}

uint32_t UserNumber(uint32_t item) {
    return KIVwstring(UserText(item).data()).to_ulong();
}

uint32_t DecimalsFor(const KIVwstring& number) {
    const bool isWhole = number.to_float() == number.to_long();
    return isWhole ? 0 : UserNumber(os::kLocaleDecimalDigits);
}

}  // namespace

int FormatLocalNumber(const KivWChar* number, int digits, const KivWChar* decimalSeparator,
                      LocalNumber& out) {
    LocaleText point = UserText(os::kLocaleDecimalSeparator);
    if (decimalSeparator) WriteText(decimalSeparator, point.data(), kItemUnits);
    const LocaleText thousands = UserText(os::kLocaleThousandsSeparator);
    const os::NumberFormat format{digits >= 0 ? static_cast<uint32_t>(digits) : DecimalsFor(number),
                                  point.data(), thousands.data(), UserNumber(os::kLocaleNegativeOrder)};

    const int result = os::FormatNumber(number, format, out.data(), static_cast<int>(out.size()));
    if (result <= 0) out[0] = 0;
    return result;
}

}  // namespace kiv
