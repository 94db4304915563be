#pragma once

// The desktop file manager's properties window for items, over D-Bus
// (org.freedesktop.FileManager1, ShowItemProperties).

#include <string>
#include <vector>

// Asks for the properties of the items (file URIs) and waits a few seconds at most for the
// answer; false when no file manager on the session bus answered.
bool showItemProperties(const std::vector<std::string>& fileURIs);
