/*
 * Finds the screen to use, judges its pixel density, and names processor architectures. The
 * architecture is fixed by the preprocessor at build time, while the screen is looked up afresh at
 * each call.
 */
#include "VXCocoaPackage/views/screen_extension.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

QScreen* vxActiveScreen() {
    // Focus window and screens belong to a QGuiApplication; with no application, or a console-only
    // QCoreApplication, the answer is null.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->screen()) return focus->screen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

// A null screen counts as high-density, so the result of vxActiveScreen can be passed straight in.
bool isRetinaDisplay(const QScreen* screen) { return screen == nullptr || screen->devicePixelRatio() > 1.0; }

std::string architectureDescription(std::int64_t code) {
    switch (code) {
    case architecture_code::i386: return "i386";
    case architecture_code::ppc: return "ppc";
    case architecture_code::x86_64: return "x86_64";
    case architecture_code::arm64: return "arm64";
    case architecture_code::ppc64: return "ppc64";
    default: return "unknown";
    }
}

std::int64_t executableArchitecture() {
#if defined(__x86_64__)
    return architecture_code::x86_64;
#elif defined(__aarch64__)
    return architecture_code::arm64;
#elif defined(__i386__)
    return architecture_code::i386;
#elif defined(__powerpc64__)
    return architecture_code::ppc64;
#elif defined(__powerpc__)
    return architecture_code::ppc;
#else
    // architectureDescription turns this 0 into "unknown".
    return 0;
#endif
}

std::string executableArchitectureDescription() { return architectureDescription(executableArchitecture()); }
