// Marks the stretches of a benchmark whose instructions callgrind counts:
// run under `valgrind --tool=callgrind --collect-atstart=no`, only what lies
// between BeginCounted and EndCounted is collected. Outside valgrind, or when
// valgrind's header is missing, the marks do nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORVA_CALLGRIND_MARKS 1
#else
#define ORVA_CALLGRIND_MARKS 0
#endif

namespace orva::bench
{

// Whether the marks were compiled in; without them nothing is ever collected.
inline constexpr bool kCallgrindMarks = ORVA_CALLGRIND_MARKS != 0;

// Collection is toggled, so the marks keep to pairs.
class CountedStretches
{
public:
    void Begin()
    {
        if (!m_open)
            Toggle();
        m_open = true;
    }
    void End()
    {
        if (m_open)
            Toggle();
        m_open = false;
    }
    ~CountedStretches() { End(); }

private:
    static void Toggle()
    {
#if ORVA_CALLGRIND_MARKS
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }

    bool m_open = false;
};

} // namespace orva::bench
