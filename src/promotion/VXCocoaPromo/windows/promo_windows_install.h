#pragma once

// Makes the news and tools window controllers the package's shared windows (the model reaches
// them through promo_window_protocols.h) and names the main window they are placed beside.
// The program calls it once, when its main window exists. Main thread only.

class QWidget;

void installPromoWindows(QWidget* mainWindow);
