#pragma once

// The pages' desktop in the program: the plain one, plus the maker's applications started from
// their desktop entries.

#include "web/page/page_workspace.h"

class DesktopPageWorkspace final : public PageWorkspace {
public:
    bool openApp(const std::string& bundleId) override;
    bool isAppInstalled(const std::string& bundleId) override;
};
