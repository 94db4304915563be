#include "app/window/main_window.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Ordwell"));
    setObjectName(QStringLiteral("MainWindow"));
    setMinimumSize(800, 500);
    resize(1100, 700);
}
