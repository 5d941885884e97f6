// DrawText: text laid out in a rectangle, with lines, word breaks, alignment,
// the & mnemonic prefix and DT_CALCRECT.
#include "blit.h"
#include "text_output.h"

#include "../kernel/winbase.h"
#include "../winerror.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace orva::gdi;

namespace
{

struct Line
{
    std::string text;
    int underline = -1; // index of the mnemonic character, if any
    int width = 0;
};

// Takes the & prefixes out of a line: "&&" is a literal "&", "&x" marks x.
Line StripPrefixes(std::string_view raw, UINT format)
{
    Line line;
    const bool keep = format & DT_NOPREFIX;
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        if (!keep && raw[i] == '&' && i + 1 < raw.size())
        {
            ++i;
            if (raw[i] != '&' && line.underline < 0 && !(format & DT_HIDEPREFIX))
                line.underline = static_cast<int>(line.text.size());
        }
        else if (!keep && raw[i] == '&')
            continue; // a trailing single & shows nothing
        line.text.push_back(raw[i]);
    }
    return line;
}

int Width(const Line& line, const RealizedFont& font, UINT format)
{
    int w = 0;
    for (char c : line.text)
    {
        if (c == '\t' && (format & DT_EXPANDTABS))
        {
            int stop = 8 * font.strike->aveCharWidth;
            w = (w / stop + 1) * stop;
            continue;
        }
        w += font.advance(static_cast<unsigned char>(c));
    }
    return w;
}

std::vector<std::string_view> HardLines(std::string_view text, UINT format)
{
    std::vector<std::string_view> lines;
    if (format & DT_SINGLELINE)
    {
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Breaks a line between words so that each piece fits `limit` where it can; a
// word wider than the limit stands alone.
void Wrap(const Line& line, int limit, const RealizedFont& font, UINT format,
          std::vector<Line>& out)
{
    std::size_t start = 0;
    const std::string& t = line.text;
    while (start < t.size())
    {
        std::size_t end = start, lastBreak = std::string::npos;
        int width = 0;
        while (end < t.size())
        {
            int next = width + font.advance(static_cast<unsigned char>(t[end]));
            if (next > limit && t[end] != ' ')
                break;
            if (t[end] == ' ')
                lastBreak = end;
            width = next;
            ++end;
        }
        if (end < t.size() && lastBreak != std::string::npos && lastBreak > start)
            end = lastBreak;
        else if (end == start) // one character wider than the line: take the word whole
            while (end < t.size() && t[end] != ' ')
                ++end;
        Line piece;
        piece.text = t.substr(start, end - start);
        while (!piece.text.empty() && piece.text.back() == ' ')
            piece.text.pop_back();
        if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(end))
            piece.underline = line.underline - static_cast<int>(start);
        piece.width = Width(piece, font, format);
        out.push_back(std::move(piece));
        start = end;
        while (start < t.size() && t[start] == ' ')
            ++start;
    }
    if (t.empty())
        out.push_back(Line{});
}

} // namespace

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    DeviceContext* dc = CheckedDC(hdc);
    if (dc == nullptr || lprc == nullptr || (lpchText == nullptr && cchText != 0))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto font = SelectedFont(*dc);
    if (!font)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const std::size_t length =
        cchText < 0 ? std::strlen(lpchText) : static_cast<std::size_t>(cchText);
    const std::string_view text(lpchText != nullptr ? lpchText : "", length);

    std::vector<Line> lines;
    const int limit = lprc->right - lprc->left;
    for (std::string_view raw : HardLines(text, format))
    {
        Line line = StripPrefixes(raw, format);
        line.width = Width(line, *font, format);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            Wrap(line, limit, *font, format, lines);
        else
            lines.push_back(std::move(line));
    }
    const int lineHeight = font->strike->height;
    const int height = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);

    if (format & DT_CALCRECT)
    {
        lprc->right = lprc->left + widest;
        lprc->bottom = lprc->top + height;
        return height;
    }

    int top = lprc->top;
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            top = lprc->top + (lprc->bottom - lprc->top - height) / 2;
        else if (format & DT_BOTTOM)
            top = lprc->bottom - height;
    }
    const RECT box = ToDevice(*dc, *lprc);
    RunOptions run;
    run.opaque = dc->state.bkMode == OPAQUE;
    run.clip = (format & DT_NOCLIP) ? nullptr : &box;
    const POINT o = DeviceOffset(*dc);
    int y = top;
    for (const Line& line : lines)
    {
        int x = lprc->left;
        if (format & DT_CENTER)
            x = lprc->left + (limit - line.width) / 2;
        else if (format & DT_RIGHT)
            x = lprc->right - line.width;
        run.underlineIndex = (format & DT_PREFIXONLY) ? -1 : line.underline;
        // Tabs advance to the next stop and show as blanks.
        std::string shown = line.text;
        std::vector<INT> advances;
        run.advances = nullptr;
        if ((format & DT_EXPANDTABS) && shown.find('\t') != std::string::npos)
        {
            const int stop = 8 * font->strike->aveCharWidth;
            int pen = 0;
            for (char& c : shown)
            {
                int next = c == '\t' ? (pen / stop + 1) * stop
                                     : pen + font->advance(static_cast<unsigned char>(c));
                if (c == '\t')
                    c = ' ';
                advances.push_back(next - pen);
                pen = next;
            }
            run.advances = advances.data();
        }
        DrawRun(*dc, POINT{x + o.x, y + o.y}, shown, *font, run);
        y += lineHeight;
    }
    if (format & (DT_VCENTER | DT_BOTTOM))
        return (top - lprc->top) + height;
    return height;
}
