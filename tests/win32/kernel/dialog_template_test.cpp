/*
 * Checks ParseDialogTemplate on templates built byte by byte with Bytes: one extended template
 * read field by field, one classic template without a font, every truncation of the extended
 * template, and three corrupted ones. The parser takes the bytes and returns a result that tests
 * false on failure. That result holds the header fields, an optional font, and items whose class
 * and title are each a name or an ordinal, plus their raw creation data.
 */
#include "kernel/dialog_template.h"

#include "res_builder.h"

#include <gtest/gtest.h>

using orva::kernel::NameOrOrdinal;
using orva::kernel::ParseDialogTemplate;

namespace
{

// An extended template with a font, a named class, a menu ordinal and two
// items: a button with creation data and a static showing bitmap 161.
std::vector<BYTE> extended_template(WORD itemCount = 2)
{
    test::Bytes b;
    // The extended header starts with version 1 and signature 0xFFFF, then the help id, the
    // extended style and the style. The style includes 0x40, DS_SETFONT, which is why the font
    // fields follow the title.
    b.u16(1).u16(0xFFFF).u32(77).u32(0x00040000).u32(0x80C800C0); // DS_SETFONT | DS_MODALFRAME ...
    // Item count, then x, y, cx and cy.
    b.u16(itemCount).u16(10).u16(20).u16(301).u16(142);
    b.u16(0xFFFF).u16(5); // menu 5
    b.text(u"MyClass");
    b.text(u"Title");
    // Point size, weight, italic byte, character set, then the typeface.
    b.u16(12).u16(700).u8(1).u8(177).text(u"MS Sans Serif");
    // Each item starts on a 4-byte boundary.
    b.align4();
    // The extended item order is help id, extended style, style, x, y, cx, cy, then a 32-bit id.
    // Here the id is 0xFFFFFFFF.
    b.u32(5).u32(0x200).u32(0x50010000).u16(7).u16(129).u16(23).u16(10).u32(0xFFFFFFFF);
    // Class ordinal 0x0080 is the button class. The size word 3 is followed by exactly 3 bytes, so
    // in this form the size does not count its own word.
    b.u16(0xFFFF).u16(0x0080).text(u"Exit").u16(3).u8(0xAA).u8(0xBB).u8(0xCC);
    b.align4();
    // 0xFFFD in the x field is read as the signed value -3.
    b.u32(0).u32(0).u32(0x5080100E).u16(0xFFFD /* -3 */).u16(7).u16(73).u16(67).u32(1003);
    // Class ordinal 0x0082 is the static class. The title is ordinal 161 and the creation data
    // size is 0.
    b.u16(0xFFFF).u16(0x0082).u16(0xFFFF).u16(161).u16(0);
    return b;
}

TEST(DialogTemplate, ExtendedTemplateFieldByField)
{
    const auto bytes = extended_template();
    const auto dialog = ParseDialogTemplate(bytes);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->helpId, 77u);
    EXPECT_EQ(dialog->exStyle, 0x00040000u);
    EXPECT_EQ(dialog->style, 0x80C800C0u);
    EXPECT_EQ(dialog->x, 10);
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->cx, 301);
    EXPECT_EQ(dialog->cy, 142);
    EXPECT_EQ(dialog->menu, NameOrOrdinal::OfOrdinal(5));
    EXPECT_EQ(dialog->windowClass, NameOrOrdinal::OfName(u"MyClass"));
    EXPECT_EQ(dialog->title, u"Title");
    EXPECT_TRUE(dialog->hasFont);
    EXPECT_EQ(dialog->pointSize, 12);
    EXPECT_EQ(dialog->weight, 700);
    EXPECT_EQ(dialog->italic, 1);
    EXPECT_EQ(dialog->charSet, 177);
    EXPECT_EQ(dialog->typeface, u"MS Sans Serif");
    ASSERT_EQ(dialog->items.size(), 2u);

    const auto& button = dialog->items[0];
    EXPECT_EQ(button.helpId, 5u);
    EXPECT_EQ(button.exStyle, 0x200u);
    EXPECT_EQ(button.style, 0x50010000u);
    EXPECT_EQ(button.x, 7);
    EXPECT_EQ(button.y, 129);
    EXPECT_EQ(button.cx, 23);
    EXPECT_EQ(button.cy, 10);
    EXPECT_EQ(button.id, 0xFFFFFFFFu);
    EXPECT_TRUE(button.windowClass.IsOrdinal(orva::kernel::kButtonClassOrdinal));
    EXPECT_EQ(button.title, NameOrOrdinal::OfName(u"Exit"));
    EXPECT_EQ(std::vector<BYTE>(button.creationData.begin(), button.creationData.end()),
              (std::vector<BYTE>{0xAA, 0xBB, 0xCC}));

    const auto& picture = dialog->items[1]; // DWORD-aligned after odd creation data
    EXPECT_EQ(picture.x, -3);
    EXPECT_EQ(picture.id, 1003u);
    EXPECT_TRUE(picture.windowClass.IsOrdinal(orva::kernel::kStaticClassOrdinal));
    EXPECT_TRUE(picture.title.IsOrdinal(161));
    EXPECT_TRUE(picture.creationData.empty());
}

TEST(DialogTemplate, ClassicTemplateWithoutFont)
{
    test::Bytes b;
    // The classic form puts the style before the extended style, the
    // extended one the other way round.
    b.u32(0x80C80080).u32(0x00000008).u16(1).u16(0).u16(0).u16(100).u16(50);
    b.u16(0).u16(0).u16(0); // no menu, default class, no title
    b.align4();
    // The classic item has a 16-bit id, 0xBEEF.
    b.u32(0x50000000).u32(0x00000200).u16(1).u16(2).u16(3).u16(4).u16(0xBEEF);
    b.text(u"Edit").text(u"x").u16(4).u16(0x1234); // creation data counts its size word
    const std::vector<BYTE> bytes = b;
    const auto dialog = ParseDialogTemplate(bytes);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->extended);
    EXPECT_FALSE(dialog->hasFont);
    EXPECT_EQ(dialog->style, 0x80C80080u);
    EXPECT_EQ(dialog->exStyle, 0x00000008u);
    EXPECT_EQ(dialog->menu.kind, NameOrOrdinal::Kind::None);
    EXPECT_EQ(dialog->windowClass.kind, NameOrOrdinal::Kind::None);
    EXPECT_TRUE(dialog->title.empty());
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].style, 0x50000000u);
    EXPECT_EQ(dialog->items[0].exStyle, 0x00000200u);
    EXPECT_EQ(dialog->items[0].id, 0xBEEFu);
    EXPECT_EQ(dialog->items[0].windowClass, NameOrOrdinal::OfName(u"Edit"));
    // The size word 4 minus the 2 bytes of the word itself leaves the 2 bytes of 0x1234.
    EXPECT_EQ(dialog->items[0].creationData.size(), 2u);
}

TEST(DialogTemplate, EveryTruncationFails)
{
    const auto bytes = extended_template();
    // Every prefix shorter than the full template must fail, down to the last item's empty
    // creation data size word.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseDialogTemplate(std::span(bytes).first(size))) << size;
}

TEST(DialogTemplate, CorruptTemplatesFail)
{
    auto wrongVersion = extended_template();
    // The first byte is the version word's low byte, changed from 1 to 2.
    wrongVersion[0] = 2;
    auto unterminatedTitle = extended_template(0);
    // The header takes 26 bytes and the menu ordinal 4, so 10 more bytes hold 5 of MyClass's 7
    // characters and no terminator.
    unterminatedTitle.resize(26 + 4 + 10); // ends inside the class name
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"more items than the data holds", extended_template(3)},
        {"unknown extended version", wrongVersion},
        {"string runs off the end", unterminatedTitle},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseDialogTemplate(c.bytes)) << c.what;
}

} // namespace
