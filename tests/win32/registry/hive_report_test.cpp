// What the user is told when the settings cannot be read or stored: one line on standard
// error, the first time, naming the file or folder and the cause.
#include "registry/hive_report.h"

#include <gtest/gtest.h>

namespace
{

TEST(ReportOnce, SaysEachCauseOncePerFile)
{
    testing::internal::CaptureStderr();
    orva::registry::ReportOnce("test-cause", "/a", "first about /a");
    orva::registry::ReportOnce("test-cause", "/a", "again about /a");
    orva::registry::ReportOnce("test-cause", "/b", "first about /b");
    orva::registry::ReportOnce("another-cause", "/a", "another about /a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orva: first about /a\norva: first about /b\norva: another about /a\n");
}

} // namespace
