// The relaunch helper: "relaunch PID [INSTANCE-NAME]" waits until the ending program has let go
// (its instance name on the session bus released, else its process ended), then becomes the
// application of its own bundle. It gives up after a while, so a relaunch the program did not
// carry out never fires later.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/relaunch/relaunch_helper.h"

int main(int argc, char** argv) {
    const std::optional<pid_t> pid =
        argc == 2 || argc == 3 ? relaunch_helper::parseProcessIdentifier(argv[1]) : std::nullopt;
    if (!pid) {
        std::fprintf(stderr, "usage: relaunch PID [INSTANCE-NAME]\n");
        return 2;
    }
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::optional<std::string> program = relaunch_helper::programBeside(self);
    if (!program) {
        std::fprintf(stderr, "relaunch: not inside an application bundle\n");
        return 1;
    }
    std::function<bool()> nameOwned;
    std::optional<QCoreApplication> app;
    if (argc == 3) {
        app.emplace(argc, argv);
        const QString name = QString::fromLocal8Bit(argv[2]);
        nameOwned = [name] {
            QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
            return bus != nullptr && bus->isServiceRegistered(name).value();
        };
    }
    if (!relaunch_helper::waitUntilReleased(*pid, nameOwned, relaunch_helper::kWaitLimitSeconds)) {
        std::fprintf(stderr, "relaunch: the program did not end; not starting it again\n");
        return 1;
    }
    app.reset();
    // The new instance outlives whoever started the helper.
    ::setsid();
    char* const arguments[] = {const_cast<char*>(program->c_str()), nullptr};
    ::execv(program->c_str(), arguments);
    std::perror("relaunch");
    return 1;
}
