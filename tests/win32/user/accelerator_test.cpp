// Keyboard accelerators: tables loaded from resources (shared and counted),
// made, copied and destroyed; and TranslateAccelerator in a program's loop,
// driven by real keys: which keys with which Shift, Ctrl and Alt become which
// command, items of the window menu, and the handles it refuses.
#include "frame_fixture.h"

#include "../kernel/res_builder.h"
#include "../kernel/resource_module.h"

#include <gmock/gmock.h>

#include <vector>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// The ID under which the table is stored; the string "#131" names it as well.
constexpr WORD kTableId = 131;
constexpr UINT kAbout = 0x0010; // an item the program appends to the window menu

// What the resource compiler writes for
//   "C", 32771, VIRTKEY, CONTROL;  "C", 32772, VIRTKEY, CONTROL, SHIFT
//   VK_INSERT, 32773, VIRTKEY, SHIFT
std::vector<BYTE> shortcuts()
{
    // Each entry is four 16-bit words: flags, key, command and a zero word.
    test::Bytes b;
    b.u16(FVIRTKEY | FCONTROL).u16('C').u16(32771).u16(0);
    b.u16(FVIRTKEY | FCONTROL | FSHIFT).u16('C').u16(32772).u16(0);
    // The 0x80 flag marks the last entry, and CopyAcceleratorTableA reports the flags without it.
    b.u16(0x80 | FVIRTKEY | FSHIFT).u16(VK_INSERT).u16(32773).u16(0);
    return b;
}

// Builds a resource file holding the table as resource type 9 under kTableId.
std::vector<BYTE> module_with(const std::vector<BYTE>& table)
{
    test::Bytes file = test::res_file_start();
    test::add_resource(file, WORD{9}, kTableId, table);
    return file;
}

std::vector<ACCEL> EntriesOf(HACCEL table)
{
    // The first call, with no buffer, returns the count. The second call fills that many entries.
    std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    return entries;
}

TEST(AcceleratorTables, LoadAcceleratorsReadsTheResourcesEntries)
{
    test::ResourceModule module(module_with(shortcuts()));
    HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCE(kTableId));
    ASSERT_NE(table, nullptr);
    const std::vector<ACCEL> entries = EntriesOf(table);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'C');
    EXPECT_EQ(entries[0].cmd, 32771);
    EXPECT_EQ(entries[2].fVirt, FVIRTKEY | FSHIFT) << "without the mark of the last entry";
    EXPECT_EQ(entries[2].key, VK_INSERT);
    ACCEL first[1];
    // The copy stops at the size of the buffer asked for and returns that count.
    EXPECT_EQ(CopyAcceleratorTableA(table, first, 1), 1) << "as many as asked for";
    EXPECT_TRUE(DestroyAcceleratorTable(table));
}

TEST(AcceleratorTables, ALoadedTableIsSharedUntilDestroyedAsOftenAsLoaded)
{
    test::ResourceModule module(module_with(shortcuts()));
    HACCEL first = LoadAcceleratorsA(module, MAKEINTRESOURCE(kTableId));
    HACCEL second = LoadAcceleratorsA(module, "#131");
    ASSERT_NE(first, nullptr);
    // Loading the same ID again gives the same handle.
    EXPECT_EQ(second, first);
    // A loaded table is counted: destroying it returns FALSE while another load is outstanding.
    EXPECT_FALSE(DestroyAcceleratorTable(first)) << "loaded twice, destroyed once";
    EXPECT_EQ(CopyAcceleratorTableA(first, nullptr, 0), 3) << "still there";
    EXPECT_TRUE(DestroyAcceleratorTable(first));
    SetLastError(0);
    // After the last destroy the handle is invalid, so the copy returns 0 with
    // ERROR_INVALID_ACCEL_HANDLE.
    EXPECT_EQ(CopyAcceleratorTableA(first, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    EXPECT_FALSE(DestroyAcceleratorTable(first));
    // A load after destruction builds a new table.
    HACCEL again = LoadAcceleratorsA(module, MAKEINTRESOURCE(kTableId));
    EXPECT_NE(again, nullptr) << "loaded afresh";
    DestroyAcceleratorTable(again);
}

struct LoadFailure
{
    const char* name;
    std::vector<BYTE> res;
    DWORD error;
};

TEST(AcceleratorTables, LoadingFailsAsDocumented)
{
    const std::vector<BYTE> good = shortcuts();
    test::Bytes other = test::res_file_start();
    // This table is stored under ID 7, so looking up 131 finds no resource.
    test::add_resource(other, WORD{9}, WORD{7}, good);
    const std::vector<LoadFailure> cases = {
        {"no such table", other, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no last entry", module_with(test::patched(good, 16, FVIRTKEY | FSHIFT, 2)),
         ERROR_INVALID_DATA},
        {"an empty resource", module_with({}), ERROR_INVALID_DATA},
    };
    for (const LoadFailure& c : cases)
    {
        test::ResourceModule module(c.res);
        SetLastError(0);
        EXPECT_EQ(LoadAcceleratorsA(module, MAKEINTRESOURCE(kTableId)), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST(AcceleratorTables, CreateTakesOneToThirtyTwoThousandEntries)
{
    // 32768 entries, so that both the rejected 32768 and the accepted 32767 read from a large
    // enough array.
    std::vector<ACCEL> many(32768, ACCEL{FVIRTKEY, VK_F1, 1});
    for (int count : {0, -1, 32768})
    {
        SetLastError(0);
        EXPECT_EQ(CreateAcceleratorTableA(many.data(), count), nullptr) << count;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << count;
    }
    // A null array is refused even with a valid count.
    EXPECT_EQ(CreateAcceleratorTableA(nullptr, 1), nullptr);
    HACCEL table = CreateAcceleratorTableA(many.data(), 32767);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 32767);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table)) << "once only";
}

// A framed window with the calculator's window menu, and the program's loop
// around it: accelerators first, then translation and dispatch.
class Translate : public FrameTest
{
protected:
    Translate()
    {
        window = CreateFramed();
        HMENU menu = GetSystemMenu(window, FALSE);
        // The separator and About item make kAbout an item of the window menu, so an accelerator
        // for it is sent as WM_SYSCOMMAND.
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kAbout, "&About...");
        // The window's commands are only recorded.
        log.Handle(window,
                   [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
                   {
                       if (m == WM_SYSCOMMAND || m == WM_COMMAND)
                           return 0;
                       return std::nullopt;
                   });
        log.Name(window, "window");
        // Messages from creating the window are handled and then dropped from the log before any
        // test begins.
        RunUntilIdle();
        log.Clear();
        // Entry 103 has no FVIRTKEY, so 'a' is a character code matched against typed characters.
        // Entry 104 pairs FALT with the character 'b'. kAbout and SC_RESTORE are window-menu
        // commands.
        ACCEL entries[] = {
            {FVIRTKEY | FCONTROL, 'C', 100},
            {FVIRTKEY | FCONTROL | FSHIFT, 'C', 101},
            {FVIRTKEY | FSHIFT, VK_INSERT, 102},
            {0, 'a', 103},
            {FALT, 'b', 104},
            {FVIRTKEY | FALT, VK_F6, 105},
            {FVIRTKEY, VK_F1, kAbout},
            {FVIRTKEY, VK_F2, 106},
            {FVIRTKEY, VK_F3, SC_RESTORE},
        };
        table = CreateAcceleratorTableA(entries, static_cast<int>(std::size(entries)));
    }
    ~Translate() override
    {
        DestroyAcceleratorTable(table);
        DestroyWindow(window);
    }

    // Handles what is queued as a program's message loop does; the number
    // of messages TranslateAccelerator took.
    int Pump()
    {
        int translated = 0;
        MSG msg;
        // A message TranslateAcceleratorA takes skips TranslateMessage, so a taken key press never
        // produces a character message.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (TranslateAcceleratorA(window, table, &msg))
            {
                ++translated;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return translated;
    }

    // Holds `held` down around a press of `key`.
    void Press(const std::vector<std::uint16_t>& held, std::uint16_t key)
    {
        // Modifiers go down first and come up in reverse order after the key.
        for (std::uint16_t k : held)
            host.KeyDown(k);
        host.Key(key);
        for (auto k = held.rbegin(); k != held.rend(); ++k)
            host.KeyUp(*k);
    }

    // WM_COMMAND and WM_SYSCOMMAND as "message wParam", leaving out the
    // window menu's own SC_KEYMENU that a released Alt may bring.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        // The mask drops wParam's low four bits before comparing with SC_KEYMENU.
        for (const LoggedMessage& m : log.Entries())
            if ((m.message == WM_COMMAND || m.message == WM_SYSCOMMAND) &&
                !(m.message == WM_SYSCOMMAND && (m.wParam & 0xFFF0) == SC_KEYMENU))
                commands.push_back(MessageName(m.message) + " " + std::to_string(m.wParam));
        return commands;
    }

    HWND window = nullptr;
    HACCEL table = nullptr;
};

std::string Command(UINT id)
{
    // Commands from an accelerator carry 1 in the high word of wParam; for example, Command(100)
    // is 65536 + 100 = 65636.
    return "WM_COMMAND " + std::to_string(MAKEWPARAM(id, 1));
}

struct KeyCase
{
    const char* name;
    std::vector<std::uint16_t> held;
    std::uint16_t key;
    std::vector<std::string> commands;
    int translated;
};

TEST_F(Translate, KeysWithTheirModifiersBecomeCommands)
{
    // Ctrl+Alt+C fails because the entry wants Ctrl alone. 'A' without Shift types 'a' and matches
    // 103, while Shift makes it 'A' and nothing matches. F3 is taken but sends nothing, because
    // Restore is grayed on a window that is not minimized.
    const std::vector<KeyCase> cases = {
        {"Ctrl+C", {VK_CONTROL}, 'C', {Command(100)}, 1},
        {"Ctrl+Shift+C", {VK_CONTROL, VK_SHIFT}, 'C', {Command(101)}, 1},
        {"Shift+Insert", {VK_SHIFT}, VK_INSERT, {Command(102)}, 1},
        {"C alone", {}, 'C', {}, 0},
        {"Ctrl+Alt+C: one modifier too many", {VK_CONTROL, VK_MENU}, 'C', {}, 0},
        {"Insert alone", {}, VK_INSERT, {}, 0},
        {"a typed: its character", {}, 'A', {Command(103)}, 1},
        {"A typed with Shift: another character", {VK_SHIFT}, 'A', {}, 0},
        {"Alt+B: the character with Alt", {VK_MENU}, 'B', {Command(104)}, 1},
        {"b without Alt", {}, 'B', {}, 0},
        {"Alt+F6", {VK_MENU}, VK_F6, {Command(105)}, 1},
        {"F6 without Alt", {}, VK_F6, {}, 0},
        {"F1: the window menu's item", {}, VK_F1, {"WM_SYSCOMMAND " + std::to_string(kAbout)}, 1},
        {"F3: the window menu's grayed Restore", {}, VK_F3, {}, 1},
    };
    for (const KeyCase& c : cases)
    {
        log.Clear();
        Press(c.held, c.key);
        // Each accelerator case expects exactly one message taken for the whole press and release.
        EXPECT_EQ(Pump(), c.translated) << c.name;
        EXPECT_EQ(Commands(), c.commands) << c.name;
    }
}

TEST_F(Translate, ATranslatedKeyReachesNoWindowAndCommandsComeAtOnce)
{
    // Only key-downs are pumped here, so the C down is taken and only Ctrl's WM_KEYDOWN is
    // dispatched.
    host.KeyDown(VK_CONTROL);
    host.KeyDown('C');
    Pump();
    EXPECT_EQ(log.Of(WM_KEYDOWN).size(), 1u) << "only Ctrl reached the window";
    EXPECT_TRUE(log.Of(WM_CHAR).empty());
    host.KeyUp('C');
    host.KeyUp(VK_CONTROL);
    Pump();
    // The command was already sent during the first Pump; releasing the keys adds no second one.
    const auto commands = log.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(Translate, AWindowMenuItemIsPreparedAsIfTheMenuOpened)
{
    // This handler replaces the fixture's and also grays About when the popup is prepared, before
    // the accelerator checks the item.
    log.Handle(window,
               [](HWND, UINT m, WPARAM wParam, LPARAM) -> std::optional<LRESULT>
               {
                   if (m == WM_SYSCOMMAND || m == WM_COMMAND)
                       return 0;
                   if (m == WM_INITMENUPOPUP) // the program grays About here
                       EnableMenuItem(reinterpret_cast<HMENU>(wParam), kAbout, MF_GRAYED);
                   return std::nullopt;
               });
    host.Key(VK_F1);
    EXPECT_EQ(Pump(), 1);
    EXPECT_THAT(log.Trace(),
                ElementsAre("window:WM_INITMENU", "window:WM_INITMENUPOPUP", "window:WM_KEYUP"));
    const auto popup = log.Of(WM_INITMENUPOPUP).at(0);
    EXPECT_EQ(reinterpret_cast<HMENU>(popup.wParam), GetSystemMenu(window, FALSE));
    // A high word of TRUE in lParam marks the popup as the window menu.
    EXPECT_EQ(HIWORD(popup.lParam), TRUE) << "the window menu";
    EXPECT_TRUE(Commands().empty()) << "grayed on the way";
}

TEST_F(Translate, AMinimizedWindowStillGetsItsCommandsADisabledOneNoWindowMenuItem)
{
    // Such a window has no keyboard focus, so its keys come as system keys.
    MSG f1{window, WM_SYSKEYDOWN, VK_F1, 0, 0, {0, 0}};
    MSG f2{window, WM_SYSKEYDOWN, VK_F2, 0, 0, {0, 0}};
    ShowWindow(window, SW_MINIMIZE);
    RunUntilIdle();
    log.Clear();
    // Messages built by hand go straight to TranslateAcceleratorA, without the queue.
    EXPECT_TRUE(TranslateAcceleratorA(window, table, &f2));
    EXPECT_TRUE(TranslateAcceleratorA(window, table, &f1));
    EXPECT_THAT(Commands(), ElementsAre(Command(106), "WM_SYSCOMMAND " + std::to_string(kAbout)));
    ShowWindow(window, SW_RESTORE);

    EnableWindow(window, FALSE);
    RunUntilIdle();
    log.Clear();
    // While the window is disabled, TranslateAcceleratorA still returns TRUE for F1, yet it sends
    // only F2's WM_COMMAND.
    EXPECT_TRUE(TranslateAcceleratorA(window, table, &f2));
    EXPECT_TRUE(TranslateAcceleratorA(window, table, &f1));
    EXPECT_THAT(Commands(), ElementsAre(Command(106))) << "a disabled window opens no menu";
    EXPECT_TRUE(log.Of(WM_INITMENU).empty());
    EnableWindow(window, TRUE);
}

TEST_F(Translate, StaleOrForeignHandlesAndOtherMessagesFail)
{
    MSG msg{window, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    // The vector is temporary; the table is destroyed at once, leaving a stale handle.
    HACCEL gone = CreateAcceleratorTableA(std::vector<ACCEL>{{FVIRTKEY, VK_F1, 1}}.data(), 1);
    DestroyAcceleratorTable(gone);
    for (HACCEL bad : {gone, static_cast<HACCEL>(nullptr),
                       reinterpret_cast<HACCEL>(GetSystemMenu(window, FALSE))})
    {
        SetLastError(0);
        EXPECT_EQ(TranslateAcceleratorA(window, bad, &msg), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    }
    SetLastError(0);
    EXPECT_EQ(TranslateAcceleratorA(reinterpret_cast<HWND>(0x1234), table, &msg), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // A null message pointer returns 0.
    EXPECT_EQ(TranslateAcceleratorA(window, table, nullptr), 0);
    // Only key-down messages are translated; key-ups and WM_COMMAND return 0 and send nothing.
    for (UINT other : {WM_KEYUP, WM_SYSKEYUP, WM_COMMAND})
    {
        MSG m{window, other, VK_F1, 0, 0, {0, 0}};
        EXPECT_EQ(TranslateAcceleratorA(window, table, &m), 0) << MessageName(other);
    }
    EXPECT_TRUE(Commands().empty());
}

} // namespace
