#pragma once

// The main menu of the main window: built into its menu bar, with the sidebar as the first
// delegate and then the content view of the current location and the collection controller;
// the items whose target is the window itself are validated and carried out by the window's
// commands.
// The caller keeps the controller and drops it before the window, which owns those delegates.

#include <memory>

class MainMenuController;
class MainWindow;

std::unique_ptr<MainMenuController> installMainMenu(MainWindow& window);
