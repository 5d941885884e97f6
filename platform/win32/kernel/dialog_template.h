// Reads a dialog template (RT_DIALOG) as Windows lays it out: the extended
// form (DLGTEMPLATEEX and DLGITEMTEMPLATEEX) and the classic one (DLGTEMPLATE
// and DLGITEMTEMPLATE). Creating the dialog and its controls from it is the
// window system's job.
#pragma once

#include "name_or_ordinal.h"

#include <optional>
#include <span>
#include <vector>

namespace orva::kernel
{

// Predefined control classes as template ordinals.
inline constexpr WORD kButtonClassOrdinal = 0x0080;
inline constexpr WORD kEditClassOrdinal = 0x0081;
inline constexpr WORD kStaticClassOrdinal = 0x0082;
inline constexpr WORD kListBoxClassOrdinal = 0x0083;
inline constexpr WORD kScrollBarClassOrdinal = 0x0084;
inline constexpr WORD kComboBoxClassOrdinal = 0x0085;

struct DialogItemTemplate
{
    DWORD helpId = 0; // extended templates only
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD id = 0;                       // a classic template's 16-bit id, widened without sign
    NameOrOrdinal windowClass;
    NameOrOrdinal title; // text, or the ordinal of a resource (a bitmap, an icon)
    std::span<const BYTE> creationData;
};

struct DialogTemplate
{
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false; // DS_SETFONT (also part of DS_SHELLFONT)
    WORD pointSize = 0;
    WORD weight = 0;  // extended templates only
    BYTE italic = 0;  // extended templates only
    BYTE charSet = 0; // extended templates only
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

// Fails when the data ends early or does not hold as many items as it says.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data);

} // namespace orva::kernel
