// The hive's text form: what files of the registry editor's format read as, which ones are
// refused, and that every tree, whatever its names, is written so that it reads back as itself.
#include "registry/hive_file.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace orva::registry;

namespace orva::registry
{
// Failures show the tree as the file would hold it.
void PrintTo(const Key& key, std::ostream* out)
{
    *out << "\n" << SerialiseHive(key);
}
} // namespace orva::registry

namespace
{

using namespace std::string_literals;

// Checks ParseHive and SerialiseHive on text alone, with no registry calls. It covers a table of
// accepted texts with the keys and values each must give, texts that must be refused, exact output
// for a sample tree, and round trips for awkward names and for large files. Keys are found by a
// path of names below the root with FindKey, and values with FindValue. A value holds a numeric
// type and raw bytes, so a dword appears as four little-endian bytes. Every accepted tree is
// serialised and parsed again, which shows the text form keeps everything the tree holds.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// One value a parsed tree must hold. path lists the names below the root and is empty for the root
// itself. type is the numeric registry type: 1 string, 3 binary, 4 dword and so on.
struct Expected
{
    std::vector<std::string> path;
    std::string value;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
};

struct ParseCase
{
    const char* name;
    std::string text;
    std::vector<Expected> values;
    std::vector<std::vector<std::string>> keys; // keys that must exist, values or not
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds string data as the parser stores it, with the closing zero byte, so sz("abc") has four
// bytes, the last of them zero.
std::vector<std::uint8_t> sz(const std::string& text)
{
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return data;
}

// Each case pairs a text with what it must produce. dword:DEADbeef shows hex digits of either case
// and gives ef be ad de. @ is the unnamed value, while a quoted "@" is a value named @. In key
// names %5d, %25 and %0a stand for ], % and a newline. Case-differing sections merge: the first
// spelling stays and the later value data wins.
const std::vector<ParseCase> kParseCases = {
    {"fresh hive", kHeader + "[HKEY_CURRENT_USER\\Software]\n", {}, {{"Software"}}},
    {"every kind of value",
     kHeader + "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n"
               "\"Text\"=\"abc\"\n"
               "\"ColorMode\"=dword:00000001\n"
               "\"Big\"=dword:DEADbeef\n"
               "\"Small\"=dword:00000007\n"
               "\"Bytes\"=hex:01,00,ff\n"
               "\"Empty\"=hex:\n"
               "\"Expand\"=hex(2):25,00\n"
               "\"Multi\"=hex(7):61,00,00\n"
               "\"Q\"=hex(b):01,02,03,04,05,06,07,08\n"
               "\"None\"=hex(0):\n"
               "@=\"default\"\n",
     {{{"Software", "ORVANUME"}, "Text", 1, sz("abc")},
      {{"Software", "ORVANUME"}, "ColorMode", 4, {1, 0, 0, 0}},
      {{"Software", "ORVANUME"}, "Big", 4, {0xef, 0xbe, 0xad, 0xde}},
      {{"Software", "ORVANUME"}, "Small", 4, {7, 0, 0, 0}},
      {{"Software", "ORVANUME"}, "Bytes", 3, {1, 0, 0xff}},
      {{"Software", "ORVANUME"}, "Empty", 3, {}},
      {{"Software", "ORVANUME"}, "Expand", 2, {0x25, 0}},
      {{"Software", "ORVANUME"}, "Multi", 7, {0x61, 0, 0}},
      {{"Software", "ORVANUME"}, "Q", 11, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{"Software", "ORVANUME"}, "None", 0, {}},
      {{"Software", "ORVANUME"}, "", 1, sz("default")}},
     {}},
    {"hex list over several lines",
     kHeader + "[HKEY_CURRENT_USER\\Software]\n\"B\"=hex:01,02,\\\n  03,\\\n\t04\n",
     {{{"Software"}, "B", 3, {1, 2, 3, 4}}},
     {}},
    {"CRLF, byte order mark, comments, blank lines and spaces around =",
     "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n; a comment\r\n"
     "[HKEY_CURRENT_USER\\Software]  \r\n  \"A\" = dword:00000002\r\n\r\n",
     {{{"Software"}, "A", 4, {2, 0, 0, 0}}},
     {}},
    {"sections differing in case are one key that keeps its first spelling",
     kHeader + "[HKEY_CURRENT_USER\\Software\\App]\n\"a\"=dword:00000001\n"
               "[hkey_current_user\\SOFTWARE\\aPP]\n\"A\"=dword:00000002\n"
               "\"b\"=dword:00000003\n",
     {{{"Software", "App"}, "a", 4, {2, 0, 0, 0}}, {{"Software", "App"}, "b", 4, {3, 0, 0, 0}}},
     {}},
    {"sections imply their parents",
     kHeader + "[HKEY_CURRENT_USER\\A\\B\\C]\n",
     {},
     {{"A"}, {"A", "B"}, {"A", "B", "C"}}},
    {"escaped names and strings",
     kHeader + "[HKEY_CURRENT_USER\\Software\\a%5db%25%0a]\n"
               "\"q\\\"uote\\\\back\"=\"x\\x0ay\\\"\"\n"
               "\"@\"=\"not the default\"\n",
     {{{"Software", "a]b%\n"}, "q\"uote\\back", 1, sz("x\ny\"")},
      {{"Software", "a]b%\n"}, "@", 1, sz("not the default")}},
     {}},
    {"a string with an escaped NUL",
     kHeader + "[HKEY_CURRENT_USER]\n\"z\"=\"a\\x00b\"\n",
     {{{}, "z", 1, {'a', 0, 'b', 0}}},
     {}},
};

class ParseTable : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTable, ReadsKeysAndValues)
{
    const ParseCase& c = GetParam();
    const auto root = ParseHive(c.text);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->name, "HKEY_CURRENT_USER");
    for (const auto& path : c.keys)
        EXPECT_NE(FindKey(*root, path), nullptr) << testing::PrintToString(path);
    for (const Expected& e : c.values)
    {
        const Key* key = FindKey(*root, e.path);
        ASSERT_NE(key, nullptr) << testing::PrintToString(e.path);
        const Value* value = key->FindValue(e.value);
        // FindValue gets the expected spelling, and the next check requires the stored name to be
        // exactly that, so a match that ignored case alone would not pass.
        ASSERT_NE(value, nullptr) << e.value;
        EXPECT_EQ(value->name, e.value);
        EXPECT_EQ(value->type, e.type) << e.value;
        EXPECT_EQ(value->data, e.data) << e.value;
    }
}

TEST_P(ParseTable, ReadsBackWhatItWrites)
{
    const auto root = ParseHive(GetParam().text);
    ASSERT_TRUE(root.has_value());
    const std::string text = SerialiseHive(*root);
    // Comparing the optionals checks both that the written text parses and that it gives an equal
    // tree.
    EXPECT_EQ(ParseHive(text), root) << text;
}

INSTANTIATE_TEST_SUITE_P(Hives, ParseTable, testing::ValuesIn(kParseCases),
                         orva::test::TestNameOf<ParseCase>);

struct BadCase
{
    const char* why;
    std::string text;
};

// Builds a section depth levels below the root, each level named k, so deep_section(2) is
// [HKEY_CURRENT_USER\k\k]. 512 levels are accepted and 513 refused.
std::string deep_section(std::size_t depth)
{
    std::string section = "[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i)
        section += "\\k";
    return kHeader + section + "]\n";
}

// Each text breaks one rule and must leave ParseHive with no tree at all. The dword cases show a
// dword needs exactly eight hex digits, and the hex cases that a byte needs exactly two.
const std::vector<BadCase> kBadCases = {
    {"empty file", ""},
    {"another header", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n"},
    {"a UTF-16 file", "\xff\xfeW\0i\0n\0"s},
    {"a value before any section", kHeader + "\"a\"=dword:1\n[HKEY_CURRENT_USER\\Software]\n"},
    {"an unclosed section", kHeader + "[HKEY_CURRENT_USER\\Software\n"},
    {"text after a section", kHeader + "[HKEY_CURRENT_USER\\Software] x\n"},
    {"another root", kHeader + "[HKEY_LOCAL_MACHINE\\Software]\n"},
    {"an empty key name", kHeader + "[HKEY_CURRENT_USER\\\\Software]\n"},
    {"a trailing backslash", kHeader + "[HKEY_CURRENT_USER\\Software\\]\n"},
    {"a raw bracket in a key name", kHeader + "[HKEY_CURRENT_USER\\a[b]\n"},
    {"a bad percent escape", kHeader + "[HKEY_CURRENT_USER\\a%zz]\n"},
    {"a cut percent escape", kHeader + "[HKEY_CURRENT_USER\\a%4]\n"},
    {"an escaped NUL in a key name", kHeader + "[HKEY_CURRENT_USER\\a%00]\n"},
    {"an escaped backslash in a key name", kHeader + "[HKEY_CURRENT_USER\\a%5cb]\n"},
    {"a key name of 256 bytes", kHeader + "[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n"},
    {"keys 513 deep", deep_section(513)},
    {"an unclosed value name", kHeader + "[HKEY_CURRENT_USER]\n\"a=dword:1\n"},
    {"an unknown escape", kHeader + "[HKEY_CURRENT_USER]\n\"a\\q\"=dword:1\n"},
    {"a value name with an escaped NUL", kHeader + "[HKEY_CURRENT_USER]\n\"a\\x00\"=dword:1\n"},
    {"no equals sign", kHeader + "[HKEY_CURRENT_USER]\n\"a\" dword:1\n"},
    {"an unclosed string", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=\"b\n"},
    {"text after a string", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=\"b\" c\n"},
    {"nine dword digits", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=dword:123456789\n"},
    // A number cut short is a damaged one, not a smaller value.
    {"seven dword digits", kHeader + "[HKEY_CURRENT_USER]\n\"ColorMode\"=dword:0000000\n"},
    {"one dword digit", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=dword:7\n"},
    {"a dword with a sign", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=dword:+0000001\n"},
    {"a byte of one digit", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:01,00,00,0\n"},
    {"a byte of three digits", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:001\n"},
    {"a byte cut on a continued line", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:01,02,\\\n  0\n"},
    {"a dword that is not hex", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=dword:xyz\n"},
    {"an empty dword", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=dword:\n"},
    {"a byte that is not hex", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:1g\n"},
    {"a missing byte", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:01,,02\n"},
    {"a byte over 255", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:100\n"},
    {"a bad type", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex(q):00\n"},
    {"a type without colon", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex(1)00\n"},
    {"a continuation at the end", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=hex:01,\\"},
    {"a value deletion", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=-\n"},
    {"a key deletion", kHeader + "[-HKEY_CURRENT_USER\\Software]\n"},
    {"an unknown data form", kHeader + "[HKEY_CURRENT_USER]\n\"a\"=qword:1\n"},
};

TEST(HiveFile, RefusesWhatItCannotRead)
{
    for (const BadCase& c : kBadCases)
        EXPECT_FALSE(ParseHive(c.text).has_value()) << c.why;
}

TEST(HiveFile, AcceptsKeysAtTheDepthLimit)
{
    EXPECT_TRUE(ParseHive(deep_section(512)).has_value());
}

// A tree of what the writer lays out in other forms: the default value, a string needing escapes,
// a binary long enough to wrap, a dword of three bytes, a string without its zero byte, and an
// empty key.
Key sample_tree()
{
    Key root = FreshHive();
    Key& options = root.AddSubkey("Software")
                       .AddSubkey("ORVANUME")
                       .AddSubkey("orvanume")
                       .AddSubkey("NUME_Options");
    const std::uint8_t one[] = {1, 0, 0, 0};
    options.SetValue("ColorMode", 4, one);
    const std::string text = "C:\\Program Files\\\"x\"";
    options.SetValue("", 1, std::vector<std::uint8_t>(text.begin(), text.end() + 1));
    const std::vector<std::uint8_t> bytes(30, 0xab);
    options.SetValue("Blob", 3, bytes);
    const std::uint8_t three[] = {1, 2, 3};
    // Three bytes under type 4 cannot be written as dword:, so the expected text shows hex(4).
    // Raw, lacking its zero byte, likewise becomes hex(1).
    options.SetValue("Odd", 4, three);
    const std::uint8_t unterminated[] = {'h', 'i'};
    options.SetValue("Raw", 1, unterminated);
    root.AddSubkey("Empty");
    return root;
}

TEST(HiveFile, WritesTheRegistryEditorsFormat)
{
    // Empty, added after Software, is written before it; values keep the order they were set in.
    // The 30-byte blob breaks after 21 bytes with a backslash and a two-space indent.
    const std::string expected =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER]\n\n"
        "[HKEY_CURRENT_USER\\Empty]\n\n"
        "[HKEY_CURRENT_USER\\Software]\n\n"
        "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n\n"
        "[HKEY_CURRENT_USER\\Software\\ORVANUME\\orvanume]\n\n"
        "[HKEY_CURRENT_USER\\Software\\ORVANUME\\orvanume\\NUME_Options]\n"
        "\"ColorMode\"=dword:00000001\n"
        "@=\"C:\\\\Program Files\\\\\\\"x\\\"\"\n"
        "\"Blob\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
        "  ab,ab,ab,ab,ab,ab,ab,ab,ab\n"
        "\"Odd\"=hex(4):01,02,03\n"
        "\"Raw\"=hex(1):68,69\n\n";
    EXPECT_EQ(SerialiseHive(sample_tree()), expected);
    // Parsing the expected text gives back the same tree, so the hex(4) and hex(1) forms read back
    // as their original types and bytes.
    EXPECT_EQ(ParseHive(expected), sample_tree());
}

// Names a renamed executable or a careless caller could bring: none may add a line, a
// section or a value to the file.
const std::vector<std::string> kAwkwardNames = {
    "quote\"d",
    "]",
    "[HKEY_CURRENT_USER\\Evil]",
    "%41",
    "line\nbreak",
    "cr\rlf\r\n[HKEY_CURRENT_USER\\Evil]\n\"x\"=dword:1",
    "\"=dword:1\n\"y",
    "@",
    " spaced ",
    ";not a comment",
    "tab\there",
    "del\x7f",
    "\xd7\x90\xd7\x95\xd7\xa8", // Hebrew in UTF-8
};

TEST(HiveFile, AwkwardNamesRoundTripWithoutInjecting)
{
    for (const std::string& name : kAwkwardNames)
    {
        Key root = FreshHive();
        std::string key_name = name; // key names never hold the path separator
        std::replace(key_name.begin(), key_name.end(), '\\', '/');
        Key& key = root.AddSubkey("Software").AddSubkey(key_name);
        // The value name adds a backslash and the data repeats the name, so quotes and escapes are
        // exercised in both places.
        key.SetValue(name + "\\back", 1, sz(name));
        const std::string text = SerialiseHive(root);

        EXPECT_EQ(ParseHive(text), root) << text;
        std::size_t sections = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            sections += text[i] == '[' && (i == 0 || text[i - 1] == '\n');
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(sections, 3u) << text; // the root, Software and the key
        EXPECT_EQ(lines, 9u) << text;    // header, blank, three sections with blanks, one value
    }
}

// A file as people and other programs write them: sections out of order and met again in
// another case, values set twice in another case, and the tree the same text must give,
// built with the tree's own functions.
struct ManyValues
{
    std::string text;
    Key expected;
};

// Without `expected`, only the text: the tree's own SetValue looks values up one by one.
ManyValues many_values(int keys, int values_per_key, bool expected = true)
{
    ManyValues many{kHeader, FreshHive()};
    const std::uint8_t first[4] = {1, 0, 0, 0};
    for (int round = 0; round < 2; ++round)
    {
        // Keys in a scrambled order, each visited twice; the second visit in upper case.
        for (int k = 0; k < keys; ++k)
        {
            // 7919 shares no factor with 300 or with 1, so k * 7919 % keys reaches every number
            // once in scrambled order. With 300 keys, k = 1 gives Key119x.
            const std::string name = "Key" + std::to_string((k * 7919) % keys) + "x";
            std::string written = name;
            if (round == 1)
                std::transform(written.begin(), written.end(), written.begin(),
                               [](char c) { return static_cast<char>(std::toupper(c)); });
            many.text += "[HKEY_CURRENT_USER\\Software\\" + written + "]\n";
            Key& at = many.expected.AddSubkey("Software").AddSubkey(name);
            for (int v = 0; v < values_per_key; ++v)
            {
                std::string value = 'v' + std::to_string(v) + 'a';
                // The second round spells the value with A instead of a. It must then replace the
                // first round's data while the first spelling stays.
                if (round == 1)
                    value.back() = 'A';
                const std::uint8_t second[4] = {static_cast<std::uint8_t>(v), 2, 0, 0};
                char line[64];
                // Round 0 writes 1; round 1 writes the low byte of v or-ed with 0x200. For v = 3
                // that is dword:00000203, bytes 03 02 00 00, the same as second.
                std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\n", value.c_str(),
                              round == 0 ? 1u : (static_cast<unsigned>(v) & 0xffu) | 0x200u);
                many.text += line;
                if (expected)
                    at.SetValue(value, 4, round == 0 ? first : second);
            }
            many.text += "\n";
        }
    }
    return many;
}

TEST(HiveFile, ManyKeysAndValuesReadAsTheTreeWouldHoldThem)
{
    const ManyValues many = many_values(300, 40);
    const auto root = ParseHive(many.text);
    ASSERT_TRUE(root.has_value());
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing both large trees through
    // PrintTo.
    EXPECT_TRUE(*root == many.expected);
    EXPECT_EQ(ParseHive(SerialiseHive(*root)), root);
}

TEST(HiveFile, OneKeyWithAHundredThousandValues)
{
    const ManyValues many = many_values(1, 100000, false);
    const auto root = ParseHive(many.text);
    ASSERT_TRUE(root.has_value());
    const Key* key = FindKey(*root, std::vector<std::string>{"Software", "Key0x"});
    ASSERT_NE(key, nullptr);
    // Merging the two spellings must not add a second value, so 100000 names give exactly 100000
    // values.
    ASSERT_EQ(key->values.size(), 100000u);
    // The last value keeps the spelling v99999a from round 0 and the data from round 1: 99999 &
    // 0xff is 0x9f, or-ed with 0x200 gives 9f 02 00 00.
    EXPECT_EQ(key->values[99999], (Value{"v99999a", 4, {0x9f, 0x2, 0, 0}}));
}

} // namespace
