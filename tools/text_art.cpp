#include "text_art.h"

#include <charconv>

namespace art
{
namespace
{

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view strip_comment(std::string_view s)
{
    if (auto semicolon = s.find(';'); semicolon != std::string_view::npos)
        s = s.substr(0, semicolon);
    return trim(s);
}

std::vector<std::string_view> split_words(std::string_view s)
{
    std::vector<std::string_view> words;
    while (true)
    {
        s = trim(s);
        if (s.empty())
            return words;
        auto end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos)
            return words;
        s.remove_prefix(end);
    }
}

std::optional<int> parse_size(std::string_view word)
{
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < 1 || value > 4096)
        return std::nullopt;
    return value;
}

// Symbols must survive an editor: printable, and not the comment or word separators.
bool valid_symbol(char c)
{
    return c > ' ' && c < 127 && c != ';';
}

bool add_key(std::vector<ArtKey>& keys, std::vector<std::string_view> const& words)
{
    if (words.size() != 3 || words[1].size() != 1 || !valid_symbol(words[1][0]))
        return false;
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

const ArtKey* ArtImage::find_key(char symbol) const
{
    for (const ArtKey& key : keys)
    {
        if (key.symbol == symbol)
            return &key;
    }
    return nullptr;
}

std::optional<ArtFile> parse_text_art(std::string_view text, std::string& error)
{
    ArtFile file;
    std::vector<ArtKey> common;
    ArtImage* open = nullptr; // the image whose rows are still being read
    int line_number = 0;
    auto fail = [&](std::string_view what)
    {
        error = "line " + std::to_string(line_number) + ": " + std::string(what);
        return std::nullopt;
    };

    while (!text.empty())
    {
        auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;

        std::string_view line = strip_comment(raw);
        if (line.empty())
            continue;
        auto words = split_words(line);

        if (open && open->rows.empty() && words[0] == "key")
        {
            if (!add_key(open->keys, words))
                return fail("expected: key <symbol> <value>");
            continue;
        }
        if (open)
        {
            if (line.size() != static_cast<std::size_t>(open->width))
                return fail("row of " + std::to_string(line.size()) + " symbols in image \"" +
                            open->name + "\", " + std::to_string(open->width) + " expected");
            for (char c : line)
            {
                if (!open->find_key(c))
                    return fail(std::string("symbol '") + c + "' has no key");
            }
            open->rows.emplace_back(line);
            if (open->rows.size() == static_cast<std::size_t>(open->height))
                open = nullptr;
            continue;
        }
        if (words[0] == "key")
        {
            if (!file.images.empty())
                return fail("common keys come before the first image");
            if (!add_key(common, words))
                return fail("expected: key <symbol> <value>");
            continue;
        }
        if (words[0] == "image")
        {
            std::optional<int> width = words.size() == 4 ? parse_size(words[2]) : std::nullopt;
            std::optional<int> height = words.size() == 4 ? parse_size(words[3]) : std::nullopt;
            if (!width || !height)
                return fail("expected: image <name> <width> <height>");
            ArtImage& image = file.images.emplace_back();
            image.name = std::string(words[1]);
            image.width = *width;
            image.height = *height;
            image.line = line_number;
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

} // namespace art
