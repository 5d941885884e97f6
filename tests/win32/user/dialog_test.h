// The fixture of dialog and control tests: a recording dialog procedure whose
// answers a test shapes through the message log's handlers, a message pump
// that passes everything through IsDialogMessage as a dialog's loop does,
// and input aimed at controls by their screen position.
#pragma once

#include "dialog_test_template.h"
#include "golden_image.h"
#include "user_test.h"

namespace orva::test
{

class DialogTest : public UserTest
{
protected:
    // Records the message, then answers with the log's handler if one
    // answers (returning TRUE, the value in DWLP_MSGRESULT where needed).
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Create(const DialogTemplate& t, HWND owner = nullptr, LPARAM param = 0);
    // Handles everything queued, with IsDialogMessage for `dialog`.
    void Pump(HWND dialog);

    POINT CentreOf(HWND hwnd) const;
    void Click(HWND dialog, HWND control);
    void Key(HWND dialog, UINT virtualKey);
    void ShiftKey(HWND dialog, UINT virtualKey);

    // The pixels of a window as they are on the screen.
    Image Capture(HWND hwnd) const;
};

} // namespace orva::test
