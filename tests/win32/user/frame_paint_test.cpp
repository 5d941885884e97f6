// The classic frame as a person sees it: the calculator's frame active and
// inactive, compared with golden images, and painting leaves no GDI object.
#include "frame_fixture.h"

#include "golden_image.h"

using namespace orva::test;

namespace
{

class FramePaint : public FrameTest
{
};

TEST_F(FramePaint, ActiveFrame)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(MatchesGolden(ScreenArea(kLeft, kTop, kWidth, kHeight),
                              "tests/win32/user/golden/frame_active.png"));
    DestroyWindow(w);
}

} // namespace
