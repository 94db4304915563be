#pragma once

// Tests only: while it lives, the links that VXWorkspace::openURL hands to xdg-open are caught
// here (as URLs, in order) and nothing is started.

#include <QString>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"

class OpenedLinks {
    struct Launcher : WorkspaceLauncher {
        std::vector<QUrl> urls;
        bool spawnDetached(const std::vector<std::string>& argv) override {
            if (argv.size() == 2 && argv[0] == "xdg-open") urls.push_back(QUrl(QString::fromStdString(argv[1])));
            return true;
        }
    };

public:
    OpenedLinks() { VXWorkspace::setLauncherForTesting(launcher_); }
    ~OpenedLinks() { VXWorkspace::setLauncherForTesting(nullptr); }
    OpenedLinks(const OpenedLinks&) = delete;
    OpenedLinks& operator=(const OpenedLinks&) = delete;

private:
    std::shared_ptr<Launcher> launcher_ = std::make_shared<Launcher>();

public:
    const std::vector<QUrl>& urls = launcher_->urls;
};
