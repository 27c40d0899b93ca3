/*
 * Implements the UTF-8 string, which can carry a UTF-16 twin of itself. wString() builds the twin
 * on first need and reuses it while it is current; wc_str() and IsLatin1() go through it.
 * Assignments, strip_self and substr_self empty a twin that no longer matches, so it does not keep
 * showing the old text.
 */
#include "kivbase/text/ustring.h"

#include "kivbase/text/string_conversion.h"
#include "kivbase/text/text_view.h"
#include "kivbase/text/wstring.h"

KIVustring::KIVustring(const KIVwstring& wide) {
    *this = wide;
}

KIVustring& KIVustring::operator=(const KIVustring& other) {
    if (this == &other) return *this;
    TKivString::operator=(other);
    EmptyStaleTwin();
    return *this;
}

KIVustring& KIVustring::operator=(const char* utf8) {
    TKivString::operator=(utf8);
    EmptyStaleTwin();
    return *this;
}

KIVustring& KIVustring::operator=(const KIVwstring& wide) {
    kiv::AssignUtf8Form(*this, wide.view());
    EmptyStaleTwin();
    return *this;
}

bool KIVustring::assign(const KivWChar* utf16, int n) {
    const KIVwstring::View units = kiv::TextView(utf16, n);
    // The last argument is the number of the `n` units that lie beyond the text: an `n` of 5 with
    // a terminator after 3 units gives 2.
    const bool assigned = kiv::AssignUtf8Form(*this, units, n < 0 ? 0 : n - units.size());
    EmptyStaleTwin();
    return assigned;
}

// Although const, this may allocate or rewrite the twin. The reference stays tied to this string
// and its contents change with later conversions.
const KIVwstring& KIVustring::wString() const {
    if (IsTwinCurrent()) return *m_twin;
    // An empty string without a twin allocates none and returns the shared empty string.
    if (!m_twin && !empty()) m_twin = new KIVwstring;
    if (!m_twin) return kiv::EmptyString<KIVwstring>();

    if (kiv::AssignUtf16Form(*m_twin, c_str())) {
        MarkTwinCurrent();
    } else {
        // After a failed conversion the twin is left empty and is not marked current, so no
        // partial text is returned.
        m_twin->resize(0);
    }
    return *m_twin;
}

const KivWChar* KIVustring::wc_str(bool nullIfEmpty) const {
    return wString().wc_str(nullIfEmpty);
}

// Empties the twin but keeps the object, so references that wString() gave out earlier still refer
// to a live string.
void KIVustring::EmptyStaleTwin() {
    if (m_twin && !IsTwinCurrent()) m_twin->resize(0);
}

void KIVustring::DeleteTwin() {
    delete m_twin;
}

void KIVustring::ThreadReadyMe() {
    TKivString::ThreadReadyMe();
    // The twin is a string in its own right and needs the same preparation.
    if (m_twin) m_twin->ThreadReadyMe();
}

KIVustring& KIVustring::strip_self() {
    TKivString::strip_self();
    EmptyStaleTwin();
    return *this;
}

KIVustring& KIVustring::substr_self(int start, int n) {
    TKivString::substr_self(start, n);
    EmptyStaleTwin();
    return *this;
}

KIVustring& KIVustring::insert(int position, const char* text, int n) {
    TKivString::insert(position, text, n);
    return *this;
}

bool KIVustring::IsLatin1() const {
    // The test is made on UTF-16 units, so it may first build the twin.
    return wString().IsLatin1();
}

KIVustring operator+(const KIVustring& left, const KIVustring& right) {
    KIVustring sum(left);
    sum += right;
    return sum;
}

KIVustring operator+(const KIVustring& left, const char* right) {
    KIVustring sum(left);
    sum += right;
    return sum;
}

KIVustring operator+(const char* left, const KIVustring& right) {
    KIVustring sum(left);
    sum += right;
    return sum;
}
