// The GDI wrappers: each owned handle released once when its wrapper goes and never one it
// only borrowed; FromHandle and its temporary objects; SelectObject's previous object; the
// drawing calls reaching the wrapped DC; the window DCs of painting and of the client area.
#include "afxwin.h"

#include "gdi_leak_check.h"
#include "user_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using orva::gdi::CountLiveObjects;
using orva::gdi::LiveObjects;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// kWhite is also the WHITE_BRUSH fill every ColorCanvas starts with, so a pixel that no test drew
// reads back as kWhite.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Every test ends with the temporary objects gone and no GDI object left behind or ever
// offered to DeleteObject while selected.
class GdiWrappers : public ::testing::Test
{
protected:
    // Both temp maps are cleared in the body, which runs before m_leaks is destroyed. The
    // temporary wrappers made by FromHandle and SelectObject during a test are therefore gone
    // before that member's destructor runs.
    ~GdiWrappers() override
    {
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    }

    // The loops query Clean() after each case, so a leak is reported against the case that caused
    // it rather than only at the end.
    orva::test::GdiLeakCheck m_leaks;
};

// A memory DC with a colour bitmap of its own, restored before both go.
class ColorCanvas
{
public:
    // Each canvas must be destroyed before the GDI temp map is deleted, because m_old can point at
    // a temporary object. Locals in a test body are destroyed before the fixture destructor, so
    // they meet this rule.
    ColorCanvas(int width, int height)
    {
        // A null argument makes a memory DC compatible with the screen. Its own bitmap is the 1x1
        // monochrome one a memory DC starts with.
        m_dc.CreateCompatibleDC(nullptr);
        // One plane at 32 bits per pixel keeps colours exact. GetPixel then returns the very
        // COLORREF that was set, which the equality checks depend on.
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        // m_old is the DC's original bitmap as a temporary object. Selecting it back later is what
        // lets m_bitmap be released, since the system refuses to delete a selected bitmap.
        m_old = m_dc.SelectObject(&m_bitmap);
        RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // After this body, members are destroyed in reverse order: m_bitmap first, now unselected,
    // then m_dc.
    ~ColorCanvas() { m_dc.SelectObject(m_old); }
    // The destructor's reselect must run exactly once per DC, so copies are not allowed.
    ColorCanvas(const ColorCanvas&) = delete;
    ColorCanvas& operator=(const ColorCanvas&) = delete;

    CDC& dc() { return m_dc; }
    // Outside the bitmap, GetPixel returns CLR_INVALID, which differs from all four test colours.
    COLORREF at(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// What a wrapper made, and the live objects while it was alive. The wrapper goes when the
// case returns; just before that, the case clears the last error, so a release of a stale
// handle (a second release) would show.
struct MadeHandle
{
    // After the wrapper is gone, this handle is passed to GetObjectType, which must then report 0.
    void* handle = nullptr;
    // This snapshot is taken while the wrapper still holds its handle. It shows that exactly one
    // object of the case's kind was made.
    LiveObjects during;
};

struct OwnershipCase
{
    const char* name;
    // A pointer to the LiveObjects counter (bitmaps, brushes or dcs) that the case should raise by
    // one.
    std::size_t LiveObjects::*kind;
    // The wrapper lives inside the lambda, so returning from it destroys the wrapper. That
    // destruction is the release under test.
    std::function<MadeHandle()> makeAndDrop;
};

// The live objects are counted before the last error is reset. After the reset, the only code left
// to run is the caller's wrapper destructor, so any error set after this point comes from that
// release.
MadeHandle Leave(void* handle)
{
    EXPECT_NE(handle, nullptr);
    MadeHandle made{handle, CountLiveObjects()};
    SetLastError(ERROR_SUCCESS);
    return made;
}

const std::vector<OwnershipCase> kOwnershipCases = {
    {"CBitmap::CreateBitmap", &LiveObjects::bitmaps,
     []
     {
         CBitmap bitmap;
         EXPECT_TRUE(bitmap.CreateBitmap(8, 4, 1, 1, nullptr));
         return Leave(bitmap.m_hObject);
     }},
    {"CBitmap::CreateCompatibleBitmap", &LiveObjects::bitmaps,
     []
     {
         CDC screen;
         screen.CreateCompatibleDC(nullptr);
         CBitmap bitmap;
         EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
         // The helper DC is deleted before Leave, so "during" counts only the new bitmap. Its
         // DeleteDC also happens before the last error is reset.
         screen.DeleteDC();
         return Leave(bitmap.GetSafeHandle());
     }},
    {"CBitmap::LoadBitmap(UINT)", &LiveObjects::bitmaps,
     []
     {
         CBitmap strip;
         // The loaded size of this resource is checked in LoadBitmapReadsTheProgramsResources: 900
         // by 30.
         EXPECT_TRUE(strip.LoadBitmap(129));
         return Leave(strip.m_hObject);
     }},
    {"CBitmap::LoadBitmap(LPCTSTR)", &LiveObjects::bitmaps,
     []
     {
         CBitmap strip;
         // MAKEINTRESOURCE sends the numeric identifier through the string overload.
         EXPECT_TRUE(strip.LoadBitmap(MAKEINTRESOURCE(163)));
         return Leave(strip.m_hObject);
     }},
    {"CBitmap::Attach", &LiveObjects::bitmaps,
     []
     {
         CBitmap bitmap;
         // Attach takes over a raw handle, so the wrapper, not the test, must release it.
         EXPECT_TRUE(bitmap.Attach(CreateBitmap(2, 2, 1, 32, nullptr)));
         // This reads the handle through the conversion operator instead of m_hObject or
         // GetSafeHandle.
         return Leave(static_cast<HBITMAP>(bitmap));
     }},
    {"CBrush(COLORREF)", &LiveObjects::brushes,
     []
     {
         CBrush brush(kRed);
         return Leave(static_cast<HBRUSH>(brush));
     }},
    {"CBrush::CreateSolidBrush", &LiveObjects::brushes,
     []
     {
         CBrush brush;
         EXPECT_TRUE(brush.CreateSolidBrush(kBlue));
         return Leave(brush.m_hObject);
     }},
    {"CDC::CreateCompatibleDC(NULL)", &LiveObjects::dcs,
     []
     {
         CDC dc;
         EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
         return Leave(dc.m_hDC);
     }},
    {"CDC::CreateCompatibleDC(&dc)", &LiveObjects::dcs,
     []
     {
         CDC first;
         first.CreateCompatibleDC(nullptr);
         CDC dc;
         EXPECT_TRUE(dc.CreateCompatibleDC(&first));
         // The source DC is deleted before Leave for the same reason as the screen DC in the
         // CreateCompatibleBitmap case.
         first.DeleteDC();
         return Leave(dc.GetSafeHdc());
     }},
    {"CDC::Attach", &LiveObjects::dcs,
     []
     {
         CDC dc;
         EXPECT_TRUE(dc.Attach(CreateCompatibleDC(nullptr)));
         return Leave(static_cast<HDC>(dc));
     }},
};

TEST_F(GdiWrappers, EachWrapperReleasesWhatItOwnsExactlyOnce)
{
    for (const OwnershipCase& c : kOwnershipCases)
    {
        SCOPED_TRACE(c.name);
        // Counting before each case means an earlier case's result cannot shift this one's
        // expected count by one.
        const LiveObjects before = CountLiveObjects();
        const MadeHandle made = c.makeAndDrop();
        EXPECT_EQ(made.during.*c.kind, before.*c.kind + 1);
        // Leave cleared the last error just before the wrapper's destructor ran. A non-success
        // value here therefore came from that destructor, for example a release of a handle
        // already freed.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "released twice";
        // 0 from GetObjectType means the handle no longer names any GDI object.
        EXPECT_EQ(GetObjectType(made.handle), 0u) << "still alive";
        EXPECT_TRUE(m_leaks.Clean());
    }
}

// Handles a wrapper gave back or only borrowed outlive it: the test can still use them and
// delete them itself.
struct BorrowCase
{
    const char* name;
    // This returns a handle whose wrapper is already gone. The test must find the handle alive and
    // delete it itself.
    std::function<void*()> borrowAndDrop;
};

const std::vector<BorrowCase> kBorrowCases = {
    {"a detached bitmap",
     []
     {
         CBitmap bitmap;
         bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
         // Detach hands the handle back and leaves the wrapper empty, so its destructor has
         // nothing to release.
         return static_cast<void*>(bitmap.Detach());
     }},
    {"a detached DC",
     []
     {
         CDC dc;
         dc.CreateCompatibleDC(nullptr);
         return static_cast<void*>(dc.Detach());
     }},
    {"a bitmap seen through FromHandle",
     []
     {
         HBITMAP h = CreateBitmap(4, 4, 1, 1, nullptr);
         EXPECT_EQ(CBitmap::FromHandle(h)->m_hObject, h);
         // This destroys the temporary CBitmap that FromHandle made. The handle must survive it,
         // because the temporary only borrowed it.
         CGdiObject::DeleteTempMap();
         return static_cast<void*>(h);
     }},
    {"a brush seen through CGdiObject::FromHandle",
     []
     {
         HBRUSH h = CreateSolidBrush(kRed);
         EXPECT_EQ(CGdiObject::FromHandle(h)->GetSafeHandle(), h);
         CGdiObject::DeleteTempMap();
         return static_cast<void*>(h);
     }},
    {"a DC seen through FromHandle",
     []
     {
         HDC h = CreateCompatibleDC(nullptr);
         EXPECT_EQ(CDC::FromHandle(h)->m_hDC, h);
         CDC::DeleteTempMap();
         return static_cast<void*>(h);
     }},
    {"a temporary DC detached, then its temporary map deleted",
     []
     {
         HDC h = CreateCompatibleDC(nullptr);
         CDC* temporary = CDC::FromHandle(h);
         // Detaching a temporary object gives its handle back, just as with an owned one.
         EXPECT_EQ(temporary->Detach(), h);
         // The handle still gets an object after its temporary was detached. Deleting the map
         // afterwards must release the handle through neither object.
         EXPECT_NE(CDC::FromHandle(h), nullptr);
         CDC::DeleteTempMap();
         return static_cast<void*>(h);
     }},
};

TEST_F(GdiWrappers, HandlesGivenBackOrBorrowedAreNotReleased)
{
    for (const BorrowCase& c : kBorrowCases)
    {
        SCOPED_TRACE(c.name);
        void* h = c.borrowAndDrop();
        const DWORD type = GetObjectType(h);
        ASSERT_NE(type, 0u) << "released by the wrapper";
        // Every DC here comes from CreateCompatibleDC, so it is a memory DC and needs DeleteDC.
        // Bitmaps and brushes go through DeleteObject.
        if (type == OBJ_MEMDC)
            EXPECT_TRUE(DeleteDC(static_cast<HDC>(h)));
        else
            EXPECT_TRUE(DeleteObject(h));
        // This check runs after the test's own deletion, so a handle the wrapper wrongly kept
        // alive would show up as a leak.
        EXPECT_TRUE(m_leaks.Clean());
    }
}

TEST_F(GdiWrappers, AHandleIsAttachedToOneObjectOnly)
{
    HBITMAP h = CreateBitmap(4, 4, 1, 1, nullptr);
    {
        CBitmap owner;
        ASSERT_TRUE(owner.Attach(h));
        CBitmap second;
        // While owner holds h, a second wrapper is refused and stays empty. The same refusal holds
        // for a plain CGdiObject: one handle belongs to one object across classes.
        EXPECT_FALSE(second.Attach(h));
        EXPECT_EQ(second.m_hObject, nullptr);
        CGdiObject plain;
        EXPECT_FALSE(plain.Attach(h));
        HBITMAP other = CreateBitmap(1, 1, 1, 1, nullptr);
        // The refusal works both ways: a wrapper that owns a handle cannot take a second one.
        EXPECT_FALSE(owner.Attach(other)) << "it holds one already";
        // No wrapper took other, so the test deletes it. The last error is then reset, so the
        // check after the scope sees only the destructors.
        DeleteObject(other);
        SetLastError(ERROR_SUCCESS);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // Only owner released h; the refused wrappers did not touch it.
    EXPECT_EQ(GetObjectType(h), 0u);
}

TEST_F(GdiWrappers, LoadBitmapReadsTheProgramsResources)
{
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(129));
    BITMAP bm{};
    // This fills bm with the loaded bitmap's dimensions through the wrapper's handle.
    GetObject(strip, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 900);
    EXPECT_EQ(bm.bmHeight, 30);

    const LiveObjects before = CountLiveObjects();
    CBitmap missing;
    // A missing numeric identifier and a missing name both fail, and leave the wrapper empty.
    EXPECT_FALSE(missing.LoadBitmap(999));
    EXPECT_FALSE(missing.LoadBitmap("NO_SUCH_BITMAP"));
    EXPECT_EQ(missing.m_hObject, nullptr);
    EXPECT_FALSE(strip.LoadBitmap(163)) << "it holds one already";
    // No failed load, including the refused one on a wrapper that already holds a bitmap, may
    // create an object.
    EXPECT_EQ(CountLiveObjects(), before);
}

TEST_F(GdiWrappers, AWrapperThatHoldsAHandleMakesNoSecond)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    HGDIOBJ first = bitmap.m_hObject;
    CBrush brush(kRed);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const LiveObjects holding = CountLiveObjects();
    EXPECT_FALSE(bitmap.CreateBitmap(8, 8, 1, 1, nullptr));
    // This fails even with a valid DC, because the bitmap wrapper already holds a handle.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 8, 8));
    EXPECT_FALSE(brush.CreateSolidBrush(kBlue));
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CountLiveObjects(), holding);
    // A refused create leaves the held handle unchanged.
    EXPECT_EQ(bitmap.m_hObject, first);
}

TEST_F(GdiWrappers, ExplicitReleaseIsNotRepeatedByTheDestructor)
{
    HGDIOBJ bitmapHandle = nullptr;
    HDC dcHandle = nullptr;
    {
        CBitmap bitmap;
        bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
        bitmapHandle = bitmap.m_hObject;
        // DeleteObject releases the handle and empties the wrapper. A second call then has nothing
        // to release and returns false.
        EXPECT_TRUE(bitmap.DeleteObject());
        EXPECT_EQ(bitmap.m_hObject, nullptr);
        EXPECT_FALSE(bitmap.DeleteObject());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dcHandle = dc.m_hDC;
        EXPECT_TRUE(dc.DeleteDC());
        EXPECT_EQ(dc.m_hDC, nullptr);
        EXPECT_FALSE(dc.DeleteDC());
        // The error from the refused second calls is cleared here. What follows then measures only
        // the destructors, which must not release anything again.
        SetLastError(ERROR_SUCCESS);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetObjectType(bitmapHandle), 0u);
    EXPECT_EQ(GetObjectType(dcHandle), 0u);
}

// The system refuses to delete a bitmap that is still selected; the wrapper keeps it, and
// releases it once it has been selected out.
TEST(GdiWrapperRefusal, ARefusedDeleteKeepsTheBitmapForLater)
{
    // This test uses plain TEST without the fixture: it deliberately offers DeleteObject a
    // selected bitmap, which the fixture's leak check forbids. It does its own counting instead.
    const LiveObjects before = CountLiveObjects();
    HGDIOBJ h = nullptr;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
        h = bitmap.m_hObject;
        CBitmap* old = dc.SelectObject(&bitmap);
        // The system refuses the delete, and the wrapper keeps both the handle and its permanent
        // map entry.
        EXPECT_FALSE(bitmap.DeleteObject());
        EXPECT_EQ(bitmap.m_hObject, h);
        EXPECT_EQ(CBitmap::FromHandle(static_cast<HBITMAP>(h)), &bitmap);
        // Selecting the original bitmap back frees the bitmap. Because bitmap was declared after
        // dc, it is destroyed first and its release now succeeds.
        dc.SelectObject(old);
    }
    // This runs after the scope, because old was a temporary object and was still needed at 351.
    CGdiObject::DeleteTempMap();
    LiveObjects expected = before;
    // The only difference from the starting counts should be the one refused delete at 348.
    expected.refusedDeletes += 1;
    EXPECT_EQ(CountLiveObjects(), expected);
    EXPECT_EQ(GetObjectType(h), 0u);
}

TEST_F(GdiWrappers, FromHandleGivesTheAttachedObjectOrOneTemporaryPerHandle)
{
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
    const auto hBitmap = static_cast<HBITMAP>(bitmap);
    EXPECT_EQ(CBitmap::FromHandle(hBitmap), &bitmap);
    // The base class's lookup finds the same attached CBitmap, so both classes share one map.
    EXPECT_EQ(CGdiObject::FromHandle(hBitmap), &bitmap);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(CDC::FromHandle(dc), &dc);

    // Unattached: one temporary object, whichever class asks first.
    HBRUSH hBrush = CreateSolidBrush(kRed);
    CGdiObject* asObject = CGdiObject::FromHandle(hBrush);
    CBrush* asBrush = CBrush::FromHandle(hBrush);
    // Asking first as CGdiObject and then as CBrush gives one temporary object, not one per class.
    EXPECT_EQ(asObject, asBrush);
    EXPECT_EQ(CBrush::FromHandle(hBrush), asBrush);
    EXPECT_EQ(static_cast<HBRUSH>(*asBrush), hBrush);

    // Detached: the object no longer answers for the handle.
    HBITMAP detached = static_cast<HBITMAP>(bitmap.Detach());
    // After Detach, the handle is unattached, so FromHandle makes a temporary object that stands
    // for it.
    CBitmap* temporary = CBitmap::FromHandle(detached);
    EXPECT_NE(temporary, &bitmap);
    EXPECT_EQ(temporary->m_hObject, detached);
    EXPECT_TRUE(bitmap.Attach(detached));
    // Reattaching makes the permanent object answer again, even though the temporary one still
    // exists until DeleteTempMap.
    EXPECT_EQ(CBitmap::FromHandle(detached), &bitmap);

    EXPECT_EQ(CBitmap::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);

    // The temporaries are cleared before the brush is deleted. No wrapper owns hBrush, so the test
    // must delete it.
    CGdiObject::DeleteTempMap();
    DeleteObject(hBrush);
}

TEST_F(GdiWrappers, SelectObjectReturnsThePreviousObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // This is the 1x1 bitmap the new memory DC started with.
    HGDIOBJ original = GetCurrentObject(dc, OBJ_BITMAP);
    CBitmap first, second;
    first.CreateBitmap(4, 4, 1, 32, nullptr);
    second.CreateBitmap(4, 4, 1, 32, nullptr);

    // The DC's own first bitmap is attached to nothing: a temporary object stands for it.
    CBitmap* old = dc.SelectObject(&first);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, original);
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(&first), &second);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), first.m_hObject);

    // Through the base class, brushes as well.
    CBrush red(kRed);
    CGdiObject* oldBrush = dc.SelectObject(static_cast<CGdiObject*>(&red));
    ASSERT_NE(oldBrush, nullptr);
    // A new DC's brush is the stock white brush. It is unattached, so a temporary stands for it.
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectObject(oldBrush), &red);
    // This leaves first and second unselected before they are destroyed. Being declared after dc,
    // they are destroyed before it.
    EXPECT_EQ(dc.SelectObject(old), &first);

    // Failures give no object.
    CBitmap empty;
    // An empty wrapper, a null pointer and a DC-less wrapper each give null rather than a previous
    // object.
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CBitmap*>(nullptr)), nullptr);
    CDC noDC;
    EXPECT_EQ(noDC.SelectObject(&first), nullptr);
    EXPECT_EQ(noDC.SelectObject(static_cast<CGdiObject*>(&red)), nullptr);
}

TEST_F(GdiWrappers, BitBltCopiesFromTheSourceWrapperAtTheGivenOffsets)
{
    ColorCanvas source(8, 8), target(8, 8);
    SetPixel(source.dc(), 5, 6, kRed);
    SetPixel(source.dc(), 6, 6, kBlue);
    // A 2x1 block is copied from source (5,6) to target (1,2): red lands at (1,2) and blue at
    // (2,2). (3,2) lies past the width and (1,3) past the height, so both stay white.
    EXPECT_TRUE(target.dc().BitBlt(1, 2, 2, 1, &source.dc(), 5, 6, SRCCOPY));
    EXPECT_EQ(target.at(1, 2), kRed);
    EXPECT_EQ(target.at(2, 2), kBlue);
    EXPECT_EQ(target.at(3, 2), kWhite);
    EXPECT_EQ(target.at(1, 3), kWhite);

    // No source for operations that need none.
    EXPECT_TRUE(target.dc().BitBlt(0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(target.at(0, 0), kBlack);
    // SRCCOPY reads a source, so a null source makes the call fail.
    EXPECT_FALSE(target.dc().BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// The colours a monochrome transfer uses are the ones set through the wrappers.
TEST_F(GdiWrappers, SetTextColorAndSetBkColorReachTheirDC)
{
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.CreateBitmap(2, 1, 1, 1, nullptr);
    CBitmap* old = mono.SelectObject(&mask);
    // In the monochrome bitmap, black is bit 0 and white is bit 1.
    SetPixel(mono, 0, 0, kBlack);
    SetPixel(mono, 1, 0, kWhite);

    ColorCanvas target(2, 1);
    // A new DC's text colour is black and its background colour is white, so these are the
    // previous values returned.
    EXPECT_EQ(target.dc().SetTextColor(kRed), kBlack);
    EXPECT_EQ(target.dc().SetBkColor(kBlue), kWhite);
    // In a monochrome-to-colour copy, 0 bits take the target's text colour (red) and 1 bits take
    // its background colour (blue).
    target.dc().BitBlt(0, 0, 2, 1, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), kRed);
    EXPECT_EQ(target.at(1, 0), kBlue);

    // Colour to monochrome: the source's background colour becomes 1 (white).
    SetPixel(target.dc(), 0, 0, kBlue);
    SetPixel(target.dc(), 1, 0, kRed);
    // With red as the source's background, pixel (1,0), which is red, becomes 1 (white). Pixel
    // (0,0), which is blue, becomes 0 (black).
    target.dc().SetBkColor(kRed);
    mono.BitBlt(0, 0, 2, 1, &target.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), kBlack);
    EXPECT_EQ(GetPixel(mono, 1, 0), kWhite);
    // Selecting the old bitmap back frees mask before it is destroyed.
    mono.SelectObject(old);
}

// Pixels are collected row by row, width times height values, so two canvases compare as whole
// images.
std::vector<COLORREF> PixelsOf(ColorCanvas& canvas, int width, int height)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(canvas.at(x, y));
    return pixels;
}

// The wrappers draw exactly what the calls they stand for draw.
TEST_F(GdiWrappers, DrawFrameControlAndDrawIconDrawAsTheSystemCallsDo)
{
    // One canvas is drawn through the wrappers and the other through the system calls. They are
    // compared pixel by pixel at 513.
    ColorCanvas viaWrapper(32, 32), direct(32, 32);
    RECT frame{2, 2, 30, 20};
    EXPECT_TRUE(viaWrapper.dc().DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH));
    // Each call gets its own rectangle with equal values.
    RECT same = frame;
    DrawFrameControl(direct.dc(), &same, DFC_BUTTON, DFCS_BUTTONPUSH);

    // An opaque red icon: a red colour image and an all-zero mask.
    CDC work;
    work.CreateCompatibleDC(nullptr);
    CBitmap color, andMask;
    color.CreateBitmap(16, 16, 1, 32, nullptr);
    andMask.CreateBitmap(16, 16, 1, 1, nullptr);
    RECT all{0, 0, 16, 16};
    CBitmap* old = work.SelectObject(&color);
    CBrush red(kRed);
    FillRect(work, &all, red);
    work.SelectObject(&andMask);
    // A mask of all 0 bits keeps nothing of the destination, so the icon is opaque.
    FillRect(work, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Both bitmaps are unselected before they go into the icon and are later released.
    work.SelectObject(old);
    // The fields are: an icon, hotspot (8,8), the mask, then the colour bitmap.
    ICONINFO info{TRUE, 8, 8, andMask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(viaWrapper.dc().DrawIcon(4, 24, icon));
    DrawIcon(direct.dc(), 4, 24, icon);
    DestroyIcon(icon);

    EXPECT_EQ(PixelsOf(viaWrapper, 32, 32), PixelsOf(direct, 32, 32));
    // (4,24) is the icon's top-left pixel and (3,24) lies just left of it.
    EXPECT_EQ(viaWrapper.at(4, 24), kRed);
    EXPECT_EQ(viaWrapper.at(3, 24), kWhite);
    // The frame spans 2..29 by 2..19, so (29,19) is its last pixel and must be drawn.
    EXPECT_NE(viaWrapper.at(29, 19), kWhite) << "the frame's dark edge";
    // Both a DC-less wrapper and a null icon make the call fail.
    EXPECT_FALSE(CDC().DrawIcon(0, 0, nullptr));
    CDC noDC;
    EXPECT_FALSE(noDC.DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH));
}

// The window DCs, on a window of a test class seen through a temporary CWnd.
class WindowDCs : public orva::test::UserTest
{
protected:
    // The tests read the screen at (100 + x, 50 + y) for client point (x, y).
    WindowDCs() { m_hwnd = CreateTopLevel(100, 50, 120, 80); }
    // The window is destroyed first, then the temporary CWnd that FromHandle made for it, and then
    // any GDI and DC temporaries.
    ~WindowDCs() override
    {
        DestroyWindow(m_hwnd);
        CWnd::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    }

    // RGB(255,0,0) is 0x0000FF, while kScreenRed is 0xFF0000. Screen values therefore hold red in
    // the high byte, unlike COLORREF.
    std::uint32_t At(int x, int y) const { return Screen().at(x, y); }

    HWND m_hwnd = nullptr;
};

constexpr std::uint32_t kScreenRed = 0xFF0000;
constexpr std::uint32_t kScreenBlue = 0x0000FF;

TEST_F(WindowDCs, CPaintDCPaintsTheInvalidAreaAndValidatesIt)
{
    // This drains the window's first paint, so the only paint left pending is for the rectangle
    // invalidated next.
    RunUntilIdle();
    RECT invalid{10, 10, 30, 20};
    InvalidateRect(m_hwnd, &invalid, TRUE);
    int paints = 0;
    log.Handle(m_hwnd,
               [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (message != WM_PAINT)
                       return std::nullopt;
                   ++paints;
                   // The CPaintDC fills m_ps. When it goes at the handler's return, painting ends
                   // and the area is validated, which is checked at 568.
                   CPaintDC dc(CWnd::FromHandle(hwnd));
                   EXPECT_NE(dc.m_hDC, nullptr);
                   EXPECT_EQ(dc.m_ps.hdc, dc.m_hDC);
                   EXPECT_TRUE(EqualRect(&dc.m_ps.rcPaint, &invalid));
                   EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
                   RECT client;
                   GetClientRect(hwnd, &client);
                   CBrush red(kRed);
                   FillRect(dc, &client, red); // clipped to the invalid area
                   return 0;
               });
    RunUntilIdle();
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(GetUpdateRect(m_hwnd, nullptr, FALSE)) << "validated";
    EXPECT_EQ(At(100 + 10, 50 + 10), kScreenRed);
    // (29,19) is the last pixel inside the invalid rectangle and (30,19) the first past its right
    // edge.
    EXPECT_EQ(At(100 + 29, 50 + 19), kScreenRed);
    EXPECT_NE(At(100 + 30, 50 + 19), kScreenRed);
}

TEST_F(WindowDCs, CClientDCDrawsOnTheWindowAndIsReleased)
{
    // This drains pending paints, so a later paint cannot touch the area drawn next.
    RunUntilIdle();
    const LiveObjects before = CountLiveObjects();
    {
        CClientDC dc(CWnd::FromHandle(m_hwnd));
        ASSERT_NE(dc.m_hDC, nullptr);
        EXPECT_EQ(CDC::FromHandle(dc), &dc);
        RECT r{0, 0, 5, 5};
        CBrush blue(kBlue);
        FillRect(dc, &r, blue);
        // A null window gives a DC for the whole screen, which is released at scope end as well.
        CClientDC screen(nullptr);
        EXPECT_NE(screen.m_hDC, nullptr) << "a DC of the screen";
    }
    // Both client DCs were released when they went.
    EXPECT_EQ(CountLiveObjects(), before);
    RunUntilIdle();
    EXPECT_EQ(At(100 + 4, 50 + 4), kScreenBlue);
    // (5,5) lies past the 5x5 rectangle.
    EXPECT_NE(At(100 + 5, 50 + 5), kScreenBlue);
}

// A window that is gone, or none at all, gives no DC and nothing to end.
TEST_F(WindowDCs, NoWindowGivesEmptyWindowDCs)
{
    HWND gone = CreateTopLevel(0, 0, 10, 10);
    DestroyWindow(gone);
    CWnd stale;
    // The handle is set directly, not through Attach, so no map entry points at stale.
    stale.m_hWnd = gone;
    const LiveObjects before = CountLiveObjects();
    {
        CPaintDC paint(&stale);
        EXPECT_EQ(paint.m_hDC, nullptr);
        CPaintDC none(nullptr);
        EXPECT_EQ(none.m_hDC, nullptr);
        CClientDC client(&stale);
        EXPECT_EQ(client.m_hDC, nullptr);
    }
    // The handle is cleared so that stale's destructor has no window to act on.
    stale.m_hWnd = nullptr;
    EXPECT_EQ(CountLiveObjects(), before);
}

} // namespace
