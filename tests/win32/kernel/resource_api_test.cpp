// FindResource, LoadResource, LockResource, SizeofResource and LoadString on
// resource-only modules built from small .res files.
#include "res_builder.h"
#include "resource_module.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using test::ResourceModule;

// Holds string slots 5 and 6, two copies of RCDATA 5 in different languages, a language-neutral
// RCDATA 8 and a resource named SAMPLE of type DATA in the default 0x0409 language.
std::vector<BYTE> sample_res()
{
    test::Bytes file = test::res_file_start();
    test::add_resource(file, WORD{6}, WORD{1}, // strings 0 ... 15
                       test::string_block({u"", u"", u"", u"", u"", u"&About box...",
                                           u"\u05D0 caf\u00E9 \u20AC"}));
    test::add_resource(file, WORD{10}, WORD{5}, {1, 2, 3, 4, 5}, 0x040D); // Hebrew
    test::add_resource(file, WORD{10}, WORD{5}, {6, 7}, 0x0409);          // U.S. English
    test::add_resource(file, WORD{10}, WORD{8}, {8}, 0x0000);             // neutral
    test::add_resource(file, std::u16string(u"DATA"), std::u16string(u"SAMPLE"), {9, 9, 9});
    return file;
}

// When LockResource returns null the result is an empty vector, so a failure anywhere in the find,
// load and lock chain compares unequal to the expected bytes.
std::vector<BYTE> data_of(HMODULE module, HRSRC resource)
{
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    if (bytes == nullptr)
        return {};
    return std::vector<BYTE>(bytes, bytes + SizeofResource(module, resource));
}

TEST(ResourceLookup, FindsByOrdinalNameAndNumberString)
{
    ResourceModule module(sample_res());
    EXPECT_EQ(data_of(module, FindResource(module, MAKEINTRESOURCE(8), RT_RCDATA)),
              (std::vector<BYTE>{8}));
    // A "#" followed by decimal digits names an ordinal, so "#8" and "#10" find the same resource
    // as ordinal 8 of RT_RCDATA.
    EXPECT_EQ(data_of(module, FindResource(module, "#8", "#10")), (std::vector<BYTE>{8}));
    // The builder stores the names as SAMPLE and DATA, so this lookup only succeeds if names are
    // matched without regard to case.
    EXPECT_EQ(data_of(module, FindResource(module, "sample", "Data")),
              (std::vector<BYTE>{9, 9, 9}));
}

TEST(ResourceLookup, PrefersTheUsersLanguageAndFindResourceExAsksForOne)
{
    ResourceModule module(sample_res());
    // Without a language, the 0x0409 copy is chosen over the 0x040D copy of the same resource.
    EXPECT_EQ(data_of(module, FindResource(module, MAKEINTRESOURCE(5), RT_RCDATA)),
              (std::vector<BYTE>{6, 7}));
    EXPECT_EQ(data_of(module, FindResourceEx(module, RT_RCDATA, MAKEINTRESOURCE(5), 0x040D)),
              (std::vector<BYTE>{1, 2, 3, 4, 5}));
    SetLastError(0);
    // A language with no copy is refused, not replaced by another copy.
    EXPECT_EQ(FindResourceEx(module, RT_RCDATA, MAKEINTRESOURCE(5), 0x0407), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

TEST(ResourceLookup, FailuresSetTheDocumentedError)
{
    ResourceModule module(sample_res());
    std::vector<BYTE> corrupt = sample_res();
    // Cutting 20 bytes reaches into the last entry's header. The expected error for ordinal 8,
    // which is intact, shows that such a module ends up with no resources at all.
    corrupt.resize(corrupt.size() - 20);
    ResourceModule broken(corrupt);
    // The module is loaded and freed at once, so this handle refers to no loaded module.
    HMODULE stale = orva::kernel::LoadResourceModule(sample_res());
    orva::kernel::FreeResourceModule(stale);

    struct Case
    {
        const char* what;
        HMODULE module;
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    };
    // "missing type" asks for a name that is also absent, yet expects the type error, so the type
    // is looked up before the name.
    const std::vector<Case> cases = {
        {"missing type", module, MAKEINTRESOURCE(7), RT_BITMAP, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"missing name", module, MAKEINTRESOURCE(9), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing named type", module, "SAMPLE", "OTHER", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"corrupt resource file", broken, MAKEINTRESOURCE(8), RT_RCDATA,
         ERROR_RESOURCE_DATA_NOT_FOUND},
        {"freed module", stale, MAKEINTRESOURCE(8), RT_RCDATA, ERROR_INVALID_HANDLE},
        {"no name", module, nullptr, RT_RCDATA, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases)
    {
        SetLastError(0);
        EXPECT_EQ(FindResource(c.module, c.name, c.type), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST(ResourceLookup, RefusesAForeignOrMadeUpHandle)
{
    ResourceModule first(sample_res());
    ResourceModule second(sample_res());
    // Both modules hold the same bytes, but a resource handle from the first is refused by the
    // second.
    HRSRC resource = FindResource(first, MAKEINTRESOURCE(8), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(LoadResource(second, resource), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    int notAResource = 0;
    // An address that was never returned by FindResource is refused by both LoadResource and
    // SizeofResource.
    EXPECT_EQ(LoadResource(first, reinterpret_cast<HRSRC>(&notAResource)), nullptr);
    EXPECT_EQ(SizeofResource(first, reinterpret_cast<HRSRC>(&notAResource)), 0u);
    EXPECT_EQ(SizeofResource(first, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST(StringLoading, CopiesConvertsAndTruncates)
{
    ResourceModule module(sample_res());
    struct Case
    {
        UINT id;
        int bufferSize;
        const char* text;
        int result;
    };
    // "&About box..." is 13 characters. A buffer of 14 holds it with its terminator, a buffer of 6
    // keeps 5 characters and returns 5, and a buffer of 1 holds only the terminator and returns 0.
    // String 6 is converted from UTF-16 to 8 ANSI characters.
    const std::vector<Case> cases = {
        {5, 64, "&About box...", 13},
        {5, 14, "&About box...", 13}, // exactly room for the terminator
        {5, 6, "&Abou", 5},           // truncated, still terminated
        {5, 1, "", 0},
        {6, 64, "? caf\xE9 \x80", 8}, // Alef has no ANSI form; e-acute and euro have
    };
    for (const auto& c : cases)
    {
        char buffer[64];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(LoadString(module, c.id, buffer, c.bufferSize), c.result) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id << " " << c.bufferSize;
        if (c.bufferSize < 64)
        {
            EXPECT_EQ(buffer[c.bufferSize], 'X') << "wrote past the buffer";
        }
    }
}

TEST(StringLoading, MissingStringsAndBadBuffers)
{
    ResourceModule module(sample_res());
    char buffer[8] = "keep";
    struct Case
    {
        const char* what;
        UINT id;
        LPSTR buffer;
        int size;
        DWORD error;
    };
    // Id 4 names an empty slot in block 1, and id 200 falls in block 13, which does not exist.
    // 0x10005 must fail, not be cut to 16 bits and load string 5.
    const std::vector<Case> cases = {
        {"empty slot", 4, buffer, 8, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing block", 200, buffer, 8, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"id beyond 16 bits", 0x10005, buffer, 8, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"zero-sized buffer", 5, buffer, 0, ERROR_INVALID_PARAMETER},
        {"negative size", 5, buffer, -1, ERROR_INVALID_PARAMETER},
        {"no buffer", 5, nullptr, 8, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases)
    {
        SetLastError(0);
        EXPECT_EQ(LoadString(module, c.id, c.buffer, c.size), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // The cases with a real buffer and a positive size wrote an empty string over "keep".
    EXPECT_STREQ(buffer, "") << "a failed load leaves an empty string";
    char untouched[4] = "abc";
    LoadString(module, 5, untouched, 0);
    EXPECT_STREQ(untouched, "abc") << "a zero-sized buffer is not written";
}

TEST(StringLoading, TheModuleNeedsAStringTable)
{
    test::Bytes file = test::res_file_start();
    // The module holds only RCDATA, so LoadString fails on the missing string-table type.
    test::add_resource(file, WORD{10}, WORD{1}, {1});
    ResourceModule module(file);
    char buffer[8];
    SetLastError(0);
    EXPECT_EQ(LoadString(module, 1, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(ResourceLookup, AnExecutableWithoutEmbeddedResourcesHasNone)
{
    // This test program links no resources, so its main module has none.
    SetLastError(0);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(1), RT_VERSION), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    char buffer[8];
    // LoadString on the main module's handle also finds nothing and returns 0.
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 101, buffer, sizeof buffer), 0);
}

} // namespace
