// The menu-template reader: the bytes the resource compiler writes for a
// context menu, the end of a list where the data ends, and templates it must
// refuse.
#include "kernel/menu_template.h"

#include "res_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

using orva::kernel::MenuTemplateItem;
using orva::kernel::ParseMenuTemplate;

namespace
{

// What llvm-rc writes for
//   POPUP "&Edit" { MENUITEM "&Copy\tCtrl+C", 201; MENUITEM "&Paste", 202, GRAYED;
//                   MENUITEM SEPARATOR; POPUP "More" { MENUITEM "X", 301 } }
// `ends`, when given, receives where the header and each item end.
std::vector<BYTE> edit_menu(std::vector<std::size_t>* ends = nullptr)
{
    test::Bytes b;
    auto end = [&]
    {
        if (ends != nullptr)
            ends->push_back(b.size());
    };
    b.u16(0).u16(0); // MENUITEMTEMPLATEHEADER
    end();
    b.u16(0x0090).text(u"&Edit");
    end();
    b.u16(0x0000).u16(201).text(u"&Copy\tCtrl+C");
    end();
    b.u16(0x0001).u16(202).text(u"&Paste");
    end();
    b.u16(0x0000).u16(0).text(u"");
    end();
    b.u16(0x0090).text(u"More");
    end();
    b.u16(0x0080).u16(301).text(u"X");
    return b;
}

TEST(MenuTemplate, ReadsTheCompilersContextMenu)
{
    const auto items = ParseMenuTemplate(edit_menu());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    const MenuTemplateItem& edit = (*items)[0];
    EXPECT_TRUE(edit.Popup());
    EXPECT_EQ(edit.options, 0x0010) << "MF_END is not kept";
    EXPECT_EQ(edit.text, u"&Edit");
    ASSERT_EQ(edit.children.size(), 4u);
    EXPECT_EQ(edit.children[0].id, 201);
    EXPECT_EQ(edit.children[0].text, u"&Copy\tCtrl+C");
    EXPECT_EQ(edit.children[1].options, 0x0001) << "MF_GRAYED";
    EXPECT_EQ(edit.children[1].id, 202);
    EXPECT_EQ(edit.children[2].text, u"") << "the separator";
    const MenuTemplateItem& more = edit.children[3];
    ASSERT_EQ(more.children.size(), 1u);
    EXPECT_EQ(more.children[0].id, 301);
    EXPECT_EQ(more.children[0].text, u"X");
}

TEST(MenuTemplate, TheHeadersOffsetSkipsToTheItems)
{
    test::Bytes b;
    b.u16(0).u16(4).u32(0xDEADBEEF);
    b.u16(0x0080).u16(7).text(u"Only");
    const auto items = ParseMenuTemplate(b.get());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ((*items)[0].id, 7);
}

TEST(MenuTemplate, ListsEndWhereTheDataEnds)
{
    // The compiler writes a header alone for an empty menu, and nothing at
    // all for an empty popup's items.
    test::Bytes empty;
    empty.u16(0).u16(0);
    const auto none = ParseMenuTemplate(empty.get());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    test::Bytes b;
    b.u16(0).u16(0);
    b.u16(0x0000).u16(4).text(u"c");
    b.u16(0x0090).text(u"d");
    b.u16(0x0090).text(u"e");
    const auto items = ParseMenuTemplate(b.get());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    ASSERT_EQ((*items)[1].children.size(), 1u);
    EXPECT_TRUE((*items)[1].children[0].children.empty());
}

TEST(MenuTemplate, WhatFollowsTheLastListIsNotRead)
{
    std::vector<BYTE> bytes = edit_menu();
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0x01});
    const auto items = ParseMenuTemplate(bytes);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 1u);
}

std::vector<BYTE> nested(int depth)
{
    test::Bytes b;
    b.u16(0).u16(0);
    for (int i = 1; i < depth; ++i)
        b.u16(0x0090).text(u"p");
    b.u16(0x0080).u16(1).text(u"x");
    return b;
}

struct Refused
{
    const char* name;
    std::vector<BYTE> bytes;
};

TEST(MenuTemplate, RefusesMalformedTemplates)
{
    const std::vector<BYTE> good = edit_menu();
    std::vector<Refused> cases = {
        {"no header", {}},
        {"half a header", {0, 0, 0}},
        {"an extended template", test::patched(good, 0, 1, 2)},
        {"an offset past the end", test::patched(good, 2, 0x4000, 2)},
        {"a text without its terminator", {good.begin(), good.end() - 2}},
        {"an item cut after its options", {good.begin(), good.end() - 6}},
        {"an odd byte", {good.begin(), good.end() - 1}},
        {"nesting deeper than menus go", nested(orva::kernel::kMenuTemplateMaxDepth + 1)},
    };
    for (const Refused& c : cases)
        EXPECT_FALSE(ParseMenuTemplate(c.bytes)) << c.name;
    EXPECT_TRUE(ParseMenuTemplate(nested(orva::kernel::kMenuTemplateMaxDepth)))
        << "as deep as menus go";
}

TEST(MenuTemplate, ACutTemplateIsReadOnlyWhereAnItemEnds)
{
    std::vector<std::size_t> ends;
    const std::vector<BYTE> good = edit_menu(&ends);
    for (std::size_t n = 0; n < good.size(); ++n)
    {
        // A copy of exactly n bytes, so that nothing past them can be read.
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        const bool atAnEnd = std::find(ends.begin(), ends.end(), n) != ends.end();
        EXPECT_EQ(ParseMenuTemplate(cut).has_value(), atAnEnd) << n << " bytes";
    }
}

} // namespace
