/*
 * Checks on real widgets that the sidebar's menu actions depend on the keyboard focus and on the
 * list being expanded. The text field is there to take the focus away from the list, and the steps
 * build on one another, from field to list to collapsed and back.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "app/menu/sidebar_menu_delegate.h"
#include "sidebar/plain_volumes_table.h"
#include "testsupport/temp_home.h"

namespace {

using T = MainMenuActionType;

TEST(SidebarMenuDelegateTest, OffersFinderAndInformationOnlyWhileItsListHasTheFocus) {
    testsupport::TempDir home;
    PlainVolumesTable table(home.str());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QListWidget* list = table.makeView(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(field);
    // isVisible() is true only if the parents are shown too, so the checks below need a shown
    // window.
    window.show();
    SidebarMenuDelegate sidebar(table, list);

    field->setFocus();
    EXPECT_FALSE(sidebar.canPerformMainMenuAction(T::showInFinder, nullptr));
    list->setFocus();
    for (T action : {T::showInFinder, T::showInformation})
        EXPECT_TRUE(sidebar.canPerformMainMenuAction(action, nullptr)) << int(action);
    for (T action : {T::quickLook, T::copyToFolder, T::remove, T::find, T::none})
        EXPECT_FALSE(sidebar.canPerformMainMenuAction(action, nullptr)) << int(action);
    sidebar.performMainMenuAction(T::showInFinder);  // no selected row: nothing

    EXPECT_FALSE(sidebar.isMenuInCollapedMode());
    // This first switch hides the list, which also ends the offer made while it had the focus.
    sidebar.switchMenuSizeMode();
    EXPECT_TRUE(sidebar.isMenuInCollapedMode());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(sidebar.canPerformMainMenuAction(T::showInFinder, nullptr));
    sidebar.switchMenuSizeMode();
    EXPECT_TRUE(list->isVisible());
}

}  // namespace
