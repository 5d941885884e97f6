// Registration of the dialog manager's predefined classes: the dialog class
// (WC_DIALOG, "#32770"), "Button" and "Static". RegisterSystemClasses calls
// these; the classes' window procedures live in their own files.
#pragma once

namespace orva::user::dialogs
{

void RegisterDialogClass();

} // namespace orva::user::dialogs

namespace orva::user::controls
{

void RegisterButtonClass();
void RegisterStaticClass();

} // namespace orva::user::controls
