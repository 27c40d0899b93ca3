#include "kivbase/text/formatter.h"

#include "kivbase/text/format_output.h"
#include "kivbase/text/format_spec.h"
#include "kivbase/text/number_format.h"
#include "kivbase/text/text_view.h"
#include "kivbase/text/unicode.h"

namespace kiv {
namespace {

/// How much `length` falls short of a width or a precision, which may be negative.
size_t Shortfall(size_t length, int wanted) {
    return static_cast<size_t>(std::max<int64_t>(wanted - static_cast<int64_t>(length), 0));
}

/// The most bytes of a text that a conversion shows; negative for all of them.
int CutLength(const FormatSpec& spec) {
    return spec.precision >= 1 ? std::max(spec.width, spec.precision) : -1;
}

class Formatter {
public:
    /// In a wide format, the lower-case text conversions take UTF-16 and the upper-case ones UTF-8.
    Formatter(KivArgCursor& arguments, bool wide) : m_arguments(arguments), m_wide(wide) {}

    KIVustring Run(std::string_view format) {
        for (;;) {
            const size_t percent = std::find(format.begin(), format.end(), '%') - format.begin();
            AppendWhole({format.data(), percent});
            if (percent == format.size()) break;
            format.remove_prefix(percent + 1);

            FormatSpec spec;
            const size_t used = ParseFormatSpec(format, m_arguments, spec);
            if (used == 0) break;
            DispatchConversion(spec);
            format.remove_prefix(used);
        }
        m_arguments.SetNull();
        return m_out.Text();
    }

private:
    void DispatchConversion(const FormatSpec& spec) {
        switch (spec.conversion) {
            case 'd': return FormatInteger(m_arguments.Next<int32_t>(), kDecimal, spec);
            case 'u': return FormatInteger(m_arguments.Next<uint32_t>(), kDecimal, spec);
            case 'o': return FormatInteger(m_arguments.Next<uint32_t>(), kOctal, spec);
            case 'x':
            case 'X': return FormatInteger(m_arguments.Next<uint32_t>(), kHexadecimal, spec);
            case 's': return FormatText(m_wide, spec);
            case 'S': return FormatText(!m_wide, spec);
            case 'a': return FormatStringObject(m_wide, spec);
            case 'A': return FormatStringObject(!m_wide, spec);
            case 'c': return FormatCharacter(spec);
            case 'p': return FormatPointer(spec);
            case '%': return FormatStringField("%", spec);
            case 'n': return StoreLength();
            default: return AppendWhole(NumberText::Float(m_arguments.Next<double>(), spec).View());
        }
    }

    void AppendWhole(std::string_view piece) {
        if (m_out.Fits(piece.size())) m_out.Append(piece);
    }

    static std::string_view RadixPrefix(const FormatSpec& spec) {
        if (!spec.alternate) return {};
        switch (spec.conversion) {
            case 'o': return "0";
            case 'x': return "0x";
            case 'X': return "0X";
            default: return {};
        }
    }

    void FormatInteger(int64_t value, int radix, const FormatSpec& spec) {
        NumberText digits = NumberText::Integer(value < 0 ? -value : value, radix);
        if (spec.conversion == 'X') digits.ToUpper();

        // The precision counts a minus sign and the prefix, but not the sign that a flag asks for.
        const std::string_view prefix = value < 0 ? "-" : RadixPrefix(spec);
        const size_t signLength = value >= 0 && spec.sign != 0 ? 1 : 0;
        const size_t bareLength = prefix.size() + digits.View().size();
        const size_t zeros = Shortfall(bareLength, spec.precision);
        const size_t length = signLength + bareLength + zeros;
        const size_t padding = Shortfall(length, spec.width);
        if (!m_out.Fits(length + padding)) return;

        if (!spec.left && !spec.zero) m_out.Fill(' ', padding);
        m_out.Fill(spec.sign, signLength);
        m_out.Append(prefix);
        m_out.Fill('0', !spec.left && spec.zero ? zeros + padding : zeros);
        m_out.Append(digits.View());
        if (spec.left) m_out.Fill(' ', padding);
    }

    void FormatText(bool utf16, const FormatSpec& spec) {
        if (utf16) return FormatStringField(KIVustring(m_arguments.Next<const KivWChar*>()).view(), spec);
        // Only a wide cut looks at the byte behind it, so a narrow one needs no terminator there.
        FormatStringField(TextView(m_arguments.Next<const char*>(), m_wide ? -1 : CutLength(spec)), spec);
    }

    void FormatStringObject(bool utf16, const FormatSpec& spec) {
        if (utf16) {
            const auto* text = m_arguments.Next<const KIVwstring*>();
            if (text) FormatStringField(KIVustring(*text).view(), spec);
        } else {
            const auto* text = m_arguments.Next<const KIVustring*>();
            if (text) FormatStringField(text->view(), spec);
        }
    }

    void FormatPointer(const FormatSpec& spec) {
        const auto address = reinterpret_cast<uintptr_t>(m_arguments.Next<const void*>());
        NumberText text = NumberText::Address(static_cast<uint32_t>(address));
        text.ToUpper();
        FormatStringField(text.View(), spec);
    }

    void FormatStringField(std::string_view text, const FormatSpec& spec) {
        const size_t padding = Shortfall(text.size(), spec.width);
        if (auto cut = static_cast<size_t>(CutLength(spec)); cut < text.size()) {
            // Half a character would make the whole result invalid, and so be read as Latin-1.
            while (m_wide && cut > 0 && utf8::IsContinuation(text[cut])) --cut;
            text = text.substr(0, cut);
        }
        if (!m_out.Fits(text.size() + padding)) return;

        if (!spec.left) m_out.Fill(' ', padding);
        m_out.Append(text);
        if (spec.left) m_out.Fill(' ', padding);
    }

    void FormatCharacter(const FormatSpec& spec) {
        const int value = m_arguments.Next<int>();
        const size_t padding = Shortfall(1, spec.width);
        if (!spec.left) AppendBlanksThatFit(padding);
        if (m_wide) {
            const auto unit = static_cast<KivWChar>(value);
            if (!utf16::IsSurrogate(unit)) AppendWhole(utf8::Character(unit).text);
        } else {
            const auto byte = static_cast<char>(value);
            AppendWhole({&byte, 1});
        }
        if (spec.left) AppendBlanksThatFit(padding);
    }

    void AppendBlanksThatFit(size_t count) {
        m_out.Fill(' ', std::min(count, kKivMaxStringLength - m_out.Length()));
    }

    void StoreLength() {
        int* length = m_arguments.Next<int*>();
        if (length) *length = static_cast<int>(m_wide ? KIVwstring(m_out.Text()).length() : m_out.Length());
    }

    KivArgCursor& m_arguments;
    const bool m_wide;
    FormatOutput m_out;
};

}  // namespace

KIVustring FormatToString(const char* format, KivArgCursor& arguments) {
    return Formatter(arguments, false).Run(TextView(format));
}

KIVwstring FormatToStringW(const KivWChar* format, KivArgCursor& arguments) {
    return Formatter(arguments, true).Run(KIVustring(format).view());
}

}  // namespace kiv

KIVustring KIVustring::printf(const char* format, ...) {
    va_list list;
    va_start(list, format);
    KivArgCursor arguments(list);
    va_end(list);
    return kiv::FormatToString(format, arguments);
}

KIVustring KIVustring::printf(const char* format, KivArgCursor& arguments) {
    return kiv::FormatToString(format, arguments);
}

KIVwstring KIVwstring::printf(const KivWChar* format, ...) {
    va_list list;
    va_start(list, format);
    KivArgCursor arguments(list);
    va_end(list);
    return kiv::FormatToStringW(format, arguments);
}
