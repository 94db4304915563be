#pragma once

// The application's own icon: what a window, an alert or the consent window shows as "the
// application icon".
//
// - Drawn once (resources/com.velmora.ordwell.svg) and rendered at build into the hicolor sizes,
//   which the bundle carries under Resources/icons/hicolor/ and the install step puts into the
//   desktop's icon theme, named kApplicationIconName as the desktop entry's Icon= says.
// - applicationIcon() is the bundle's icon at every size it has; a test or tool outside a bundle
//   (or a bundle without it) gets the null icon. Main thread (it reads the bundle once).

#include <QIcon>

namespace platform {

inline constexpr const char* kApplicationIconName = "com.velmora.ordwell";
// The sizes of the hicolor theme the build renders, in pixels.
inline constexpr int kApplicationIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

QIcon applicationIcon();

}  // namespace platform
