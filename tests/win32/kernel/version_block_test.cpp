/*
 * Tests ParseVersionBlock on trees built node by node. Each node holds a 16-bit length, a value
 * length, a type, a key, a value and its children, each part aligned to four bytes. The valid tree
 * has a root that carries the fixed info, a string table whose first entry ends off a four-byte
 * boundary, and a translation list. The failing cases each flip bytes at known offsets in that
 * tree, or build a root with the wrong key, size or type, or nest nodes 2001 deep.
 */
#include "kernel/version_block.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::ParseVersionBlock;

namespace
{

// One node: length, value length, type, key, value, children, DWORD-aligned.
test::Bytes node(const char16_t* key, WORD type, const std::vector<BYTE>& value, WORD valueLength,
                 const std::vector<std::vector<BYTE>>& children = {})
{
    test::Bytes body;
    // The length is written as 0 and set once the node is complete, so it counts the header, key,
    // value and all children.
    body.u16(0).u16(valueLength).u16(type).text(key).align4().append(value);
    for (const auto& child : children)
        body.align4().append(child);
    std::vector<BYTE>& bytes = body.get();
    // The length is stored little-endian, low byte first.
    bytes[0] = static_cast<BYTE>(bytes.size());
    bytes[1] = static_cast<BYTE>(bytes.size() >> 8);
    return body;
}

std::vector<BYTE> text_value(const char16_t* text)
{
    test::Bytes b;
    b.text(text);
    return b;
}

std::vector<BYTE> fixed_info()
{
    test::Bytes b;
    // The 13 DWORDs make the 52-byte fixed block, opening with the signature that wrongSignature
    // breaks. The test reads the file version (0x00010000, 1), the flags mask 0x3F, the OS value 4
    // and the type value 1 from it.
    b.u32(0xFEEF04BD).u32(0x00010000).u32(0x00010000).u32(0x00000001).u32(0x00010000).u32(1);
    b.u32(0x3F).u32(0).u32(4).u32(1).u32(0).u32(0).u32(0);
    return b;
}

std::vector<BYTE> version_block()
{
    // For text nodes the value length counts UTF-16 characters with the terminator: "1, 0, 0, 1"
    // gives 11 and "abc" gives 4. The binary Translation node counts bytes: 4.
    const auto entry = node(u"FileVersion", 1, text_value(u"1, 0, 0, 1"), 11);
    const auto odd = node(u"Name", 1, text_value(u"abc"), 4); // ends off a DWORD boundary
    const auto table = node(u"040904b0", 1, {}, 0, {odd, entry});
    const auto strings = node(u"StringFileInfo", 1, {}, 0, {table});
    test::Bytes translation;
    translation.u16(0x0409).u16(1200);
    const auto var = node(u"Translation", 0, translation, 4);
    const auto vars = node(u"VarFileInfo", 1, {}, 0, {var});
    return node(u"VS_VERSION_INFO", 0, fixed_info(), 52, {strings, vars});
}

TEST(VersionBlock, FixedInfoStringsAndTranslations)
{
    const auto bytes = version_block();
    const auto info = ParseVersionBlock(bytes);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->fixed);
    EXPECT_EQ(info->fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info->fixed->dwFileVersionLS, 1u);
    EXPECT_EQ(info->fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(info->fixed->dwFileOS, 4u);
    EXPECT_EQ(info->fixed->dwFileType, 1u);
    EXPECT_EQ(info->String(u"040904b0", u"FileVersion"), u"1, 0, 0, 1");
    EXPECT_EQ(info->String(u"040904b0", u"Name"), u"abc");
    EXPECT_FALSE(info->String(u"040904b0", u"CompanyName"));
    EXPECT_FALSE(info->String(u"040704b0", u"FileVersion"));
    // The language word 0x0409 followed by code page 1200 (0x04B0), read as one little-endian
    // DWORD, gives 0x04B00409.
    EXPECT_EQ(info->Translations(), (std::vector<DWORD>{0x04B00409}));
}

TEST(VersionBlock, CorruptBlocksFail)
{
    const auto good = version_block();
    auto wrongSignature = good;
    // The root header is 6 bytes, and "VS_VERSION_INFO" with its terminator adds 32, reaching 38,
    // which aligns to 40.
    wrongSignature[40] ^= 0xFF; // the fixed block starts after the key at 40
    auto overlongChild = good;
    // The fixed block fills bytes 40 to 91, so the StringFileInfo node's length starts at 92.
    overlongChild[92] = 0xFF; // StringFileInfo's length runs past its parent
    auto tinyNode = good;
    // A length of 2 is less than the node's own 6-byte header.
    tinyNode[92] = 2;
    tinyNode[93] = 0;
    const auto wrongKey = node(u"VS_VERSION_INFX", 0, fixed_info(), 52);
    const auto shortFixed = node(u"VS_VERSION_INFO", 0, {1, 2, 3, 4}, 4);
    const auto badType = node(u"VS_VERSION_INFO", 7, fixed_info(), 52);

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"cut short", std::vector<BYTE>(good.begin(), good.end() - 2)},
        {"wrong signature", wrongSignature},
        {"child longer than its parent", overlongChild},
        {"node shorter than its header", tinyNode},
        {"wrong root key", wrongKey},
        {"fixed block of the wrong size", shortFixed},
        {"unknown node type", badType},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseVersionBlock(c.bytes)) << c.what;
}

TEST(VersionBlock, DeepNestingFailsWithoutExhaustingTheStack)
{
    // Each wrapper adds 12 bytes, so 2001 levels take about 24,000 bytes and every length still
    // fits in 16 bits. The failure can only come from the depth.
    std::vector<BYTE> bytes = node(u"x", 0, {}, 0);
    for (int depth = 0; depth < 2000; ++depth)
        bytes = node(u"x", 0, {}, 0, {bytes});
    EXPECT_FALSE(ParseVersionBlock(bytes));
}

} // namespace
