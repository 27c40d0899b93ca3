/*
 * Implements the UTF-16 string, the counterpart of KIVustring, with a UTF-8 twin that uString()
 * builds on demand. Assignments empty a twin that has gone stale, and uString() converts again
 * when the twin is not current.
 */
#include "kivbase/text/wstring.h"

#include <algorithm>

#include "kivbase/text/string_conversion.h"
#include "kivbase/text/text_view.h"

KIVwstring& KIVwstring::operator=(const KIVwstring& other) {
    if (this == &other) return *this;
    TKivString::operator=(other);
    EmptyStaleTwin();
    return *this;
}

KIVwstring& KIVwstring::operator=(const KivWChar* utf16) {
    TKivString::operator=(utf16);
    EmptyStaleTwin();
    return *this;
}

KIVwstring& KIVwstring::operator=(const KIVustring& narrow) {
    // Goes through a terminated pointer, so the text is read up to its first terminator.
    assign(narrow.c_str());
    return *this;
}

bool KIVwstring::assign(const char* utf8, int n) {
    const bool assigned = kiv::AssignUtf16Form(*this, kiv::TextView(utf8, n));
    EmptyStaleTwin();
    return assigned;
}

const KIVustring& KIVwstring::uString() const {
    if (IsTwinCurrent()) return *m_twin;
    if (!m_twin && !empty()) m_twin = new KIVustring;
    // There is no twin at this point only if the string is empty.
    if (!m_twin) return kiv::EmptyString<KIVustring>();

    if (kiv::AssignUtf8Form(*m_twin, view())) {
        MarkTwinCurrent();
    } else {
        // The twin stays unmarked after a failure, so a partial conversion is not taken for the
        // text.
        m_twin->resize(0);
    }
    return *m_twin;
}

void KIVwstring::EmptyStaleTwin() {
    if (m_twin && !IsTwinCurrent()) m_twin->resize(0);
}

void KIVwstring::ThreadReadyMe() {
    TKivString::ThreadReadyMe();
    if (m_twin) m_twin->ThreadReadyMe();
}

KIVwstring& KIVwstring::insert(int position, const KivWChar* text, int n) {
    TKivString::insert(position, text, n);
    return *this;
}

bool KIVwstring::IsLatin1() const {
    const View text = view();
    // An empty string passes, as no unit exceeds 0xFF.
    return std::all_of(text.begin(), text.end(), [](KivWChar unit) { return unit <= UINT8_MAX; });
}
