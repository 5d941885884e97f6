// A hive reached through symbolic links: a change is written where the links end, even to
// a file not there yet, and the links stay links. A link into a folder that does not exist,
// or links that never end, make the change fail with the link as it was and nothing made.
#include "child_process.h"
#include "temp_hive.h"
#include "test_names.h"

#include "registry/hive_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace orva::registry;

namespace
{

const std::string kSettings = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\ORVANUME]\n"
                              "\"Other\"=dword:00000005\n";

struct Link
{
    const char* at;     // relative to the test's folder
    const char* points; // the link's text, as given
};

struct LinkCase
{
    const char* name;
    std::vector<const char*> folders; // made first
    std::vector<Link> links;          // the first is the hive's own path
    const char* existing;             // a hive file already there, or null
    LSTATUS result;
    const char* written; // where the value lands, or null when nothing may be made
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<LinkCase> kLinkCases = {
    {"to a hive that exists",
     {"real"},
     {{"user.reg", "real/user.reg"}},
     "real/user.reg",
     ERROR_SUCCESS,
     "real/user.reg"},
    {"to a file not there yet",
     {"real"},
     {{"user.reg", "real/user.reg"}},
     nullptr,
     ERROR_SUCCESS,
     "real/user.reg"},
    {"relative, to a file not there yet",
     {"real"},
     {{"user.reg", "real/new.reg"}},
     nullptr,
     ERROR_SUCCESS,
     "real/new.reg"},
    {"through a second link",
     {"real"},
     {{"user.reg", "one"}, {"one", "real/two.reg"}},
     nullptr,
     ERROR_SUCCESS,
     "real/two.reg"},
    {"into a folder that does not exist",
     {},
     {{"user.reg", "missing/user.reg"}},
     nullptr,
     ERROR_ACCESS_DENIED,
     nullptr},
    {"in a loop",
     {},
     {{"user.reg", "loop"}, {"loop", "user.reg"}},
     nullptr,
     ERROR_ACCESS_DENIED,
     nullptr},
};

class LinkedHive : public testing::TestWithParam<LinkCase>
{
};

TEST_P(LinkedHive, IsWrittenWhereTheLinksEndAndTheLinksStay)
{
    const LinkCase& c = GetParam();
    TempHive hive;
    const auto at = [&](const char* relative) { return hive.folder() / relative; };
    for (const char* folder : c.folders)
        std::filesystem::create_directory(at(folder));
    if (c.existing)
        std::ofstream(at(c.existing)) << kSettings;
    // Relative targets, as a user's `ln -s` makes them; absolute ones work alike.
    for (const Link& link : c.links)
        ASSERT_EQ(::symlink(link.points, at(link.at).c_str()), 0);
    std::vector<std::string> listing_before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(hive.folder()))
        listing_before.push_back(entry.path().string());

    const DWORD mode = 1;
    std::string errors;
    const auto results = run_in_child(
        [&]
        {
            return std::vector<LSTATUS>{RegSetValueEx(HKEY_CURRENT_USER, "ColorMode", 0, REG_DWORD,
                                                      reinterpret_cast<const BYTE*>(&mode),
                                                      sizeof mode)};
        },
        std::nullopt, &errors);
    EXPECT_EQ(results, std::vector<LSTATUS>{c.result}) << errors;

    for (const Link& link : c.links)
    {
        EXPECT_TRUE(std::filesystem::is_symlink(at(link.at))) << link.at;
        if (std::filesystem::is_symlink(at(link.at)))
        {
            EXPECT_EQ(std::filesystem::read_symlink(at(link.at)).string(), link.points);
        }
    }
    if (c.written)
    {
        std::ifstream in(at(c.written), std::ios::binary);
        const auto root = ParseHive(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(root.has_value()) << c.written;
        const Value* value = root->FindValue("ColorMode");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
        if (c.existing)
        {
            EXPECT_NE(FindKey(*root, std::vector<std::string>{"Software", "ORVANUME"}), nullptr);
        }
        struct stat status
        {
        };
        ASSERT_EQ(::stat(at(c.written).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
    else
    {
        std::vector<std::string> listing_after;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(hive.folder()))
            listing_after.push_back(entry.path().string());
        EXPECT_EQ(listing_after, listing_before) << "nothing made";
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("cannot store the settings in " + hive.path()), std::string::npos)
            << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedHive, testing::ValuesIn(kLinkCases),
                         orva::test::TestNameOf<LinkCase>);

} // namespace
