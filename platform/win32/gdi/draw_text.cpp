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

// The lines DrawText shows: hard lines, their & prefixes taken out, and with
// DT_WORDBREAK broken between words to fit `limit`.
std::vector<Line> LayOutLines(std::string_view text, UINT format, int limit,
                              const RealizedFont& font)
{
    std::vector<Line> lines;
    for (std::string_view raw : HardLines(text, format))
    {
        Line line = StripPrefixes(raw, format);
        line.width = Width(line, font, format);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            Wrap(line, limit, font, format, lines);
        else
            lines.push_back(std::move(line));
    }
    return lines;
}

int Widest(const std::vector<Line>& lines)
{
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return widest;
}

// Where the first line's cell starts: a single line may be centred
// vertically or stand at the bottom.
int FirstLineTop(const RECT& box, int height, UINT format)
{
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            return box.top + (box.bottom - box.top - height) / 2;
        if (format & DT_BOTTOM)
            return box.bottom - height;
    }
    return box.top;
}

int LineLeft(const RECT& box, const Line& line, UINT format)
{
    if (format & DT_CENTER)
        return box.left + (box.right - box.left - line.width) / 2;
    if (format & DT_RIGHT)
        return box.right - line.width;
    return box.left;
}

// With DT_EXPANDTABS, a tab advances to the next stop and shows as a blank:
// fills `advances` for every character and blanks the tabs of `shown`.
// False when the line has no tab to expand.
bool ExpandTabs(std::string& shown, const RealizedFont& font, UINT format,
                std::vector<INT>& advances)
{
    if (!(format & DT_EXPANDTABS) || shown.find('\t') == std::string::npos)
        return false;
    const int stop = 8 * font.strike->aveCharWidth;
    int pen = 0;
    for (char& c : shown)
    {
        const int next =
            c == '\t' ? (pen / stop + 1) * stop : pen + font.advance(static_cast<unsigned char>(c));
        if (c == '\t')
            c = ' ';
        advances.push_back(next - pen);
        pen = next;
    }
    return true;
}

// Draws the lines from `top` down, each placed in the box by the format.
void DrawLines(DeviceContext& dc, const std::vector<Line>& lines, const RECT& box, int top,
               const RealizedFont& font, UINT format)
{
    const RECT deviceBox = ToDevice(dc, box);
    RunOptions run;
    run.opaque = dc.state.bkMode == OPAQUE;
    run.clip = (format & DT_NOCLIP) ? nullptr : &deviceBox;
    const POINT o = DeviceOffset(dc);
    int y = top;
    for (const Line& line : lines)
    {
        run.underlineIndex = (format & DT_PREFIXONLY) ? -1 : line.underline;
        std::string shown = line.text;
        std::vector<INT> advances;
        run.advances = ExpandTabs(shown, font, format, advances) ? advances.data() : nullptr;
        DrawRun(dc, POINT{LineLeft(box, line, format) + o.x, y + o.y}, shown, font, run);
        y += font.strike->height;
    }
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

    const std::vector<Line> lines = LayOutLines(text, format, lprc->right - lprc->left, *font);
    const int height = font->strike->height * static_cast<int>(lines.size());
    if (format & DT_CALCRECT)
    {
        lprc->right = lprc->left + Widest(lines);
        lprc->bottom = lprc->top + height;
        return height;
    }
    const int top = FirstLineTop(*lprc, height, format);
    DrawLines(*dc, lines, *lprc, top, *font, format);
    if (format & (DT_VCENTER | DT_BOTTOM))
        return (top - lprc->top) + height;
    return height;
}
