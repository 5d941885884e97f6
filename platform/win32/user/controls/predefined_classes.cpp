// The system's predefined window classes. Each class's own file defines its
// window procedure and a registration function that calls
// RegisterSystemClass; list those calls here.
#include "user/controls/control_classes.h"
#include "user/core/window_system.h"

namespace orva::user
{

void RegisterSystemClasses()
{
    dialogs::RegisterDialogClass();
    controls::RegisterButtonClass();
    controls::RegisterStaticClass();
}

} // namespace orva::user
