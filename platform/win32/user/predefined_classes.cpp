// The system's predefined window classes. Each class's own file defines its
// window procedure and a registration function that calls
// RegisterSystemClass; list those calls here.
#include "window_system.h"

namespace orva::user
{

void RegisterSystemClasses() {}

} // namespace orva::user
