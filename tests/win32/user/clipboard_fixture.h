// The fixture of clipboard tests: two windows to open the clipboard with, a
// desktop clipboard that starts empty, and on the way out a check that every
// global memory block the clipboard took was freed when it was emptied.
#pragma once

#include "user_test.h"

#include <optional>
#include <string>
#include <string_view>

namespace orva::test
{

// New moveable blocks holding text and a NUL, as a program makes them.
HGLOBAL AnsiBlock(std::string_view bytes);
HGLOBAL UnicodeBlock(std::u16string_view text);
// A block's text up to its NUL; nothing for a block that cannot be locked.
std::optional<std::string> AnsiOf(HANDLE block);
std::optional<std::u16string> UnicodeOf(HANDLE block);

class ClipboardTest : public UserTest
{
protected:
    ClipboardTest();
    ~ClipboardTest() override;

    // One session of `window`'s that empties the clipboard and places `block`.
    void Copy(UINT format, HGLOBAL block, HWND window = nullptr);
    // The clipboard's text in a format, read in a session of its own.
    std::optional<std::string> PasteAnsi(UINT format);
    std::optional<std::u16string> PasteUnicode();

    HWND first = nullptr;
    HWND second = nullptr;

private:
    std::size_t m_blocksBefore = 0;
};

} // namespace orva::test
