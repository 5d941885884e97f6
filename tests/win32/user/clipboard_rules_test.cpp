// Who may do what with the clipboard, and what happens to the memory it
// takes: one window has it open at a time, only the window that emptied it
// places data, the data's memory is the clipboard's until it is emptied, and
// every call out of turn fails with the documented error.
#include "clipboard_fixture.h"

#include "kernel/global_memory.h"

#include <functional>

using namespace orva::test;

namespace
{

// Adds nothing to ClipboardTest and only gives these tests a suite name of their own.
class ClipboardRules : public ClipboardTest
{
};

TEST_F(ClipboardRules, CallsOutOfTurnFailWithTheirErrors)
{
    // Destroyed at once, so its handle names no live window for the destroyed-window case.
    HWND gone = CreateTopLevel(0, 60, 20, 20, WS_POPUP);
    DestroyWindow(gone);

    struct Case
    {
        const char* name;
        // Makes the call that fails, given a block a program would place.
        std::function<bool(HGLOBAL)> fails;
        DWORD error;
    };
    // A case may leave the clipboard open; the loop closes it after each case. Each case's bool is
    // true only when its call failed as named.
    const std::vector<Case> cases = {
        {"GetClipboardData before OpenClipboard",
         [](HGLOBAL) { return GetClipboardData(CF_TEXT) == nullptr; }, ERROR_CLIPBOARD_NOT_OPEN},
        {"SetClipboardData before OpenClipboard",
         [](HGLOBAL block) { return SetClipboardData(CF_TEXT, block) == nullptr; },
         ERROR_CLIPBOARD_NOT_OPEN},
        {"EmptyClipboard before OpenClipboard", [](HGLOBAL) { return !EmptyClipboard(); },
         ERROR_CLIPBOARD_NOT_OPEN},
        {"CloseClipboard when it is not open", [](HGLOBAL) { return !CloseClipboard(); },
         ERROR_CLIPBOARD_NOT_OPEN},
        {"EnumClipboardFormats before OpenClipboard",
         [](HGLOBAL) { return EnumClipboardFormats(0) == 0; }, ERROR_CLIPBOARD_NOT_OPEN},
        {"SetClipboardData by an opener that did not empty it",
         [this](HGLOBAL block)
         { return OpenClipboard(first) && SetClipboardData(CF_TEXT, block) == nullptr; },
         ERROR_ACCESS_DENIED},
        {"SetClipboardData by a window other than the one that emptied it",
         [this](HGLOBAL block)
         {
             // The first window empties it, becoming the owner, and closes; the second window then
             // opens it and is refused because it did not do the emptying.
             OpenClipboard(first);
             EmptyClipboard();
             CloseClipboard();
             return OpenClipboard(second) && SetClipboardData(CF_TEXT, block) == nullptr;
         },
         ERROR_ACCESS_DENIED},
        {"SetClipboardData after emptying a clipboard opened without a window",
         [](HGLOBAL block)
         {
             // This session did the emptying but has no window to own the clipboard, and the call
             // is still refused.
             return OpenClipboard(nullptr) && EmptyClipboard() &&
                    SetClipboardData(CF_TEXT, block) == nullptr;
         },
         ERROR_ACCESS_DENIED},
        {"OpenClipboard while another window has it open",
         [this](HGLOBAL) { return OpenClipboard(first) && !OpenClipboard(second); },
         ERROR_ACCESS_DENIED},
        {"OpenClipboard without a window while a window has it open",
         [this](HGLOBAL) { return OpenClipboard(first) && !OpenClipboard(nullptr); },
         ERROR_ACCESS_DENIED},
        {"OpenClipboard with a destroyed window", [gone](HGLOBAL) { return !OpenClipboard(gone); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"SetClipboardData with a freed block",
         [this](HGLOBAL)
         {
             // Allocated and freed inside the case, so the handle names no live block; the loop's
             // own block is not used here.
             HGLOBAL freed = AnsiBlock("x");
             GlobalFree(freed);
             return OpenClipboard(first) && EmptyClipboard() &&
                    SetClipboardData(CF_TEXT, freed) == nullptr;
         },
         ERROR_INVALID_HANDLE},
        {"SetClipboardData with text the clipboard made, gone with the data it came from",
         [this](HGLOBAL)
         {
             // Placing Unicode text lets the clipboard make CF_TEXT from it; that made handle is
             // the one passed back below as CF_OEMTEXT data, and it is refused.
             OpenClipboard(first);
             EmptyClipboard();
             SetClipboardData(CF_UNICODETEXT, UnicodeBlock(u"x"));
             HANDLE made = GetClipboardData(CF_TEXT);
             return SetClipboardData(CF_OEMTEXT, made) == nullptr;
         },
         ERROR_INVALID_HANDLE},
        {"SetClipboardData with a window handle for data",
         [this](HGLOBAL)
         {
             // A window handle is no global block, so it is refused as data.
             return OpenClipboard(first) && EmptyClipboard() &&
                    SetClipboardData(CF_TEXT, second) == nullptr;
         },
         ERROR_INVALID_HANDLE},
        {"SetClipboardData with no data, to render later",
         [this](HGLOBAL)
         {
             // A null handle asks for the data to be rendered later, which this clipboard refuses.
             return OpenClipboard(first) && EmptyClipboard() &&
                    SetClipboardData(CF_TEXT, nullptr) == nullptr;
         },
         ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh block for each case; a case that ignores it still gets it freed below.
        HGLOBAL block = AnsiBlock("text");
        // Zeroed so the error read below can only come from the case's call.
        SetLastError(0);
        EXPECT_TRUE(c.fails(block));
        EXPECT_EQ(GetLastError(), c.error);
        // Ends any session the case opened, so the next case starts closed; when none is open this
        // call fails, and its result is not checked.
        CloseClipboard();
        // GlobalFree returns null when it frees the block, which shows the failed call never took
        // it.
        EXPECT_EQ(GlobalFree(block), nullptr) << "a failed call leaves the block the program's";
    }
}

TEST_F(ClipboardRules, TheOpenerMayOpenAgainAndOneCloseEndsTheSession)
{
    ASSERT_TRUE(OpenClipboard(first));
    // The same window opening again succeeds without nesting: the one CloseClipboard below ends
    // the session.
    EXPECT_TRUE(OpenClipboard(first));
    EXPECT_EQ(GetOpenClipboardWindow(), first);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(second)) << "closed, it is anyone's";
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardRules, NoDataMeansNullFromAnOpenClipboard)
{
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(CountClipboardFormats(), 0);
    // Seeded with an error, so reading ERROR_SUCCESS below shows EnumClipboardFormats set it
    // rather than leaving it alone.
    SetLastError(ERROR_INVALID_FUNCTION);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "an empty list is no failure";
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardRules, FormatsAreListedAsPlacedThenTheOnesMadeFromThem)
{
    // One past CF_PRIVATEFIRST; only this one is placed, so CF_PRIVATEFIRST itself is not
    // available.
    const UINT privateFormat = CF_PRIVATEFIRST + 1;
    HGLOBAL privateData = AnsiBlock("mine");
    ASSERT_TRUE(OpenClipboard(first));
    EmptyClipboard();
    SetClipboardData(privateFormat, privateData);
    SetClipboardData(CF_UNICODETEXT, UnicodeBlock(u"x"));
    // Four: the private format, the Unicode text, and CF_TEXT and CF_OEMTEXT made from the Unicode
    // text.
    EXPECT_EQ(CountClipboardFormats(), 4);
    std::vector<UINT> listed;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        listed.push_back(format);
    // Listed in the order placed, followed by the two made formats.
    EXPECT_EQ(listed, (std::vector<UINT>{privateFormat, CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_PRIVATEFIRST));
    EXPECT_TRUE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(first));
    EmptyClipboard();
    EXPECT_TRUE(CloseClipboard());
    // Emptying does not free a private-format block, so the test frees it, and a null result shows
    // it was still live.
    EXPECT_EQ(GlobalFree(privateData), nullptr) << "private data is the owner's to free";
}

TEST_F(ClipboardRules, TheClipboardFreesWhatItTookWhenItIsEmptied)
{
    // Taken inside the test, after the fixture has cleared the clipboard and made its windows.
    const std::size_t before = orva::kernel::LiveGlobalMemoryCount();
    HGLOBAL text = UnicodeBlock(u"first");
    ASSERT_TRUE(OpenClipboard(first));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, text);
    // Asking for CF_TEXT and CF_OEMTEXT makes the clipboard build each from the Unicode block.
    HANDLE ansi = GetClipboardData(CF_TEXT);
    HANDLE oem = GetClipboardData(CF_OEMTEXT);
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), ansi) << "made once, then kept";
    // Three: the placed Unicode block and the two texts made from it.
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before + 3);

    HGLOBAL replacement = UnicodeBlock(u"second");
    // Same format in the same session, with no emptying in between: the earlier block is replaced.
    SetClipboardData(CF_UNICODETEXT, replacement);
    // before + 1: only the replacement is live until a made format is asked for again.
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before + 1)
        << "the replaced block and the text made from it are gone";
    // This builds a new CF_TEXT from the replacement, one more block that the emptying below
    // frees.
    EXPECT_EQ(AnsiOf(GetClipboardData(CF_TEXT)), "second");
    EXPECT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(second));
    HANDLE handedOut = GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(handedOut, replacement) << "the very block the owner placed";
    EXPECT_TRUE(EmptyClipboard());
    // Emptying by the second window frees the replacement and the CF_TEXT made from it, returning
    // to the baseline.
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before);
    // Each handle the clipboard took or handed out in this test now fails to lock with
    // ERROR_INVALID_HANDLE: the first three were freed by the replacement, the last by the
    // emptying.
    for (HANDLE stale : {HANDLE(text), ansi, oem, handedOut})
    {
        EXPECT_EQ(GlobalLock(stale), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_EQ(GetClipboardOwner(), second) << "emptying it made the opener the owner";
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardRules, AnotherProgramCopyingFreesTheProgramsBlocks)
{
    const std::size_t before = orva::kernel::LiveGlobalMemoryCount();
    // Copy places the block with the first window; the Unicode paste makes one more, so more than
    // the baseline is live.
    Copy(CF_TEXT, AnsiBlock("ours"));
    EXPECT_EQ(PasteUnicode(), u"ours");
    EXPECT_GT(orva::kernel::LiveGlobalMemoryCount(), before);
    // A copy from outside frees every block this program's clipboard held, the placed one
    // included.
    host.SetClipboardFromOutside(std::nullopt);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(orva::kernel::LiveGlobalMemoryCount(), before);
}

TEST_F(ClipboardRules, TheFormerOwnerHearsWhenTheClipboardIsEmptied)
{
    Copy(CF_TEXT, AnsiBlock("x"), first);
    // Cleared so only messages from the second window's emptying are counted.
    log.Clear();
    ASSERT_TRUE(OpenClipboard(second));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    // One notice, and it goes to first, the owner before the second window emptied it.
    EXPECT_EQ(log.Of(WM_DESTROYCLIPBOARD).size(), 1u);
    EXPECT_EQ(log.Of(WM_DESTROYCLIPBOARD).front().hwnd, first);
}

} // namespace
