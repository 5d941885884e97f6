// Message maps: the tables that bind window messages and commands to handler
// member functions, and the macros that build them. Each entry carries a small
// function that unpacks the message's parameters and calls the handler, so a
// handler declared with the wrong signature fails to compile at its entry.
// The dispatch that searches the tables is in cmd_target.cpp and wnd_core.cpp.
#pragma once

#include <windows.h>

#include "afxtypes.h"

#include <type_traits>

class CCmdTarget;
class CWnd;
class CDC;

#define afx_msg

// Reflected messages are looked up as WM_REFLECT_BASE plus the message that
// the control's parent received.
#define WM_REFLECT_BASE 0xBC00
// Every WM_CTLCOLOR* message is handled by one WM_CTLCOLOR entry, which hands
// the control type (CTLCOLOR_*) to its handler.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
// The notification code of a command from a menu, an accelerator, or posted.
#define CN_COMMAND 0

namespace afx_detail
{

// A message as it reached the window, before its parameters are unpacked.
struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace afx_detail

// Unpacks the message, calls the handler, stores what the window procedure
// returns; FALSE when the handler declined (a reflected WM_CTLCOLOR* handler
// that returned no brush).
typedef BOOL (*AFX_PMSGCALL)(CCmdTarget* pTarget, const afx_detail::Message& msg, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // the window message, WM_COMMAND, or WM_REFLECT_BASE plus one
    UINT nCode;    // the notification code of command entries
    UINT nID;      // the first and last control or command id of command entries
    UINT nLastID;
    AFX_PMSGCALL pfnCall; // null at the end of a table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)(); // null for the root of the class tree
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg reports instead of dispatching when asked only whether a
// command has a handler.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

namespace afx_detail
{

template <class F> struct MemberTraits
{
    static constexpr bool isMember = false;
};
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)>
{
    static constexpr bool isMember = true;
    using Class = C;
    using Signature = R(A...);
};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...) noexcept> : MemberTraits<R (C::*)(A...)>
{
};

// True when Fn is a member function of T or of one of its bases, with exactly
// the signature Sig.
template <class T, class Sig, auto Fn> constexpr bool IsHandler()
{
    using Traits = MemberTraits<decltype(Fn)>;
    if constexpr (Traits::isMember)
        return std::is_base_of_v<typename Traits::Class, T> &&
               std::is_same_v<typename Traits::Signature, Sig>;
    else
        return false;
}

template <class T> T* Target(CCmdTarget* pTarget)
{
    return static_cast<T*>(pTarget);
}

// Defined in wnd_core.cpp: the wrappers a handler receives, temporary objects
// for handles that no framework object is attached to.
CDC* DCFromWParam(WPARAM wParam);
CWnd* WndFromLParam(LPARAM lParam);
CWnd* WndFromWParam(WPARAM wParam);
UINT CtlColorType(UINT message);

template <class T, auto Fn> struct VoidHandler
{
    static_assert(IsHandler<T, void(), Fn>(), "this entry's handler must be void f()");
    static BOOL Call(CCmdTarget* pTarget, const Message&, LRESULT* pResult)
    {
        (Target<T>(pTarget)->*Fn)();
        *pResult = 0;
        return TRUE;
    }
};

template <class T, auto Fn> struct SysCommandHandler
{
    static_assert(IsHandler<T, void(UINT, LPARAM), Fn>(),
                  "ON_WM_SYSCOMMAND needs void OnSysCommand(UINT nID, LPARAM lParam)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        (Target<T>(pTarget)->*Fn)(static_cast<UINT>(msg.wParam), msg.lParam);
        *pResult = 0;
        return TRUE;
    }
};

template <class T, auto Fn> struct QueryDragIconHandler
{
    static_assert(IsHandler<T, HCURSOR(), Fn>(),
                  "ON_WM_QUERYDRAGICON needs HCURSOR OnQueryDragIcon()");
    static BOOL Call(CCmdTarget* pTarget, const Message&, LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>((Target<T>(pTarget)->*Fn)());
        return TRUE;
    }
};

template <class T, auto Fn> struct CtlColorHandler
{
    static_assert(IsHandler<T, HBRUSH(CDC*, CWnd*, UINT), Fn>(),
                  "ON_WM_CTLCOLOR needs HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>((Target<T>(pTarget)->*Fn)(
            DCFromWParam(msg.wParam), WndFromLParam(msg.lParam), CtlColorType(msg.message)));
        return TRUE;
    }
};

// A control's own answer to its parent's WM_CTLCOLOR*: no brush lets the
// parent answer.
template <class T, auto Fn> struct CtlColorReflectHandler
{
    static_assert(IsHandler<T, HBRUSH(CDC*, UINT), Fn>(),
                  "ON_WM_CTLCOLOR_REFLECT needs HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        HBRUSH brush =
            (Target<T>(pTarget)->*Fn)(DCFromWParam(msg.wParam), CtlColorType(msg.message));
        *pResult = reinterpret_cast<LRESULT>(brush);
        return brush != nullptr;
    }
};

template <class T, auto Fn> struct MouseHandler
{
    static_assert(IsHandler<T, void(UINT, CPoint), Fn>(),
                  "mouse message entries need void f(UINT nFlags, CPoint point)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        (Target<T>(pTarget)->*Fn)(static_cast<UINT>(msg.wParam),
                                  CPoint(static_cast<DWORD>(msg.lParam)));
        *pResult = 0;
        return TRUE;
    }
};

// WM_CONTEXTMENU: the window asked in, and the screen point (-1, -1 from the
// keyboard).
template <class T, auto Fn> struct ContextMenuHandler
{
    static_assert(IsHandler<T, void(CWnd*, CPoint), Fn>(),
                  "ON_WM_CONTEXTMENU needs void OnContextMenu(CWnd* pWnd, CPoint pos)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        (Target<T>(pTarget)->*Fn)(WndFromWParam(msg.wParam),
                                  CPoint(static_cast<DWORD>(msg.lParam)));
        *pResult = 0;
        return TRUE;
    }
};

template <class T, auto Fn> struct DrawItemHandler
{
    static_assert(IsHandler<T, void(int, LPDRAWITEMSTRUCT), Fn>(),
                  "ON_WM_DRAWITEM needs void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        (Target<T>(pTarget)->*Fn)(static_cast<int>(msg.wParam),
                                  reinterpret_cast<LPDRAWITEMSTRUCT>(msg.lParam));
        *pResult = TRUE;
        return TRUE;
    }
};

template <class T, auto Fn> struct MessageHandler
{
    static_assert(IsHandler<T, LRESULT(WPARAM, LPARAM), Fn>(),
                  "ON_MESSAGE needs LRESULT f(WPARAM wParam, LPARAM lParam)");
    static BOOL Call(CCmdTarget* pTarget, const Message& msg, LRESULT* pResult)
    {
        *pResult = (Target<T>(pTarget)->*Fn)(msg.wParam, msg.lParam);
        return TRUE;
    }
};

} // namespace afx_detail

// In a class declaration: the class has a message map of its own. Leaves the
// declaration in protected access, as the framework's own macro does.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                           \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// In the class's source file: the entries between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP are searched first, then those of baseClass's map.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                         \
    {                                                                                              \
        typedef theClass ThisClass;                                                                \
        typedef baseClass TheBaseClass;                                                            \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>,                                  \
                      "BEGIN_MESSAGE_MAP names a class that is not a base");                       \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The macro closes what BEGIN_MESSAGE_MAP opened.
// clang-format off
#define END_MESSAGE_MAP()                                                                          \
            {0, 0, 0, 0, nullptr}};                                                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,                    \
                                              &_messageEntries[0]};                                \
        return &messageMap;                                                                        \
    }
// clang-format on

// Commands and control notifications (WM_COMMAND). memberFxn may be a plain
// name (OnClear) or name a base class (CWinApp::OnHelp).
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                         \
     &::afx_detail::VoidHandler<ThisClass, &ThisClass::memberFxn>::Call},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id),     \
     &::afx_detail::VoidHandler<ThisClass, &ThisClass::memberFxn>::Call},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)

// A control's own handling of the notification it sent its parent. The
// parent's entries for it are then not reached.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0,                           \
     &::afx_detail::VoidHandler<ThisClass, &ThisClass::memberFxn>::Call},

// Any message, to LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {static_cast<UINT>(message), 0, 0, 0,                                                          \
     &::afx_detail::MessageHandler<ThisClass, &ThisClass::memberFxn>::Call},

// Window messages, each to its handler of the conventional name.
#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0, 0, 0,                                                                       \
     &::afx_detail::SysCommandHandler<ThisClass, &ThisClass::OnSysCommand>::Call},
#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, 0, &::afx_detail::VoidHandler<ThisClass, &ThisClass::OnPaint>::Call},
#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, 0, 0,                                                                    \
     &::afx_detail::QueryDragIconHandler<ThisClass, &ThisClass::OnQueryDragIcon>::Call},
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLOR, 0, 0, 0, &::afx_detail::CtlColorHandler<ThisClass, &ThisClass::OnCtlColor>::Call},
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                       \
     &::afx_detail::CtlColorReflectHandler<ThisClass, &ThisClass::CtlColor>::Call},
#define ON_WM_MOUSEMOVE()                                                                          \
    {WM_MOUSEMOVE, 0, 0, 0, &::afx_detail::MouseHandler<ThisClass, &ThisClass::OnMouseMove>::Call},
#define ON_WM_CONTEXTMENU()                                                                        \
    {WM_CONTEXTMENU, 0, 0, 0,                                                                      \
     &::afx_detail::ContextMenuHandler<ThisClass, &ThisClass::OnContextMenu>::Call},
#define ON_WM_DRAWITEM()                                                                           \
    {WM_DRAWITEM, 0, 0, 0, &::afx_detail::DrawItemHandler<ThisClass, &ThisClass::OnDrawItem>::Call},
#define ON_WM_NCDESTROY()                                                                          \
    {WM_NCDESTROY, 0, 0, 0, &::afx_detail::VoidHandler<ThisClass, &ThisClass::OnNcDestroy>::Call},
