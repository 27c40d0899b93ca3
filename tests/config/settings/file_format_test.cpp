#include <cctype>
#include <map>
#include <random>
#include <variant>

#include "settings_fixture.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;
using FileFormat = SettingsTest;
using Value = std::variant<std::monostate, int32_t, std::string>;

constexpr std::monostate kNothing;

Value Stored(const std::string& path, const std::string& key) {
    const KeyRoot* node = Config_FindRoot(path.c_str());
    const KeyValue* value = node ? node->GetValue(key.c_str()) : nullptr;
    if (!value) return kNothing;
    return value->IsText() ? Value(std::string(value->text)) : Value(int32_t{value->integer});
}

TEST_F(FileFormat, ValueLines) {
    const std::pair<std::string, Value> cases[] = {
        {R"("k"=12)", 12},
        {R"("k"=-12 apples)", -12},
        {R"("k"=010)", 8},
        {R"("k"=09)", 0},
        {R"("k"=0X1f)", 31},
        {R"("k"=-0x10)", -16},
        {R"("k"=0xF1000900)", static_cast<int32_t>(0xF1000900)},
        {R"("k"=4294967297)", 1},
        {R"("k"=-)", 0},
        {R"("k"===7=8)", 7},
        {R"("k"7)", 7},
        {R"("k"="")", ""s},
        {R"("k"="a" ignored)", "a"s},
        {R"("k"="http://x/?a=1&b="2"")", R"(http://x/?a=1&b="2")"s},
        {R"("k"="open=cut)", "open"s},
        {"\"k\"=\"\xEF\xBC\xA1\"", "\xEF\xBC\xA1"s},
        {"\xEEk\xEF=\xEEodd\"rest\"", "odd"s},
        {"\"k\"=1\0\"k\"=2"s, 2},
        {"\"k\"=\"text\"\r\"K\"=3", 3},
        {R"("k" =1)", kNothing},
        {R"("k"= 1)", kNothing},
        {R"("k"=+1)", kNothing},
        {R"("k"=word)", kNothing},
        {R"("k"=)", kNothing},
        {R"("k)", kNothing},
        {R"( "k"=1)", kNothing},
        {R"(;"k"=1)", kNothing},
    };
    for (const auto& [line, expected] : cases) {
        m_folder.Write("x.cfg", "[S]\n" + line);
        SD_Config();
        EXPECT_EQ(Stored("x\\S", "k"), expected) << line;
    }
}

TEST_F(FileFormat, SectionLines) {
    const std::pair<std::string, std::string> cases[] = {
        {"[User Settings]", "x\\USER SETTINGS"},
        {"[R\xC3\xA9gion]", "X\\R\xC3\x89GION"},
        {"[Open", "x\\Open"},
        {"[[A]]B]", "x\\A"},
        {"[\\A\\\\B\\]", "\\x\\\\A\\B\\"},
        {"[A]\n[]", "x\\A"},
        {"\xEF\xBB\xBF[Signed]", "x\\Signed"},
        {"[" + std::string(300, 'n') + "]", "x\\" + std::string(253, 'n')},
    };
    for (const auto& [lines, path] : cases) {
        m_folder.Write("x.cfg", lines + "\r\n\"k\"=5\r\n");
        SD_Config();
        EXPECT_EQ(Config_GetIntVal(path.c_str(), "k"), 5) << lines;
    }
}

TEST_F(FileFormat, RewriteIsSortedAndKeepsFirstSpellings) {
    m_folder.Write("x.cfg",
                   "\"early\"=1\n; note\n[b\\Deep]\n\"Hex\"=0x1F\n\"again\"=0x2\n[Empty]\n"
                   "[A]\n\"oct\"=010\n\"_\"=\"\"\n[a]\n\"OCT\"=011\n");
    Config_SetIntVal("x\\B\\deep", "AGAIN", 2);
    Config_SetIntVal("x\\", "rootLevel", 4);
    Config_SetStrVal("X\\a", "new", "T");

    EXPECT_EQ(ReadTree(m_folder.Path()),
              (FileTree{{"x.cfg",
                         "[A]\r\n\"new\"=\"T\"\r\n\"oct\"=9\r\n\"_\"=\"\"\r\n\r\n"
                         "[b\\Deep]\r\n\"again\"=2\r\n\"Hex\"=0x0000001f\r\n\r\n"}}));
    EXPECT_EQ(Config_GetIntVal("x\\", "rootLevel"), 4);
}

TEST_F(FileFormat, ANewFileIsNamedInLowerCaseAndAnOldOneKeepsItsName) {
    m_folder.Write("Mixed.cfg", "[S]\n\"k\"=1\n");
    Config_SetIntVal("MIXED\\S", "k", 2);
    Config_SetIntVal("Fresh\\S", "k", 3);
    EXPECT_EQ(ReadTree(m_folder.Path()),
              (FileTree{{"Mixed.cfg", "[S]\r\n\"k\"=2\r\n\r\n"}, {"fresh.cfg", "[S]\r\n\"k\"=3\r\n\r\n"}}));
}

/// Any order of lines, with names repeated in other cases, reads as the same tree as the sorted file: each
/// name keeps its first spelling and its last value.
TEST_F(FileFormat, LinesInAnyOrderGiveTheTreeOfTheSortedFile) {
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::map<std::string, Entry> values;  // by the upper-case name, which is the order of the file
    };
    std::map<std::string, Section> model;
    std::mt19937 random(3);
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    const auto spell = [&](std::string name) {
        for (char& c : name) c = random() % 2 ? upper(c) : c;
        return name;
    };
    const auto capitals = [&](std::string name) {
        std::ranges::transform(name, name.begin(), upper);
        return name;
    };

    std::string file;
    for (int line = 0; line < 4000; ++line) {
        // Half of the values go to one section, the others to hundreds. Names differ early, late, and beyond
        // ASCII.
        const std::string section = spell(line % 2 ? "big" : "section" + std::to_string(random() % 300));
        const std::string stem = random() % 4 ? "keyname" : "k\xC3\xA9";
        const std::string key = spell(stem + std::to_string(random() % (line % 2 ? 1000 : 3)));
        const std::string value = random() % 2 ? std::to_string(random() % 100) : "\"t" + key + "\"";
        file += "[" + section + "]\n\"" + key + "\"=" + value + "\n";

        Section& node = model.try_emplace(capitals(section), Section{section, {}}).first->second;
        node.values.try_emplace(capitals(key), Entry{key, ""}).first->second.value = value;
    }
    m_folder.Write("x.cfg", file);
    Config_SetIntVal("x\\BIG", "added", 1);
    model["BIG"].values["ADDED"] = {"added", "1"};

    std::string expected;
    for (const auto& [upperName, section] : model) {
        expected += "[" + section.name + "]\r\n";
        for (const auto& [upperKey, entry] : section.values)
            expected += "\"" + entry.name + "\"=" + entry.value + "\r\n";
        expected += "\r\n";
    }
    EXPECT_EQ(m_folder.Read("x.cfg"), expected);
}

TEST_F(FileFormat, EntriesThatCannotReadBackStayInMemory) {
    const struct {
        const char *path, *key, *text;
    } cases[] = {
        {"x\\S", "k", "a\n\"evil\"=1"}, {"x\\S", "r", "a\rb"},  {"x\\S", "a\nb", "t"},
        {"x\\S", "a\"b", "t"},          {"x\\S", "a\xEF", "t"}, {"x\\a]b", "k", "t"},
        {"x\\a[b\\sub", "k", "t"},      {"x\\a\r[S", "k", "t"},
    };
    Config_SetStrVal("x\\T", "feed", "\nis stored empty");
    for (const auto& [path, key, text] : cases) {
        Config_SetStrVal(path, key, text);
        EXPECT_EQ(Text(path, key), text);
        EXPECT_EQ(m_folder.Read("x.cfg"), "[T]\r\n\"feed\"=\"\"\r\n\r\n");
    }
}

TEST_F(FileFormat, RandomChangesSurviveRestarts) {
    const std::string sections[] = {"A", "a b", "A\\Sub", "A\\Sub\\Low", "\xD0\x96", "Z=\""};
    const std::string keys[] = {"k", "k2", "a=b", "[x]", "", "\xC3\xA9", std::string(400, 'n')};
    const std::string pieces[] = {
        "a", "B", "=", "\"", " ", "\\", "\x1A", "\xEE\x80\x80", std::string(300, 'x')};
    std::mt19937 random(1);
    const auto pick = [&](const auto& list) { return list[random() % std::size(list)]; };

    std::map<std::pair<std::string, std::string>, Value> model;
    for (int step = 1; step <= 300 && !HasFailure(); ++step) {
        const std::string path = "user\\" + pick(sections);
        const std::string key = pick(keys);
        const uint32_t action = random() % 16;
        if (action < 5) {
            const auto number = static_cast<int32_t>(random());
            Config_SetIntVal(path.c_str(), key.c_str(), number);
            model[{path, key}] = number;
        } else if (action < 11) {
            std::string text;
            for (uint32_t n = random() % 6; n > 0; --n) text += pick(pieces);
            Config_SetStrVal(path.c_str(), key.c_str(), text.c_str());
            model[{path, key}] = text;
        } else if (action < 15) {
            EXPECT_EQ(Config_DeleteKeyVal(path.c_str(), key.c_str()), model.erase({path, key}) > 0);
        } else {
            Config_DeleteKey(path.c_str());
            std::erase_if(model,
                          [&](auto& entry) { return (entry.first.first + "\\").starts_with(path + "\\"); });
        }

        if (step % 7 == 0) Restart();
        for (const std::string& section : sections) {
            for (const std::string& name : keys) {
                const auto entry = model.find({"user\\" + section, name});
                const bool layered = section.find('\\') == std::string::npos;
                EXPECT_EQ(Config_DoesKeyExist(section.c_str(), name.c_str()),
                          layered && entry != model.end());
                EXPECT_EQ(Stored("user\\" + section, name), entry == model.end() ? kNothing : entry->second)
                    << "step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace kiv::test
