/*
 * Builds a test name by dropping each non-alphanumeric character and capitalizing the character
 * after one, so "press of key -1" becomes PressOfKey1.
 */
#include "test_names.h"

#include <cctype>

namespace orva::test
{

std::string CamelCaseName(std::string_view words)
{
    std::string name;
    bool upper = true;
    for (const char c : words)
    {
        // The unsigned char cast keeps isalnum defined for bytes above 127, and in the default C
        // locale those bytes, such as UTF-8 Hebrew, are dropped like punctuation.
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

} // namespace orva::test
