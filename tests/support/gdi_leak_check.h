// A test's guard against GDI leaks: remembers the live objects when made and,
// when it ends, fails the test if any DC, bitmap, brush, pen, font or icon was
// left behind or a selected object was ever offered to DeleteObject.
#pragma once

#include "gdi/live_objects.h"

#include <gtest/gtest.h>

namespace orva::test
{

::testing::AssertionResult SameLiveObjects(const orva::gdi::LiveObjects& before,
                                           const orva::gdi::LiveObjects& after);

class GdiLeakCheck
{
public:
    GdiLeakCheck() : m_before(orva::gdi::CountLiveObjects()) {}
    ~GdiLeakCheck() { EXPECT_TRUE(SameLiveObjects(m_before, orva::gdi::CountLiveObjects())); }
    GdiLeakCheck(const GdiLeakCheck&) = delete;
    GdiLeakCheck& operator=(const GdiLeakCheck&) = delete;

    ::testing::AssertionResult Clean() const
    {
        return SameLiveObjects(m_before, orva::gdi::CountLiveObjects());
    }

private:
    orva::gdi::LiveObjects m_before;
};

} // namespace orva::test
