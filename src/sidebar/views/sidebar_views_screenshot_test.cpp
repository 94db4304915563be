/*
 * Renders the sidebar's views in real windows and saves a picture of each for every screenshot
 * look. Each test sets a look, builds the views under it, shows the window, waits until it is
 * exposed, then sets hover by hand where a picture needs it and grabs. The table goes through a
 * shared helper, called once per width; the two button tests build their windows inline.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "design_tokens/figma_color.h"
#include "scan/locations/volume_item.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/left_menu_background_view.h"
#include "sidebar/views/show_hide_diagram_btn.h"
#include "sidebar/views/switch_left_menu_width_state.h"
#include "sidebar/views/volume_item_cell_view.h"
#include "sidebar/views/volume_item_row_view.h"
#include "sidebar/views/volumes_section_cell_view.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"

namespace {

// Reports a scan in progress, so the cells are drawn as they look while a scan is running. Start
// and stop stay empty because no button is pressed here.
struct ScanRunning : VolumeItemCellViewListener {
    bool hasProccessingVolume() const override { return true; }
    void startScanItem(const std::shared_ptr<TopLevelItem>&) override {}
    void stopScanItem(const std::shared_ptr<TopLevelItem>&) override {}
};

struct Headers : CCTableViewDelegate {
    std::optional<bool> tableViewShouldSelectRow(const CCTableView&, int row) const override {
        // Rows 0 and 4 are the headers, the null entries of the item list in writeTable; moving a
        // header there means changing it here too.
        return row != 0 && row != 4;
    }
};

// The palette keeps a fixed QColor, so this has to run after the look is in place, on a window
// built anew for each look.
void paintSidebarGround(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, FigmaColor::varLeftsidebarBg.color().qColor());
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// Hands back the same item it changed, so that a state can be set inside the initializer list.
std::shared_ptr<TopLevelItem> location(std::shared_ptr<TopLevelItem> item, ScanningState state) {
    item->setScanningState(state);
    return item;
}

// A header, a selected, a hovered, a scanning and a scanned row, another header and a plain row.
void writeTable(int width, bool collapsed, const char* name, const ScreenshotLook& look) {
    QWidget window;
    paintSidebarGround(window);
    // Seven rows of 36 make 252, so all rows fit the window; the row heights set further down have
    // to match.
    window.resize(width, 7 * 36);
    ManualQueue queue;
    QStandardItemModel model(7, 1);
    auto* table = new VolumesTableView(&window, queue);
    table->setItemDelegate(new VolumeItemRowView(table));
    table->setModel(&model);
    // The local pointer keeps the delegate alive until the picture is taken.
    const auto headers = std::make_shared<Headers>();
    table->setTableDelegate(headers);
    table->setGeometry(0, 0, width, 7 * 36);
    const auto menuCollapsed = std::make_shared<SimpleObservableBoolean>(collapsed);
    const auto listener = std::make_shared<ScanRunning>();
    // The index is the table row, and a null entry stands for a header. The list must hold seven
    // entries, as the loop below indexes it by row.
    const std::vector<std::shared_ptr<TopLevelItem>> items = {
        nullptr,
        location(VolumeItem::initWithPath("/media/System", "System", 500, 200, 0), ScanningState::Finished),
        location(VolumeItem::initWithPath("/media/Backup", "Backup", 500, 200, 0), ScanningState::NeverScanned),
        location(VolumeItem::initWithPath("/media/USB stick with a rather long name", "USB stick with a rather long name", 50, 20, 0),
                 ScanningState::Scanning),
        nullptr,
        location(FolderItem::initWithPath("/home/ann/Pictures", "Pictures", 0, 0, 0), ScanningState::Finished),
        location(FolderItem::initWithPath("/home/ann/Downloads", "Downloads", 0, 0, 0), ScanningState::Cancelled),
    };
    // Holds the location cells only, so its index is not the row: rows 1, 2, 3, 5 and 6 become
    // cells 0 to 4.
    std::vector<VolumeItemCellView*> cells;
    for (int row = 0; row < 7; ++row) {
        if (!items[row]) {
            auto* header = new VolumesSectionCellView;
            header->configureWithTitle(row == 0 ? "Storages" : "Favorite folders", row == 0 ? 1 : 2, menuCollapsed);
            // The table takes ownership of an index widget, which is why the header and the cells
            // are created without a parent.
            table->setIndexWidget(model.index(row, 0), header);
            continue;
        }
        auto* cell = new VolumeItemCellView;
        // Set before configureWith, which asks the listener whether a scan is running when it
        // updates the action controls.
        cell->setListener(listener);
        cell->configureWith(items[row], menuCollapsed);
        table->setIndexWidget(model.index(row, 0), cell);
        cells.push_back(cell);
    }
    for (int row = 0; row < 7; ++row) table->setRowHeight(row, 36);
    window.show();
    // A failed assertion leaves only this helper, which must return void for it; the calling test
    // goes on with its next picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    queue.runNow();
    table->selectRow(1, false);
    table->highlightController().setHiglightedRow(2);
    // Cell 1 sits in row 2, the row highlighted above; the row's highlight and the cell's hover
    // are set separately. This comes after the window is shown because a resize tests the real
    // pointer again and would overwrite the hover.
    cells[1]->setIsHovered(true);
    EXPECT_TRUE(saveScreenshot(window.grab().toImage(), QString::fromUtf8(name), look.suffix));
}

}  // namespace

TEST(SidebarViewsScreenshotTest, TheTableWideAndCollapsed) {
    ProgramPictures pictures;
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        writeTable(240, false, "sidebar/volumes_table_wide", look);
        // The narrow width goes with the collapsed flag, under which the cells hide their names
        // and keep their icons.
        writeTable(80, true, "sidebar/volumes_table_collapsed", look);
    }
}

TEST(SidebarViewsScreenshotTest, TheChooseFolderButtonPlainHoveredAndCollapsed) {
    ProgramPictures pictures;
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        QWidget window;
        paintSidebarGround(window);
        window.resize(240, 150);
        const auto collapsed = std::make_shared<SimpleObservableBoolean>(true);
        ChooseOtherFolderButton* buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i] = CustomButton::create<ChooseOtherFolderButton>(&window);
            // The tops fall at 12, 58 and 104, so the last button ends at 140 inside the 150 high
            // window. The third is 46 wide instead of 200, to suit the collapsed state it gets
            // below.
            buttons[i]->setGeometry(20, 12 + i * 46, i == 2 ? 46 : 200, 36);
            buttons[i]->awakeFromNib();
        }
        buttons[2]->setIsMenuCollapsed(collapsed);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        buttons[1]->setIsHovered(true);
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), QStringLiteral("sidebar/choose_folder_button"), look.suffix));
    }
}

TEST(SidebarViewsScreenshotTest, TheLeftMenuButtonsOnTheirPanelsInBothWidths) {
    ProgramPictures pictures;
    const auto defaults = platform::UserDefaults::standard();
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        for (const bool collapsed : {false, true}) {
            // Written before the buttons are built: they use the standard defaults too, and the
            // width switch reads its hint from there.
            defaults->setBool(collapsed, LeftMenuButton::kMenuCollapsedKey);
            QWidget window;
            paintSidebarGround(window);
            window.resize(130, 76);
            ManualQueue queue;
            auto* widthPanel = new LeftMenuBackgroundView(&window);
            auto* diagramPanel = new LeftMenuBackgroundView(&window);
            // Created after the panels, since later siblings are stacked above earlier ones. Each
            // 28 wide button is centred on its 40 wide panel: 16 + (40 - 28) / 2 = 22.
            auto* widthSwitch = new SwitchLeftMenuWidthState(&window, queue);
            auto* diagramButton = new ShowHideDiagramBtn(&window, queue);
            widthPanel->setGeometry(16, 18, 40, 40);
            diagramPanel->setGeometry(70, 18, 40, 40);
            widthSwitch->setGeometry(22, 24, 28, 28);
            diagramButton->setGeometry(76, 24, 28, 28);
            widthSwitch->setBgView(widthPanel);
            diagramButton->setBgView(diagramPanel);
            widthSwitch->awakeFromNib();
            diagramButton->awakeFromNib();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(300);  // past the cross-fade
            EXPECT_TRUE(saveScreenshot(window.grab().toImage(),
                                       collapsed ? QStringLiteral("sidebar/left_menu_buttons_collapsed")
                                                 : QStringLiteral("sidebar/left_menu_buttons_wide"),
                                       look.suffix));
        }
    }
    // The loop ends with true stored; removing the key keeps that from reaching later tests that
    // read the same defaults.
    defaults->removeObjectForKey(LeftMenuButton::kMenuCollapsedKey);
}
