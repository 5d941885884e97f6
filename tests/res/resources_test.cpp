// Reads the program's compiled resources back through the loader, as the
// running program finds them, and checks them against the dialog tables, the
// string table, the version block and the manifest.
#include "kernel/dialog_template.h"
#include "kernel/dib.h"
#include "kernel/icon_group.h"
#include "kernel/version_block.h"
#include "resource.h"

#include <afx.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using orva::kernel::DialogTemplate;
using orva::kernel::NameOrOrdinal;

namespace
{

// The documented values of the styles the tables name, written out here so
// the test does not take them from the header the script uses.
namespace style
{
constexpr DWORD popup = 0x80000000, child = 0x40000000, visible = 0x10000000;
constexpr DWORD caption = 0x00C00000, border = 0x00800000, sysMenu = 0x00080000;
// WS_GROUP and WS_MINIMIZEBOX share bit 0x00020000: a window with a caption reads it as a minimize
// box, and a control reads it as the start of a group.
constexpr DWORD group = 0x00020000, tabStop = 0x00010000, minimizeBox = 0x00020000;
// Dialog styles (DS_SETFONT, DS_MODALFRAME), read from the template's own style word.
constexpr DWORD setFont = 0x40, modalFrame = 0x80;
constexpr DWORD appWindow = 0x00040000; // extended style
// Static control styles. SS_LEFT is 0 and adds no bit, so the rows that name it only document it.
constexpr DWORD ssLeft = 0x0, ssCenter = 0x1, ssBitmap = 0xE, ssNoPrefix = 0x80;
constexpr DWORD ssCenterImage = 0x200, ssSunken = 0x1000;
// Button styles; BS_PUSHBUTTON is likewise 0.
constexpr DWORD bsPushButton = 0x0, bsDefPushButton = 0x1, bsAutoCheckBox = 0x3;
} // namespace style

// A LANGID: primary language English, sublanguage U.S.
constexpr WORD kEnglishUs = 0x0409;
constexpr DWORD kNoId = 0xFFFFFFFF; // IDC_STATIC in an extended template

// Looks the resource up in the test executable itself and returns its bytes, or an empty span when
// it is missing. Resource bytes stay mapped while the module is loaded, so the span can outlive
// the call.
std::span<const BYTE> resource(LPCSTR type, int id)
{
    HMODULE module = GetModuleHandle(nullptr);
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), type);
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return {bytes, SizeofResource(module, found)};
}

// A missing or unreadable dialog records a non-fatal failure and yields an empty template, so the
// test's own checks then fail on an empty template.
DialogTemplate dialog(int id)
{
    const auto bytes = resource(RT_DIALOG, id);
    auto parsed = orva::kernel::ParseDialogTemplate(bytes);
    if (!parsed)
        ADD_FAILURE() << "dialog " << id << " is missing or does not parse";
    return parsed.value_or(DialogTemplate{});
}

// One control as the template must hold it: its id, its predefined class by ordinal, its title,
// its place and size in dialog units, and its style.
struct ItemRow
{
    DWORD id;
    WORD classOrdinal;
    NameOrOrdinal title;
    short x, y, cx, cy;
    DWORD style;
};

void expect_items(const DialogTemplate& dialog, const std::vector<ItemRow>& rows)
{
    // ASSERT first so that rows and items can be indexed together. The order of the controls is
    // checked along with their contents.
    ASSERT_EQ(dialog.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& item = dialog.items[i];
        const auto& row = rows[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(item.id, row.id);
        EXPECT_TRUE(item.windowClass.IsOrdinal(row.classOrdinal));
        EXPECT_EQ(item.title, row.title);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        // On a style mismatch the XOR printed in hex shows just the bits that differ.
        EXPECT_EQ(item.style, row.style) << std::hex << (item.style ^ row.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_TRUE(item.creationData.empty());
    }
}

NameOrOrdinal text(const char16_t* value)
{
    return NameOrOrdinal::OfName(value);
}

// The predefined button and static window classes, by ordinal.
constexpr WORD kButton = orva::kernel::kButtonClassOrdinal;
constexpr WORD kStatic = orva::kernel::kStaticClassOrdinal;

TEST(Resources, CalculatorDialogTemplate)
{
    using namespace style;
    const auto d = dialog(IDD_MAIN_DIALOG);
    // The template must be the extended DIALOGEX form, whose controls carry 32-bit ids.
    EXPECT_TRUE(d.extended);
    EXPECT_EQ(d.style, popup | visible | caption | sysMenu | minimizeBox | modalFrame | setFont);
    EXPECT_EQ(d.exStyle, appWindow);
    EXPECT_EQ(d.helpId, 0u);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.cx, 301);
    EXPECT_EQ(d.cy, 142);
    EXPECT_EQ(d.menu.kind, NameOrOrdinal::Kind::None);
    EXPECT_EQ(d.windowClass.kind, NameOrOrdinal::Kind::None);
    EXPECT_EQ(d.title, u"ORVA NUMERIKA");
    EXPECT_TRUE(d.hasFont);
    EXPECT_EQ(d.typeface, u"MS Sans Serif");
    EXPECT_EQ(d.pointSize, 12);
    EXPECT_EQ(d.weight, 400); // FW_NORMAL
    EXPECT_EQ(d.italic, 0);
    EXPECT_EQ(d.charSet, 1); // DEFAULT_CHARSET

    // Both static fields share one style: centred, sunken, bordered, and each starting a group.
    const DWORD field = child | visible | ssCenter | ssCenterImage | ssSunken | border | group;
    const DWORD button = child | visible | bsPushButton | tabStop;
    // Exit uses id 1, the value of IDOK.
    expect_items(d, {
                        {IDC_RESULT, kStatic, text(u"Result"), 126, 22, 49, 11, field},
                        {IDC_HOVER_TEXT, kStatic, text(u"Static"), 88, 129, 126, 10, field},
                        {IDC_CLEAR, kButton, text(u"Clear"), 271, 129, 23, 10, button},
                        {1, kButton, text(u"Exit"), 7, 129, 23, 10, button},
                    });
}

TEST(Resources, AboutBoxTemplate)
{
    using namespace style;
    const auto d = dialog(IDD_ABOUTBOX);
    EXPECT_TRUE(d.extended);
    EXPECT_EQ(d.style, popup | modalFrame | setFont);
    EXPECT_EQ(d.exStyle, 0u);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.cx, 206);
    EXPECT_EQ(d.cy, 82);
    EXPECT_EQ(d.title, u"");
    EXPECT_EQ(d.typeface, u"MS Sans Serif");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.italic, 0);
    ASSERT_EQ(d.items.size(), 6u);

    // The notice and the web line are taken from the template itself, so only their form is
    // pinned: a notice that is not empty, and some text after "Web: ".
    const NameOrOrdinal notice = d.items[1].title;
    const NameOrOrdinal web = d.items[3].title;
    ASSERT_EQ(notice.kind, NameOrOrdinal::Kind::Name);
    EXPECT_FALSE(notice.name.empty());
    ASSERT_EQ(web.kind, NameOrOrdinal::Kind::Name);
    EXPECT_EQ(web.name.substr(0, 5), u"Web: ");
    EXPECT_GT(web.name.size(), 5u);

    const DWORD shown = child | visible;
    // The emblem static's title is the bitmap's ordinal, which SS_BITMAP reads as the image to
    // show.
    expect_items(
        d,
        {
            {kNoId, kStatic, text(u"ORVA NUMERIKA Version 4.0"), 89, 10, 102, 8,
             shown | ssLeft | ssNoPrefix | group},
            {kNoId, kStatic, notice, 89, 25, 97, 8, shown | ssLeft | group},
            {1, kButton, text(u"OK"), 83, 61, 50, 14, shown | bsDefPushButton | group | tabStop},
            {kNoId, kStatic, web, 89, 42, 103, 13, shown | ssCenter | group},
            {kNoId, kStatic, NameOrOrdinal::OfOrdinal(IDB_EMBLEM), 7, 7, 73, 67,
             shown | ssBitmap | ssSunken | border},
            {IDC_COLOR, kButton, text(u"Color"), 151, 63, 32, 10, shown | bsAutoCheckBox | tabStop},
        });
}

TEST(Resources, AboutItemString)
{
    char buffer[64];
    // LoadString returns the number of characters copied, 23 here counting the '&'.
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), IDS_ABOUTBOX, buffer, sizeof buffer), 23);
    EXPECT_STREQ(buffer, "&About ORVA NUMERIKA...");
    // No application-title string: the framework names the program after its file.
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 0xE000, buffer, sizeof buffer), 0);
}

TEST(Resources, FrameworkStringLoadsTheAboutItem)
{
    // Starts out non-empty so that the failed load below has to clear it.
    CString text("stale");
    EXPECT_TRUE(text.LoadString(IDS_ABOUTBOX));
    EXPECT_STREQ(text, "&About ORVA NUMERIKA...");
    // A failed load returns false and leaves the string empty rather than "stale".
    EXPECT_FALSE(text.LoadString(0xE000));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Resources, VersionBlock)
{
    const auto info = orva::kernel::ParseVersionBlock(resource(RT_VERSION, 1));
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->fixed);
    const auto& fixed = *info->fixed;
    // File and product version 1.0.0.1. The high word of each DWORD holds the first of its two
    // parts, so 0x00010000 is 1.0 and 0x00000001 is 0.1.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 0x4u);   // VOS__WINDOWS32
    EXPECT_EQ(fixed.dwFileType, 0x1u); // VFT_APP
    EXPECT_EQ(fixed.dwFileSubtype, 0u);

    const auto* strings = info->root.Child(u"StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->children.size(), 1u) << "one string table";
    EXPECT_EQ(strings->children[0].key, u"040904b0"); // U.S. English, Unicode
    EXPECT_EQ(info->String(u"040904b0", u"FileVersion"), u"1, 0, 0, 1");
    EXPECT_EQ(info->String(u"040904b0", u"ProductVersion"), u"1, 0, 0, 1");
    for (const char16_t* name : {u"FileDescription", u"InternalName", u"LegalCopyright",
                                 u"OriginalFilename", u"ProductName"})
    {
        const auto value = info->String(u"040904b0", name);
        ASSERT_TRUE(value) << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_FALSE(value->empty());
    }
    // The two version strings and the five named ones make the seven entries, and CompanyName is
    // not among them.
    EXPECT_EQ(strings->children[0].children.size(), 7u);
    EXPECT_FALSE(info->String(u"040904b0", u"CompanyName"));
    // Each translation packs the language into the low word and the code page, 1200 for UTF-16,
    // into the high word.
    EXPECT_EQ(info->Translations(), (std::vector<DWORD>{MAKELONG(kEnglishUs, 1200)}));
}

TEST(Resources, ManifestAsksForNothingMore)
{
    const auto bytes = resource(RT_MANIFEST, 1);
    // The manifest is searched as plain text for each marker.
    const std::string manifest(bytes.begin(), bytes.end());
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"),
              std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_EQ(manifest.find("dependency"), std::string::npos) << "no common controls 6";
}

TEST(Resources, IconHasA32And16PixelImageIn16Colors)
{
    // The group lists each image's size and colour depth and the RT_ICON id that holds its pixels.
    const auto group = orva::kernel::ParseIconGroup(resource(RT_GROUP_ICON, IDR_MAINFRAME));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 2u);
    std::vector<int> sizes;
    for (const auto& entry : *group)
    {
        sizes.push_back(entry.width);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.bitCount, 4);
        // Each image is read from its own RT_ICON resource and must agree with its group entry and
        // hold a 16-entry palette.
        const auto image = orva::kernel::ParseIconImage(resource(RT_ICON, entry.id));
        ASSERT_TRUE(image) << entry.id;
        EXPECT_EQ(image->color.width, entry.width);
        EXPECT_EQ(image->color.height, entry.height);
        EXPECT_EQ(image->color.bitCount, 4);
        EXPECT_EQ(image->color.palette.size(), 16u);
    }
    // The 32-pixel image must come before the 16-pixel one.
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
}

std::vector<BYTE> file_bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which the size check in the test then
    // reports.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Resources, BitmapsAreTheBuiltArtWithoutItsFileHeader)
{
    struct Case
    {
        int id;
        const char* file;
        LONG width, height;
    };
    for (const Case& c : {Case{IDB_GLYPHS_COLOR, "glyphs_color.bmp", 900, 30},
                          Case{IDB_GLYPHS_MONO, "glyphs_mono.bmp", 900, 30},
                          Case{IDB_EMBLEM, "emblem.bmp", 105, 105}})
    {
        SCOPED_TRACE(c.file);
        const auto bytes = resource(RT_BITMAP, c.id);
        const auto dib = orva::kernel::ParseDib(bytes);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->width, c.width);
        EXPECT_EQ(dib->height, c.height);
        // Each bitmap uses 8 bits per pixel with a full 256-entry palette and is stored bottom-up.
        EXPECT_EQ(dib->bitCount, 8);
        EXPECT_EQ(dib->palette.size(), 256u);
        EXPECT_FALSE(dib->topDown);
        const auto file = file_bytes(std::string(ORVA_ART_DIR) + "/" + c.file);
        // A .bmp file starts with a 14-byte BITMAPFILEHEADER and an RT_BITMAP resource holds
        // everything after it, so the rest must match byte for byte.
        ASSERT_GT(file.size(), 14u);
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.end()),
                  std::vector<BYTE>(file.begin() + 14, file.end()));
    }
}

TEST(Resources, EveryResourceIsUsEnglish)
{
    struct Case
    {
        LPCSTR type;
        int id;
    };
    // String resources are stored in blocks of 16, and block (id >> 4) + 1 holds a given id, so
    // that block is looked up. Each resource must exist under exactly LANGID 0x0409.
    for (const Case& c :
         {Case{RT_DIALOG, IDD_MAIN_DIALOG}, Case{RT_DIALOG, IDD_ABOUTBOX},
          Case{RT_STRING, (IDS_ABOUTBOX >> 4) + 1}, Case{RT_BITMAP, IDB_EMBLEM},
          Case{RT_GROUP_ICON, IDR_MAINFRAME}, Case{RT_VERSION, 1}, Case{RT_MANIFEST, 1}})
        EXPECT_NE(
            FindResourceEx(GetModuleHandle(nullptr), c.type, MAKEINTRESOURCE(c.id), kEnglishUs),
            nullptr)
            << reinterpret_cast<ULONG_PTR>(c.type) << " " << c.id;
}

} // namespace
