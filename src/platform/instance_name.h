#pragma once

// The session-bus name that the running program of this user holds while it runs, so that a
// later launch hands over to it (app/handshake) and a relaunch waits for it to be let go
// (promotion/support). It carries the user's id: another user on a shared bus, and every other
// session, gets a program of its own.

#include <string>

namespace platform {

std::string singleInstanceBusName();

}  // namespace platform
