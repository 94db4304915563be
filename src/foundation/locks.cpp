/*
 * Supplies one process-wide instance whose assertion call ignores both arguments.
 */
#include "foundation/locks.h"

VXAssert& VXAssert::shared() {
    static VXAssert instance;
    return instance;
}

void VXAssert::assertWithCondition(bool, const std::string&) {}
