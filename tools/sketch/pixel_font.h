// A 5 x 7 capital alphabet and digits, drawn by hand for the emblem's and the
// icon's small lettering; which letters appear where is the sketchers' choice.
#pragma once

#include <array>
#include <string_view>

namespace orva::tools::sketch
{

// Seven rows of five columns, '#' ink; blank rows for a letter it does not have.
std::array<std::string_view, 7> PixelLetter(char c);

} // namespace orva::tools::sketch
