/*
 * Compares two counts of live GDI objects for a test assertion: equal counts pass, and otherwise
 * the failure message has one line for each kind whose count changed and leaves out the kinds that
 * did not.
 */
#include "gdi_leak_check.h"

namespace orva::test
{

::testing::AssertionResult SameLiveObjects(const orva::gdi::LiveObjects& before,
                                           const orva::gdi::LiveObjects& after)
{
    if (before == after)
        return ::testing::AssertionSuccess();
    // Yields an empty string for an unchanged count, so only the kinds that moved are listed;
    // bitmaps going from 3 to 4 give "bitmaps: 3 -> 4".
    auto line = [](const char* what, std::size_t a, std::size_t b)
    {
        return a == b ? std::string()
                      : std::string(what) + ": " + std::to_string(a) + " -> " + std::to_string(b) +
                            "\n";
    };
    return ::testing::AssertionFailure()
           << "GDI objects changed:\n"
           << line("DCs", before.dcs, after.dcs) << line("bitmaps", before.bitmaps, after.bitmaps)
           << line("brushes", before.brushes, after.brushes)
           << line("pens", before.pens, after.pens) << line("fonts", before.fonts, after.fonts)
           << line("icons", before.icons, after.icons)
           << line("refused deletes of selected objects", before.refusedDeletes,
                   after.refusedDeletes);
}

} // namespace orva::test
