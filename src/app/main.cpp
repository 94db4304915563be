#include <QApplication>
#include <string>
#include <vector>

#include "app/launch_arguments.h"
#include "app/main_window.h"
#include "app/termination.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordwell"));
    installTerminationHandler(app);

    // Kept for the start-scanning handshake, which picks them up once it exists.
    const LaunchArguments launch = LaunchArguments::parse(arguments);
    (void)launch;

    MainWindow window;
    window.show();
    return app.exec();
}
