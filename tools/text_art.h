// Reads the project's text-art files: images drawn one character per pixel, with
// a key that names each character's colour. What a colour means is left to each tool.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::tools
{

struct ArtKey
{
    char symbol = 0;
    std::string value; // "#RRGGBB" or a word such as "transparent"
};

struct ArtImage
{
    std::string name;
    int width = 0;
    int height = 0;
    int line = 0;                  // line of the image header, for messages
    std::vector<ArtKey> keys;      // the file's common keys, then the image's own
    std::vector<std::string> rows; // top row first, each exactly width symbols

    const ArtKey* FindKey(char symbol) const;
};

struct ArtFile
{
    std::vector<ArtImage> images;
};

// On failure returns nothing and sets error to "line N: what is wrong".
std::optional<ArtFile> ParseTextArt(std::string_view text, std::string& error);

} // namespace orva::tools
