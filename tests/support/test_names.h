// Names for the cases of a table, made from their descriptions, so that the
// test list says what each case is: "a double click on Lamed" becomes
// ADoubleClickOnLamed, letters and digits only as gtest's names must be.
// A failure prints the case through the PrintTo beside its type.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace orva::test
{

inline std::string CamelCaseName(std::string_view words)
{
    std::string name;
    bool upper = true;
    for (const char c : words)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over a table whose cases have a `name`.
template <class Case> std::string TestNameOf(const ::testing::TestParamInfo<Case>& info)
{
    return CamelCaseName(info.param.name);
}

} // namespace orva::test
