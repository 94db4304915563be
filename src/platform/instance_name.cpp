/*
 * Appends the real user id in decimal, so uid 1000 gives a name ending in "u1000".
 */
#include "platform/instance_name.h"

#include <unistd.h>

namespace platform {

std::string singleInstanceBusName() { return "com.velmora.ordwell.Instance.u" + std::to_string(::getuid()); }

}  // namespace platform
