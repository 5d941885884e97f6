/*
 * Helpers and a fixture for clipboard tests. The helpers make moveable global blocks of
 * NUL-terminated text and copy a block's text back out. The fixture resets the program's clipboard
 * and the desktop's before each test. It takes the live global-memory count once the clipboard is
 * empty and checks the count again after emptying it at teardown, so every block a test places
 * must be freed by the clipboard itself. Copy and the Paste helpers each open and close a session
 * of their own.
 */
#include "clipboard_fixture.h"

#include "kernel/global_memory.h"

#include <cstring>

namespace orva::test
{

namespace
{

HGLOBAL BlockOf(const void* bytes, std::size_t size)
{
    // GHND makes the block moveable and zero-filled; a null block is passed back as is, with
    // nothing copied.
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (block != nullptr)
    {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

// Leaves the clipboard closed and empty, whatever a test left behind.
void ClearClipboard()
{
    CloseClipboard();
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

} // namespace

HGLOBAL AnsiBlock(std::string_view bytes)
{
    const std::string text(bytes);
    // The copy into std::string gives c_str a NUL that a string_view need not have, and size + 1
    // takes it along, so "text" makes a 5-byte block.
    return BlockOf(text.c_str(), text.size() + 1);
}

HGLOBAL UnicodeBlock(std::u16string_view text)
{
    const std::u16string units(text);
    // Size in bytes with the NUL unit, (size + 1) * 2, so u"x" makes a 4-byte block.
    return BlockOf(units.c_str(), (units.size() + 1) * sizeof(char16_t));
}

std::optional<std::string> AnsiOf(HANDLE block)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr)
        return std::nullopt;
    // strnlen stops at the block's size, so a block without a NUL yields all its bytes and no
    // more.
    std::string text(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

std::optional<std::u16string> UnicodeOf(HANDLE block)
{
    const auto* units = static_cast<const char16_t*>(GlobalLock(block));
    if (units == nullptr)
        return std::nullopt;
    std::u16string text;
    // Bounded by the block's size in whole units, like strnlen above; a trailing odd byte is not
    // read.
    for (std::size_t i = 0; i < GlobalSize(block) / sizeof(char16_t) && units[i] != 0; ++i)
        text.push_back(units[i]);
    GlobalUnlock(block);
    return text;
}

ClipboardTest::ClipboardTest()
{
    ClearClipboard();
    host.SetClipboardFromOutside(std::nullopt);
    // Counted after the clearing, so blocks the clipboard held before the test do not enter the
    // baseline.
    m_blocksBefore = kernel::LiveGlobalMemoryCount();
    first = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    second = CreateTopLevel(60, 0, 50, 50, WS_POPUP);
}

ClipboardTest::~ClipboardTest()
{
    // Emptying first frees what the test left on the clipboard, so the count only differs for
    // blocks nobody freed.
    ClearClipboard();
    EXPECT_EQ(kernel::LiveGlobalMemoryCount(), m_blocksBefore)
        << "global memory left behind by the test or the clipboard";
    DestroyWindow(first);
    DestroyWindow(second);
}

void ClipboardTest::Copy(UINT format, HGLOBAL block, HWND window)
{
    window = window != nullptr ? window : first;
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(EmptyClipboard());
    // On success SetClipboardData gives back the very handle placed; the ASSERT above leaves Copy
    // early when the window cannot open the clipboard.
    EXPECT_EQ(SetClipboardData(format, block), block);
    EXPECT_TRUE(CloseClipboard());
}

std::optional<std::string> ClipboardTest::PasteAnsi(UINT format)
{
    if (!OpenClipboard(first))
        return std::nullopt;
    std::optional<std::string> text = AnsiOf(GetClipboardData(format));
    CloseClipboard();
    return text;
}

std::optional<std::u16string> ClipboardTest::PasteUnicode()
{
    if (!OpenClipboard(first))
        return std::nullopt;
    std::optional<std::u16string> text = UnicodeOf(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    return text;
}

} // namespace orva::test
