#pragma once

class QCoreApplication;

// Turns SIGTERM and SIGINT into a clean quit of the Qt event loop: the handler only
// writes to a pipe, and a socket notifier on the loop calls quit().
void installTerminationHandler(QCoreApplication& app);
