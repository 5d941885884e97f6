// The frames the web page must show: a script of input replayed on the
// calculator in the headless host, and at each of its "frame" lines the
// pixels of every shown window written, bottom to top, as NAME-0.ppm,
// NAME-1.ppm, ... The web test gives the page the same script and compares
// its canvases with these files: the same window system draws both.
//
//   headless_frames SCRIPT OUT_FOLDER   (made when missing)
//
// Script lines, in the calculator window's pixels:
//   click X Y [right]   a click, a while after the last one
//   key CODE [TEXT]     a key by its KeyboardEvent.code, with the character
//   down CODE [TEXT]    the layout puts on it; down and up alone, for
//   up CODE             modifiers held over other keys
//   double X Y          a double click, by the window system's timing
//   blur, focus         the desktop's keyboard leaves the program, comes back
//   frame NAME          the windows as they stand
// The last line must end the program (a click on Exit).
#include "key_code_names.h"
#include "program_run.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace orva;
using orva::test::ProgramRun;

namespace
{

// A character as the script writes it: itself, or U+XXXX (a space, say).
std::string TextOf(const std::string& word)
{
    if (word.rfind("U+", 0) != 0)
        return word;
    const unsigned long c = std::stoul(word.substr(2), nullptr, 16);
    std::string utf8;
    if (c < 0x80)
        utf8 += static_cast<char>(c);
    else if (c < 0x800)
        utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else
        utf8 += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    return utf8;
}

void Key(host::HeadlessHost& h, bool down, const std::string& code, const std::string& text)
{
    const host::KeyCodes codes = host::KeyCodesOfCodeName(code);
    host::Event e;
    e.kind = down ? host::EventKind::KeyDown : host::EventKind::KeyUp;
    e.time = h.Milliseconds();
    e.virtualKey = codes.virtualKey;
    e.scanCode = codes.scanCode;
    e.extendedKey = codes.extended;
    h.Inject(e);
    if (down && !text.empty())
        h.Text(text);
}

bool WriteFrame(const ProgramRun& p, const std::string& folder, const std::string& name)
{
    int index = 0;
    for (const host::SurfaceState& s : p.host.Surfaces())
    {
        if (!s.shown || s.minimized)
            continue;
        const auto shot = p.host.SurfacePixels(s.id);
        const std::string path = folder + "/" + name + "-" + std::to_string(index++) + ".ppm";
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << shot->width << ' ' << shot->height << "\n255\n";
        for (std::uint32_t px : shot->pixels)
        {
            const char rgb[3] = {static_cast<char>(px >> 16), static_cast<char>(px >> 8),
                                 static_cast<char>(px)};
            out.write(rgb, 3);
        }
        if (!out)
        {
            std::fprintf(stderr, "headless_frames: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: headless_frames SCRIPT OUT_FOLDER\n");
        return 2;
    }
    std::ifstream script(argv[1]);
    const std::string folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = true;
    std::vector<ProgramRun::Step> steps;
    std::string line;
    while (std::getline(script, line))
    {
        std::istringstream words(line);
        std::string verb, a, b, c;
        words >> verb >> a >> b >> c;
        if (verb == "click")
            steps.push_back(
                [x = std::stoi(a), y = std::stoi(b), right = c == "right"](ProgramRun& p)
                {
                    p.host.AdvanceClock(GetDoubleClickTime() + 1);
                    const RECT r = ProgramRun::ScreenRect(p.Calculator());
                    p.host.Click({r.left + x, r.top + y},
                                 right ? host::MouseButton::Right : host::MouseButton::Left);
                });
        else if (verb == "double")
            steps.push_back(
                [x = std::stoi(a), y = std::stoi(b)](ProgramRun& p)
                {
                    p.host.AdvanceClock(GetDoubleClickTime() + 1);
                    const RECT r = ProgramRun::ScreenRect(p.Calculator());
                    p.host.DoubleClick({r.left + x, r.top + y});
                });
        else if (verb == "blur" || verb == "focus")
            steps.push_back([in = verb == "focus"](ProgramRun& p)
                            { p.host.Focus(p.host.ActiveSurface(), in); });
        else if (verb == "key" || verb == "down" || verb == "up")
            steps.push_back(
                [verb, a, text = TextOf(b)](ProgramRun& p)
                {
                    if (verb != "up")
                        Key(p.host, true, a, text);
                    if (verb != "down")
                        Key(p.host, false, a, "");
                });
        else if (verb == "frame")
            steps.push_back([&written, &folder, a](ProgramRun& p)
                            { written = WriteFrame(p, folder, a) && written; });
    }
    ProgramRun run;
    return run.Run(std::move(steps)) && written ? 0 : 1;
}
