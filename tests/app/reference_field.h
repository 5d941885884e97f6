// A field the test makes to show a text the way one of the calculator's
// fields would: a static control of the same class, styles, size and font on
// a window of its own near the screen's top-left corner, which the calculator
// never covers. A field whose pixels equal its reference's shows that text.
#pragma once

#include "program_run.h"

#include <string>

namespace orva::test
{

class ReferenceField
{
public:
    // Shown without taking the activation from the calculator; it paints
    // the next time the program's loop paints.
    ReferenceField(HWND like, const std::string& text, int top);
    ~ReferenceField();
    ReferenceField(const ReferenceField&) = delete;
    ReferenceField& operator=(const ReferenceField&) = delete;

    Image Pixels(const ProgramRun& run) const;

private:
    HWND m_window = nullptr;
};

} // namespace orva::test
