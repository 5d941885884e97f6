// The static objects of the order test program write here as they are built;
// the application checks the order when its InitInstance runs.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& ConstructionLog();
