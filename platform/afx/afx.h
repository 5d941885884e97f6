// The framework's core: its string, the root class and the exceptions that
// the other framework headers build on, and the diagnostic macros.
#pragma once

#include <windows.h>

#include "afxstr.h"

// The calling convention of the framework's global functions (DDX_Text ...).
#ifndef AFXAPI
#define AFXAPI WINAPI
#endif

// Static construction order. The application object is built before the
// program's other static objects, and objects marked AFX_INIT_AFTER_APP right
// after it, in declaration order within a file, whatever order the linker
// gives the files; they are destroyed in the reverse order:
//     CMyApp theApp AFX_INIT_APP;
//     const CString g_names[3] AFX_INIT_AFTER_APP = {...};
// The framework's own globals need no place in that order: the application
// pointer is constant-initialised, and the thread state and the handle maps
// are made when first used. Every compiler the tree builds with (GCC and
// Clang, the MinGW-w64 cross compiler among them) has init_priority; for
// another, both macros expand to nothing and the linker's order holds.
#if defined(__GNUC__)
#define AFX_INIT_APP __attribute__((init_priority(200)))
#define AFX_INIT_AFTER_APP __attribute__((init_priority(201)))
#else
#define AFX_INIT_APP
#define AFX_INIT_AFTER_APP
#endif

// Diagnostics are checked only in debug builds; VERIFY still evaluates its
// expression in every build.
#ifdef _DEBUG
#include <cassert>
#define ASSERT(f) assert(f)
#define VERIFY(f) assert(f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)

// The root of the framework's class tree.
class CObject
{
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Exceptions are thrown by pointer, as the framework does; whoever catches one
// calls Delete.
class CException : public CObject
{
public:
    void Delete() { delete this; }
};

// Ends a data exchange whose validation failed; UpdateData catches it.
class CUserException : public CException
{
};

[[noreturn]] void AFXAPI AfxThrowUserException();
