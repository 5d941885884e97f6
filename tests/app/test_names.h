// Names for the cases of a table, made from their descriptions: "a double
// click on Lamed" becomes ADoubleClickOnLamed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orva::test
{

std::string CamelCaseName(std::string_view words);

// For INSTANTIATE_TEST_SUITE_P over a table whose cases have a `name`.
template <class Case> std::string TestNameOf(const ::testing::TestParamInfo<Case>& info)
{
    return CamelCaseName(info.param.name);
}

} // namespace orva::test
