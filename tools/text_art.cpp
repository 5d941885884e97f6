/*
 * Parses text art line by line. A ';' starts a comment and blank lines are skipped. Common key
 * lines come first. Each image header opens an image that takes a copy of the common keys, then
 * its own key lines, then exactly its height of rows. Parsing stops at the first error and names
 * its line.
 */
#include "text_art.h"

#include <charconv>

namespace orva::tools
{
namespace
{

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Only the end loses '\r', so lines ending in CRLF read like lines ending in LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view StripComment(std::string_view s)
{
    if (auto semicolon = s.find(';'); semicolon != std::string_view::npos)
        s = s.substr(0, semicolon);
    return Trim(s);
}

// A run of spaces and tabs counts as one separator, and a blank string gives no words.
std::vector<std::string_view> SplitWords(std::string_view s)
{
    std::vector<std::string_view> words;
    while (true)
    {
        s = Trim(s);
        if (s.empty())
            return words;
        auto end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos)
            return words;
        s.remove_prefix(end);
    }
}

std::optional<int> ParseSize(std::string_view word)
{
    int value = 0;
    // from_chars takes no sign or space, and end must reach the word's end, so "12px" and "+12"
    // fail; sizes run from 1 to 4096.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < 1 || value > 4096)
        return std::nullopt;
    return value;
}

// Symbols must survive an editor: printable, and not the comment or word separators.
bool IsValidSymbol(char c)
{
    return c > ' ' && c < 127 && c != ';';
}

bool AddKey(std::vector<ArtKey>& keys, std::vector<std::string_view> const& words)
{
    if (words.size() != 3 || words[1].size() != 1 || !IsValidSymbol(words[1][0]))
        return false;
    // A symbol that already has a key gets the new value, so an image's own key overrides a common
    // one copied into it.
    for (ArtKey& key : keys)
    {
        if (key.symbol == words[1][0])
        {
            key.value = std::string(words[2]);
            return true;
        }
    }
    keys.push_back({words[1][0], std::string(words[2])});
    return true;
}

} // namespace

const ArtKey* ArtImage::FindKey(char symbol) const
{
    for (const ArtKey& key : keys)
    {
        if (key.symbol == symbol)
            return &key;
    }
    return nullptr;
}

std::optional<ArtFile> ParseTextArt(std::string_view text, std::string& error)
{
    ArtFile file;
    std::vector<ArtKey> common;
    ArtImage* open = nullptr; // the image whose rows are still being read
    int lineNumber = 0;
    auto fail = [&](std::string_view what)
    {
        error = "line " + std::to_string(lineNumber) + ": " + std::string(what);
        return std::nullopt;
    };

    while (!text.empty())
    {
        auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A final line without '\n' is still read, and a trailing '\n' adds no empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;

        std::string_view line = StripComment(raw);
        if (line.empty())
            continue;
        // StripComment trimmed the line and it is not empty, so words holds at least one word.
        auto words = SplitWords(line);

        // Key lines are taken only before an image's first row; after that, a line starting with
        // key is read as a row.
        if (open && open->rows.empty() && words[0] == "key")
        {
            if (!AddKey(open->keys, words))
                return fail("expected: key <symbol> <value>");
            continue;
        }
        if (open)
        {
            // Rows are measured after trimming and comment removal, so a row cannot hold ';'. A
            // space inside a row fails the key check, since no key symbol can be a space.
            if (line.size() != static_cast<std::size_t>(open->width))
                return fail("row of " + std::to_string(line.size()) + " symbols in image \"" +
                            open->name + "\", " + std::to_string(open->width) + " expected");
            for (char c : line)
            {
                if (!open->FindKey(c))
                    return fail(std::string("symbol '") + c + "' has no key");
            }
            open->rows.emplace_back(line);
            if (open->rows.size() == static_cast<std::size_t>(open->height))
                open = nullptr;
            continue;
        }
        if (words[0] == "key")
        {
            // Common keys are copied into an image at its header, so a later one would not reach
            // images already read.
            if (!file.images.empty())
                return fail("common keys come before the first image");
            if (!AddKey(common, words))
                return fail("expected: key <symbol> <value>");
            continue;
        }
        if (words[0] == "image")
        {
            std::optional<int> width = words.size() == 4 ? ParseSize(words[2]) : std::nullopt;
            std::optional<int> height = words.size() == 4 ? ParseSize(words[3]) : std::nullopt;
            if (!width || !height)
                return fail("expected: image <name> <width> <height>");
            // This is reached only while no image is open, so growing images never moves the image
            // that open points to.
            ArtImage& image = file.images.emplace_back();
            image.name = std::string(words[1]);
            image.width = *width;
            image.height = *height;
            image.line = lineNumber;
            image.keys = common;
            open = &image;
            continue;
        }
        return fail("expected a key or an image");
    }
    if (open)
        return fail("image \"" + open->name + "\" has only " + std::to_string(open->rows.size()) +
                    " of its " + std::to_string(open->height) + " rows");
    return file;
}

} // namespace orva::tools
