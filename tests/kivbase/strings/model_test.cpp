/// Random edits of a few strings that share bodies, checked against standard strings after every step.
#include <algorithm>
#include <array>
#include <random>

#include "support/text.h"

namespace kiv::test {
namespace {

const KIVwstring& TwinOf(const KIVustring& text) {
    return text.wString();
}

const KIVustring& TwinOf(const KIVwstring& text) {
    return text.uString();
}

template <class String>
class StringModel : public testing::Test {
protected:
    using T = typename String::Unit;
    using Model = std::basic_string<T>;

    struct Pair {
        String text;
        Model model;
    };

    /// An argument: the pointer that the string is given, and a separate copy of its text.
    struct Source {
        const T* text;
        Model model;
    };

    int Below(size_t limit) { return static_cast<int>(m_random() % limit); }
    Pair& AnyPair() { return m_pairs[Below(m_pairs.size())]; }

    /// Fresh text, or the tail of one of the strings, which may be the one being edited.
    Source AnySource() {
        if (Below(2) == 0) {
            const Pair& pair = AnyPair();
            const int start = Below(pair.model.size() + 1);
            return {pair.text.view().data() + start, pair.model.substr(start)};
        }
        m_fresh.resize(Below(4) == 0 ? Below(90) : Below(3));
        for (T& unit : m_fresh) unit = "abAB /"[Below(6)];
        return {m_fresh.c_str(), m_fresh};
    }

    static Model Recased(Model text, int (*change)(int)) {
        for (T& unit : text) unit = static_cast<T>(change(unit));
        return text;
    }

    static size_t Find(const Model& text, const Model& pattern, size_t start, bool ignoreCase) {
        if (start >= text.size()) return Model::npos;
        return ignoreCase ? Recased(text, tolower).find(Recased(pattern, tolower), start)
                          : text.find(pattern, start);
    }

    void Replace(String& text, Model& model, int limit) {
        const Source pattern = AnySource();
        const Pair& with = AnyPair();
        const Model replacement = with.model;
        const bool ignoreCase = Below(2) == 0;
        size_t from = 0;
        if (limit == 1) {
            from = Below(model.size() + 1);
            text.replacechar(pattern.text, with.text.view().data(), from, ignoreCase);
        } else {
            text.replaceallchar(pattern.text, with.text.view().data(), limit, ignoreCase);
        }
        for (; limit > 0 && (from = Find(model, pattern.model, from, ignoreCase)) != Model::npos; --limit) {
            model.replace(from, pattern.model.size(), replacement);
            from += replacement.size();
        }
    }

    void Assign(String& text, Model& model) {
        const Pair& other = AnyPair();
        const Source source = AnySource();
        TKivString<T>& base = text;
        switch (Below(5)) {
            case 0: text = other.text, model = other.model; break;
            case 1: base = other.text, model = other.model; break;
            case 2: text = source.text, model = source.model; break;
            case 3: text = TwinOf(other.text), model = other.model; break;
            default: text = TwinOf(TwinOf(other.text)).view().data(), model = other.model;
        }
    }

    void Edit(String& text, Model& model) {
        const Pair& other = AnyPair();
        const int at = Below(model.size() + 1);
        const int rest = Below(model.size() - at + 1);
        const Source source = AnySource();
        const int n = Below(source.model.size() + 1);
        switch (Below(16)) {
            case 0: text += other.text, model += other.model; break;
            case 1: text.append(source.text, n), model.append(source.model, 0, n); break;
            case 2: text.insert(at, source.text, n), model.insert(at, source.model, 0, n); break;
            case 3:
                text.replace(at, n, source.text), model.replace(at, Model::npos, source.model, 0, n);
                break;
            case 4: text.substr_self(at, rest), model = model.substr(at, rest); break;
            case 5: text.resize(at), model.resize(at); break;
            case 6: text.to_upper(), model = Recased(model, toupper); break;
            case 7: text.to_lower(), model = Recased(model, tolower); break;
            case 8: text.ThreadReadyMe(); break;
            case 9:
                if (text.deleteAt(at)) model.erase(at, 1);
                break;
            case 10:
                if (text.replace(at, T{'b'})) model[at] = 'b';
                break;
            case 11:
                text.strip_self();
                model.erase(model.find_last_not_of(' ') + 1).erase(0, model.find_first_not_of(' '));
                break;
            case 12: Replace(text, model, Below(4)); break;
            default: Assign(text, model);
        }
    }

    std::mt19937 m_random{7};
    std::array<Pair, 4> m_pairs;
    Model m_fresh;
};

using Strings = testing::Types<KIVustring, KIVwstring>;
TYPED_TEST_SUITE(StringModel, Strings, );

TYPED_TEST(StringModel, RandomEditsAgreeWithStandardStrings) {
    constexpr size_t kLongest = 400;
    for (int step = 0; step < 40000; ++step) {
        auto& edited = this->AnyPair();
        this->Edit(edited.text, edited.model);
        if (edited.model.size() > kLongest) edited.text.resize(kLongest), edited.model.resize(kLongest);

        for (const auto& [text, model] : this->m_pairs) {
            ASSERT_EQ(Std(text), model) << "step " << step;
            ASSERT_EQ(text.view().data()[model.size()], 0) << "step " << step;
        }
        // Only one twin is asked for, so that the others go stale in every way.
        const auto& [text, model] = this->AnyPair();
        ASSERT_TRUE(std::ranges::equal(TwinOf(text).view(), model)) << "step " << step;
        ASSERT_EQ(text == edited.text, model == edited.model);
        ASSERT_EQ(text < edited.text, model < edited.model);
    }
}

}  // namespace
}  // namespace kiv::test
