/*
 * Checks for an empty function, whose call would throw, before delegating.
 */
#include "VXCocoaPackage/views/appearance_extension.h"

void objcWithAppAppearance(const std::function<void()>& block) {
    if (!block) return;
    withAppAppearance(block);
}
