// The calculator's context menu as a person finds it on the screen: where it
// is open, its item rows, and what each row shows, read off its pixels.
#pragma once

#include "program_run.h"

#include <optional>
#include <string>
#include <vector>

namespace orva::test
{

// A right click on the dialog's background, away from keys and fields.
void RightClickBackground(ProgramRun& p);

// The open popup menu's place on the screen, as the desktop shows it.
std::optional<RECT> OpenMenu(const ProgramRun& p);

// One item of the open menu, top to bottom; separators are left out.
struct MenuRow
{
    int top = 0, bottom = 0; // screen rows that hold the item's ink
    bool enabled = false;    // drawn in the menu's text colour; grayed items have none of it
    bool checked = false;    // a mark in the column left of the text
};
std::vector<MenuRow> MenuRows(const ProgramRun& p, const RECT& menu);

// Whether the row shows `text` in the menu font and text colour with blank
// columns on both sides, as a whole word.
bool RowShows(const ProgramRun& p, const RECT& menu, const MenuRow& row, const std::string& text);

} // namespace orva::test
