#pragma once

namespace testsupport {

// The test mains' last step: lets the work tests left on the dispatch queues finish before the
// process destroys its static objects, and answers the run's status (a failure when that work
// did not end in time).
int finishRun(int status);

}  // namespace testsupport
