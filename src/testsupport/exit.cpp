#include "testsupport/exit.h"

#include <cstdio>

#include "platform/dispatch.h"

namespace testsupport {

int finishRun(int status) {
    // A test may end while a request it started to a closed port is still being refused.
    if (!platform::finishDispatchedWorkForExit(platform::Seconds(30))) {
        std::fprintf(stderr, "testsupport: work on the dispatch queues was still running at exit\n");
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace testsupport
