#include "VXCocoaPackage/sheets/transparent_window.h"

#include <QVBoxLayout>

Qt::WindowFlags TransparentWindow::fixedFlags() {
    return Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
}

TransparentWindow::TransparentWindow(QWidget* parent, Qt::WindowFlags /*flags*/)
    : QWidget(parent, fixedFlags()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

TransparentWindowContentView::TransparentWindowContentView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TransparentWindowContentView::paintEvent(QPaintEvent* /*event*/) {}

TransparentWindowController::TransparentWindowController() : window_(new TransparentWindow) {
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TransparentWindowContentView);
}

TransparentWindowController::~TransparentWindowController() = default;
