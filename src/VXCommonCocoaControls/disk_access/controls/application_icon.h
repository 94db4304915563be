#pragma once

// The running application's own icon, where the access windows show "NSApplicationIcon": the
// bundle's icon (platform/application_icon.h), else the window icon, else the desktop theme's
// icon for an application, else none.

#include "foundation/image.h"

// The size an application icon is drawn from; views fit it into their bounds.
inline constexpr double kApplicationIconSize = 512;

// The null image when neither the application nor the theme has an icon.
Image applicationIconImage();
