#include "order_log.h"

std::vector<std::string>& ConstructionLog()
{
    // Made on first use, so it is there for the first static object.
    static std::vector<std::string> log;
    return log;
}
