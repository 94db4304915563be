#pragma once

// The application's two calls of the bundle rename: at program entry, before anything else
// exists, and the offer in the launch sequence after consent.
// On Linux: a package manager installs the program under its own name, so there is nothing to
// rename; the offer comes only for an application folder with an outdated name, which no install
// makes.

#include <QObject>

class AppBundleRenameService {
public:
    // True when the bundle got its new name and the renamed program was started: end now.
    static bool relaunchIfRenamed();
    // The offer on the window (none: nothing), with the administrator road and the maker's alert.
    static void presentOfferIfNeededIn(QObject* window);
};
