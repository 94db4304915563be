#pragma once

class QCoreApplication;

// Turns SIGTERM (what a desktop sends at log-out), SIGINT and SIGHUP into the end a Quit makes
// (endApplication): the handler only writes to a pipe, and a socket notifier on the loop ends
// the application from there. The notifier is served by every loop that runs, so the end comes
// also while a modal alert, a sheet or an open menu runs a loop of its own, which it ends too.
void installTerminationHandler(QCoreApplication& app);
