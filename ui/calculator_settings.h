// Where the calculator keeps its settings: values of one section under the
// application's registry key, HKEY_CURRENT_USER\Software\ORVANUME\<application>.
// The application reads them at start; the colour mode is stored at the end,
// the method of counting as soon as the user chooses it.
#pragma once

#include <afx.h>

const LPCTSTR REGISTRY_KEY = "ORVANUME";
const LPCTSTR OPTIONS_SECTION = "NUME_Options";
const LPCTSTR COLOR_MODE_ENTRY = "ColorMode"; // DWORD: 1 colour, else black
const LPCTSTR METHOD_ENTRY = "Method";        // DWORD: METHOD_GREAT ... METHOD_REDUCED
