// The system's predefined window classes. Each class's own file defines its
// window procedure and a registration function that calls
// RegisterSystemClass; list those calls here.
#include "user/controls/controls.h"
#include "user/core/window_system.h"
#include "user/dialogs/dialogs.h"

namespace orva::user::controls
{

void RegisterSystemClasses()
{
    dialogs::RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
}

} // namespace orva::user::controls
