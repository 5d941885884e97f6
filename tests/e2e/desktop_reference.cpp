// What a run of the calculator on a real desktop is checked against, made by
// the same program in the headless host, with the same window system and
// fonts: where the fields, buttons and the About box's controls stand, the
// button face's colour, the parts of the calculator's caption (its icon, where
// a drag moves the window, the minimize button), fields made to show given
// texts, and the About box as it opens and after a click on its check box, in
// colour mode and in black.
//
//   desktop_reference <folder> <text>...
//
// writes <folder>/layout.txt and, for the n-th text (from 0), result-<n>.ppm
// and hover-<n>.ppm, the result and the hover field showing that text; then
// about-opened.ppm and about-clicked.ppm; then, once OK has switched the
// calculator to black, about-black-opened.ppm and about-black-clicked.ppm.
// Pictures are binary PPM files.
#include "program_run.h"
#include "reference_field.h"

#include "resource.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace orva::test;

namespace
{

bool WritePpm(const std::string& path, const Image& image)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels)
    {
        const char rgb[] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                            static_cast<char>(pixel)};
        out.write(rgb, sizeof rgb);
    }
    return static_cast<bool>(out);
}

// A rectangle of `hwnd` relative to the top-left corner of `frame`'s window.
RECT Within(HWND frame, HWND hwnd)
{
    const RECT outer = ProgramRun::ScreenRect(frame);
    RECT r = ProgramRun::ScreenRect(hwnd);
    OffsetRect(&r, -outer.left, -outer.top);
    return r;
}

void WriteRect(std::FILE* out, const char* name, const RECT& r)
{
    std::fprintf(out, "%s %ld %ld %ld %ld\n", name, static_cast<long>(r.left),
                 static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
}

// The parts of a window's caption, each as the smallest rectangle holding
// every point the window system's own hit test (WM_NCHITTEST) gives to it,
// relative to the window's corner: the desktop run clicks and drags where
// the window system answers the same. False unless each part is there and
// the caption's middle, where the desktop run drags and right-clicks, is
// caption.
bool WriteCaptionParts(std::FILE* out, HWND window)
{
    struct Part
    {
        const char* name;
        LRESULT hit;
        RECT found;
    };
    Part parts[] = {
        {"caption-icon", HTSYSMENU, {}}, {"caption", HTCAPTION, {}}, {"minimize", HTMINBUTTON, {}}};
    const RECT outer = ProgramRun::ScreenRect(window);
    POINT clientCorner{0, 0};
    ClientToScreen(window, &clientCorner);
    for (LONG y = outer.top; y < clientCorner.y; ++y)
        for (LONG x = outer.left; x < outer.right; ++x)
        {
            const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            for (Part& part : parts)
                if (hit == part.hit)
                {
                    const RECT point{x - outer.left, y - outer.top, x - outer.left + 1,
                                     y - outer.top + 1};
                    UnionRect(&part.found, &part.found, &point);
                }
        }
    bool found = true;
    for (const Part& part : parts)
    {
        WriteRect(out, part.name, part.found);
        found &= !IsRectEmpty(&part.found);
    }
    const RECT& caption = parts[1].found;
    const LPARAM middle = MAKELPARAM(outer.left + (caption.left + caption.right) / 2,
                                     outer.top + (caption.top + caption.bottom) / 2);
    return found && SendMessageA(window, WM_NCHITTEST, 0, middle) == HTCAPTION;
}

// Lines of a name and numbers: the window's outer rectangle from (0, 0), the
// client area, each control in it and the caption's parts, relative to the
// window's corner.
bool WriteCalculatorLayout(std::FILE* out, const ProgramRun& p)
{
    const HWND calculator = p.Calculator();
    RECT client{};
    GetClientRect(calculator, &client);
    MapWindowPoints(calculator, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT outer = ProgramRun::ScreenRect(calculator);
    OffsetRect(&client, -outer.left, -outer.top);
    WriteRect(out, "window", Within(calculator, calculator));
    WriteRect(out, "client", client);
    WriteRect(out, "result", Within(calculator, p.Control(IDC_RESULT)));
    WriteRect(out, "hover", Within(calculator, p.Control(IDC_HOVER_TEXT)));
    WriteRect(out, "clear", Within(calculator, p.Control(IDC_CLEAR)));
    WriteRect(out, "exit", Within(calculator, p.Control(IDOK)));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::fprintf(out, "face %d %d %d\n", GetRValue(face), GetGValue(face), GetBValue(face));
    return WriteCaptionParts(out, calculator);
}

void WriteAboutLayout(std::FILE* out, HWND box)
{
    WriteRect(out, "about", Within(box, box));
    WriteRect(out, "about-color", Within(box, GetDlgItem(box, IDC_COLOR)));
    WriteRect(out, "about-ok", Within(box, GetDlgItem(box, IDOK)));
}

Image WindowPixels(const ProgramRun& p, HWND hwnd)
{
    return p.ScreenArea(ProgramRun::ScreenRect(hwnd));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <folder> <text>...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::string> texts(argv + 2, argv + argc);
    std::FILE* layout = std::fopen((folder + "/layout.txt").c_str(), "w");
    if (layout == nullptr)
    {
        std::fprintf(stderr, "%s: cannot write %s/layout.txt\n", argv[0], folder.c_str());
        return 1;
    }
    bool written = true;
    std::unique_ptr<ReferenceField> result, hover;

    bool captioned = true;
    std::vector<ProgramRun::Step> steps = {[&](ProgramRun& p)
                                           { captioned = WriteCalculatorLayout(layout, p); }};
    // One pair of fields at a time, in the screen's corner: they paint when
    // the program next waits, and are read at the step after.
    for (std::size_t n = 0; n < texts.size(); ++n)
    {
        steps.push_back(
            [&, n](ProgramRun& p)
            {
                result = std::make_unique<ReferenceField>(p.Control(IDC_RESULT), texts[n], 0);
                hover = std::make_unique<ReferenceField>(p.Control(IDC_HOVER_TEXT), texts[n], 40);
            });
        steps.push_back(
            [&, n](ProgramRun& p)
            {
                const std::string name = std::to_string(n) + ".ppm";
                written &= WritePpm(folder + "/result-" + name, result->Pixels(p));
                written &= WritePpm(folder + "/hover-" + name, hover->Pixels(p));
                result.reset();
                hover.reset();
            });
    }
    Append(steps,
           {
               [](ProgramRun& p) { p.ChooseAbout(); },
               [&](ProgramRun& p)
               {
                   const HWND box = p.ActiveBox();
                   WriteAboutLayout(layout, box);
                   written &= WritePpm(folder + "/about-opened.ppm", WindowPixels(p, box));
                   p.Click(GetDlgItem(box, IDC_COLOR));
               },
               [&](ProgramRun& p)
               {
                   const HWND box = p.ActiveBox();
                   written &= WritePpm(folder + "/about-clicked.ppm", WindowPixels(p, box));
                   p.Click(GetDlgItem(box, IDOK));
               },
               // In black mode the box opens with Color cleared.
               [](ProgramRun& p) { p.ChooseAbout(); },
               [&](ProgramRun& p)
               {
                   const HWND box = p.ActiveBox();
                   written &= WritePpm(folder + "/about-black-opened.ppm", WindowPixels(p, box));
                   p.Click(GetDlgItem(box, IDC_COLOR));
               },
               [&](ProgramRun& p)
               {
                   written &= WritePpm(folder + "/about-black-clicked.ppm",
                                       WindowPixels(p, p.ActiveBox()));
                   p.Type(VK_ESCAPE);
               },
               [](ProgramRun& p) { p.Click(p.Control(IDOK)); },
           });
    ProgramRun run;
    const bool ran = run.Run(std::move(steps));
    written &= std::fclose(layout) == 0;
    if (!written)
        std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], folder.c_str());
    if (!captioned)
        std::fprintf(stderr,
                     "%s: the calculator's caption lacks its icon, its minimize button "
                     "or a middle to drag\n",
                     argv[0]);
    return ran && written && captioned ? 0 : 1;
}
