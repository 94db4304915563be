#pragma once

// The title of the disk access tab, looked up once and kept for the run.

#include <string>

class VXDiskAccessTabName {
public:
    static const std::string& name();
};
