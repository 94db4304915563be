/*
 * Checks the look rules on their own, then the cells that apply them, by driving real widgets and
 * reading back their labels, tooltips, object names and visibility. A Row gathers a location, a
 * recording listener, a collapse state and a cell already configured with them; a test then
 * changes hover, selection or a flag and compares. The later tests put the section header through
 * the same collapse states and cover escaping, a missing picture and the reuse pool.
 */
#include <gtest/gtest.h>

#include <QTextDocument>

#include <filesystem>
#include <memory>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "scan/locations/volume_item.h"
#include "sidebar/views/cell_reuse.h"
#include "sidebar/views/volume_item_action_button.h"
#include "sidebar/views/volume_item_cell_view.h"
#include "sidebar/views/volume_item_row_look.h"
#include "sidebar/views/volumes_section_cell_view.h"
#include "testsupport/temp_home.h"
#include "widgets/progress/spinner_view.h"

namespace {

using S = ScanningState;

// Stands in for the owner of the scans: it answers busy from a plain flag the test sets, whatever
// the items' states, and records calls in order as verb and name, such as "stop Backup".
struct ScanListener : VolumeItemCellViewListener {
    bool busy = false;
    std::vector<std::string> calls;
    bool hasProccessingVolume() const override { return busy; }
    void startScanItem(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("start " + item->getName()); }
    void stopScanItem(const std::shared_ptr<TopLevelItem>& item) override { calls.push_back("stop " + item->getName()); }
};

// What a user reads in a tooltip.
std::string shownToolTip(const QWidget& view) {
    QTextDocument document;
    document.setHtml(view.toolTip());
    return document.toPlainText().toStdString();
}

// The cell holds the item, the listener and the collapse state weakly, so the Row must own them
// for as long as the cell is used. The cell is declared last and so is destroyed first, while they
// still live.
struct Row {
    std::shared_ptr<TopLevelItem> item;
    std::shared_ptr<ScanListener> listener = std::make_shared<ScanListener>();
    std::shared_ptr<SimpleObservableBoolean> collapsed = std::make_shared<SimpleObservableBoolean>(false);
    VolumeItemCellView cell;

    explicit Row(std::shared_ptr<TopLevelItem> location) : item(std::move(location)) {
        cell.resize(240, 36);
        cell.setListener(listener);
        cell.configureWith(item, collapsed);
    }
    // isHidden() tells whether the button itself was hidden; isVisible() would be false
    // throughout, since the cell is never put on screen.
    bool buttonShown() const { return !cell.actionBtn()->isHidden(); }
    const std::string& buttonImage() const { return cell.actionBtn()->imageName(); }
    bool spinning() const { return cell.spinner()->animate(); }
};

std::shared_ptr<TopLevelItem> volume(S state = S::NeverScanned) {
    auto item = VolumeItem::initWithPath("/media/backup", "Backup", 1000, 400, 0);
    item->setScanningState(state);
    return item;
}

std::shared_ptr<TopLevelItem> folder(const std::string& path, S state = S::NeverScanned) {
    // The name is the last path component, so "/home/ann/Photos" is named "Photos" and a test can
    // tell whether the path or the name was quoted.
    auto item = FolderItem::initWithPath(path, std::filesystem::path(path).filename().string(), 0, 0, 0);
    item->setScanningState(state);
    return item;
}

}  // namespace

// An empty {} in the tooltip or spinner place means none, leaving that control as it was, which
// differs from an empty text or false. So a hovered NeverScanned row without a running scan leaves
// the spinner untouched, while the other NeverScanned cases stop it.
TEST(VolumeItemRowLookTest, TheStateThePointerAndARunningScanDecideButtonAndSpinner) {
    const std::string start = "Start scanning \"Backup\"";
    const std::string stop = "Stop scanning \"Backup\"";
    const std::string rescan = "Rescan \"Backup\"";
    const struct {
        S state;
        bool hovered, busy;
        VolumeItemRowLook look;
    } cases[] = {
        {S::NeverScanned, true, false, {true, "start_scan_btn", false, start, {}}},
        {S::NeverScanned, true, true, {false, "", false, {}, false}},
        {S::NeverScanned, false, false, {false, "", false, {}, false}},
        {S::Scanning, true, true, {true, "stop_scan_btn", false, stop, false}},
        {S::Scanning, false, true, {false, "", false, {}, true}},
        {S::Cancelled, true, false, {true, "rescan_btn", false, rescan, false}},
        {S::Cancelled, true, true, {false, "", false, {}, false}},
        {S::Finished, true, false, {true, "rescan_btn", false, rescan, false}},
        {S::Finished, true, true, {true, "scanned_state", true, {}, false}},
        {S::Finished, false, false, {true, "scanned_state", true, {}, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(volumeItemRowLook(c.state, c.hovered, c.busy, "Backup"), c.look)
            << static_cast<int>(c.state) << " hovered " << c.hovered << " busy " << c.busy;
    }
    // The value 4 matches no case, so the call ends the program. EXPECT_DEATH runs it in a child
    // process, and the test run goes on.
    EXPECT_DEATH(volumeItemRowLook(static_cast<S>(4), false, false, "Backup"), "unexpected enum case");
}

TEST(VolumeItemCellViewTest, TooltipsQuoteAVolumesNameAndAFoldersPath) {
    Row disk(volume());
    Row photos(folder("/home/ann/Photos"));
    EXPECT_EQ(shownToolTip(*disk.cell.nameLabel()), "Backup");
    EXPECT_EQ(shownToolTip(*disk.cell.iconImgView()), "Backup");
    EXPECT_EQ(shownToolTip(*photos.cell.nameLabel()), "/home/ann/Photos");
    // The button gets a tooltip only together with a picture to press, so the row is hovered
    // before the tooltip is read.
    photos.cell.setIsHovered(true);
    EXPECT_EQ(shownToolTip(*photos.cell.actionBtn()), "Start scanning \"/home/ann/Photos\"");
    EXPECT_EQ(photos.cell.nameLabel()->objectName(), QStringLiteral("volumeItem.name.label"));
    EXPECT_EQ(photos.cell.iconImgView()->objectName(), QStringLiteral("volumeItem.icon.image"));
    EXPECT_EQ(photos.cell.actionBtn()->objectName(), QStringLiteral("volumeItem.action.button"));
}

TEST(VolumeItemCellViewTest, TheScanningRowSwapsItsSpinnerForTheStopButtonWhileHovered) {
    Row row(volume(S::Scanning));
    row.listener->busy = true;
    // Setting the flag notifies nobody, so the controls are recomputed by hand.
    row.cell.updateActionControls();
    EXPECT_TRUE(row.spinning());
    EXPECT_FALSE(row.buttonShown());
    row.cell.setIsHovered(true);
    EXPECT_FALSE(row.spinning());
    EXPECT_TRUE(row.buttonShown());
    EXPECT_EQ(row.buttonImage(), "stop_scan_btn");
    row.cell.setIsHovered(false);
    EXPECT_TRUE(row.spinning());
    EXPECT_FALSE(row.buttonShown());

    Row other(volume());
    other.listener->busy = true;
    other.cell.setIsHovered(true);
    EXPECT_FALSE(other.buttonShown()) << "no start while another scan runs";
}

TEST(VolumeItemCellViewTest, TheButtonStopsTheScanningRowAndStartsTheOthers) {
    // The listener stays idle, so hovering gives a button in all four states. Finished and
    // Cancelled go to startScanItem too: a rescan is an ordinary start. Comparing the whole list
    // also catches a second call.
    for (const S state : {S::NeverScanned, S::Scanning, S::Cancelled, S::Finished}) {
        Row row(volume(state));
        row.cell.setIsHovered(true);
        row.cell.actionBtn()->click();
        EXPECT_EQ(row.listener->calls,
                  std::vector<std::string>{state == S::Scanning ? "stop Backup" : "start Backup"});
    }
    // The Row still owns its listener, so the empty list shows that the cell dropped its own
    // reference and that pressing without a listener does nothing.
    auto orphan = std::make_unique<Row>(volume());
    orphan->cell.setListener(nullptr);
    orphan->cell.onActionButtonPressed();
    EXPECT_TRUE(orphan->listener->calls.empty());
}

TEST(VolumeItemCellViewTest, SelectionAndHoverGiveTheNameItsSelectedColour) {
    // Finished is the state with a picture both with and without the pointer, so one row can show
    // the button's image change as hover comes and goes.
    Row row(volume(S::Finished));
    const auto nameColour = [&] { return row.cell.nameLabel()->attributedString().attributesAt(0).foregroundColor->qColor(); };
    const auto plain = nameColour();
    row.cell.setRowSelected(true);
    EXPECT_TRUE(row.cell.isSelected());
    const auto selected = nameColour();
    EXPECT_NE(selected, plain);
    row.cell.setRowSelected(false);
    row.cell.setIsHovered(true);
    EXPECT_EQ(nameColour(), selected);
    EXPECT_EQ(row.buttonImage(), "rescan_btn");
    row.cell.setIsHovered(false);
    EXPECT_EQ(row.buttonImage(), "scanned_state");
}

TEST(SidebarCellsTest, CollapsingHidesEveryNameAndTitleAndASecondStateStopsTheFirst) {
    Row row(volume());
    VolumesSectionCellView header;
    header.configureWithTitle("Storages", 1, row.collapsed);
    row.collapsed->setValue(true);
    EXPECT_TRUE(row.cell.nameLabel()->isHidden());
    EXPECT_FALSE(row.cell.iconImgView()->isHidden());
    EXPECT_TRUE(header.textLabel()->isHidden());
    row.collapsed->setValue(false);
    EXPECT_FALSE(row.cell.nameLabel()->isHidden());
    EXPECT_FALSE(header.textLabel()->isHidden());

    // Configuring again replaces the followed state: the first one turning true must now change
    // nothing, and only the second may hide the labels.
    const auto other = std::make_shared<SimpleObservableBoolean>(false);
    row.cell.configureWith(row.item, other);
    header.configureWithTitle("Storages", 1, other);
    row.collapsed->setValue(true);
    EXPECT_FALSE(row.cell.nameLabel()->isHidden());
    EXPECT_FALSE(header.textLabel()->isHidden());
    other->setValue(true);
    EXPECT_TRUE(row.cell.nameLabel()->isHidden());
    EXPECT_TRUE(header.textLabel()->isHidden());
}

TEST(SidebarCellsTest, ASectionWithANameNamesItsCellAndTitleAndOthersKeepTheirs) {
    const auto collapsed = std::make_shared<SimpleObservableBoolean>(false);
    const struct {
        unsigned kind;
        const char* cell;
        const char* label;
    } cases[] = {
        {1, "sidebarSection.storages", "sidebarSection.storages.title.label"},
        {2, "sidebarSection.favorites", "sidebarSection.favorites.title.label"},
        {3, "sidebarSection.folders", "sidebarSection.folders.title.label"},
    };
    for (const auto& c : cases) {
        VolumesSectionCellView header;
        header.configureWithTitle("Section", c.kind, collapsed);
        EXPECT_EQ(header.objectName().toStdString(), c.cell);
        EXPECT_EQ(header.textLabel()->objectName().toStdString(), c.label);
        // Kinds 0 and 9 have no name, so a reused cell keeps the one from its last named kind.
        header.configureWithTitle("Section", 0, collapsed);
        header.configureWithTitle("Section", 9, collapsed);
        EXPECT_EQ(header.objectName().toStdString(), c.cell);
        EXPECT_EQ(header.textLabel()->objectName().toStdString(), c.label);
    }
    VolumesSectionCellView fresh;
    fresh.configureWithTitle("Section", 7, collapsed);
    EXPECT_EQ(fresh.textLabel()->objectName(), QStringLiteral("volumesSection.title.label"));
}

TEST(SidebarCellsTest, NamesAndTitlesShowTheirMarkupLiterally) {
    testsupport::TempDir dir;
    // The byte 0xff is never valid in UTF-8, so the name cannot be shown exactly. Only the text
    // before it is compared for the label, and the tooltip is compared after the same decoding.
    const std::filesystem::path odd = dir.path() / "<b>Tom & Jerry\xff";
    std::filesystem::create_directory(odd);
    Row row(folder(odd.string()));
    const std::string shown = row.cell.nameLabel()->attributedString().string();
    EXPECT_EQ(shown.rfind("<b>Tom & Jerry", 0), 0U) << shown;
    EXPECT_EQ(shownToolTip(*row.cell.nameLabel()), QString::fromUtf8(odd.string().c_str()).toStdString());

    VolumesSectionCellView header;
    header.configureWithTitle("A & <i>B</i>", 2, row.collapsed);
    EXPECT_EQ(header.textLabel()->attributedString().string(), "A & <i>B</i>");
}

TEST(SidebarCellsTest, AMissingPictureDrawsNothing) {
    VolumeItemActionButton button;
    button.resize(20, 20);
    button.setImageName("no_such_picture", true, Color::fromQColor(Qt::white));
    EXPECT_TRUE(button.image().isNull());
    // A new QImage holds undefined pixels, so it is cleared first. The empty RenderFlags leave out
    // the window background and children that render() draws by default, so a pixel with alpha
    // could only come from the button's own painting.
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    button.render(&picture, {}, {}, QWidget::RenderFlags());
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(picture.pixelColor(x, y).alpha(), 0);
    }
}

TEST(SidebarCellsTest, CellsComeBackFromThePoolPreparedAndUnderTheirIdentifier) {
    ReusePool pool;
    const QString identifier = QStringLiteral("VolumesSectionCellView");
    auto* header = dequeueOrLoadViewWithIdentifier<VolumesSectionCellView>(identifier, pool);
    EXPECT_EQ(header->objectName(), identifier);
    // Kind 2 overwrites the cell's object name with "sidebarSection.favorites", so the pool has to
    // be told the identifier again when the cell goes back.
    header->configureWithTitle("Favorite folders", 2, nullptr);
    enqueueCellWithIdentifier(pool, header, identifier);
    EXPECT_EQ(dequeueOrLoadViewWithIdentifier<VolumesSectionCellView>(identifier, pool), header);
    delete header;

    auto* cell = dequeueOrLoadViewWithIdentifier<VolumeItemCellView>(QStringLiteral("VolumeItemCellView"), pool);
    cell->setIsHovered(true);
    enqueueCellWithIdentifier(pool, cell, QStringLiteral("VolumeItemCellView"));
    auto* again = dequeueOrLoadViewWithIdentifier<VolumeItemCellView>(QStringLiteral("VolumeItemCellView"), pool);
    EXPECT_EQ(again, cell);
    EXPECT_FALSE(again->isHovered()) << "prepared: the pointer is not over a cell off screen";
    delete again;

    // A name that belongs to another cell type yields null, while dequeuing under a name with no
    // view ends the program.
    EXPECT_EQ(loadFromNib<VolumeItemCellView>(QStringLiteral("VolumesSectionCellView")), nullptr);
    EXPECT_DEATH(dequeueOrLoadViewWithIdentifier<VolumeItemCellView>(QStringLiteral("Other"), pool),
                 "Failed to load xib");
}
