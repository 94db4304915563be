// The chart's accessibility elements: depth-first order of the drawable sectors with their
// identifiers, "Other items" numbered in its folder, and the elements of a location that is not
// scanned and of a volume being scanned.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagram_test_support.h"
#include "diagram/radial_accessibility_elements.h"
#include "scan/locations/volume_item.h"

using namespace diagram_test;

namespace {

struct Element {
    std::string identifier, label, value;
    friend bool operator==(const Element&, const Element&) = default;
};

std::vector<Element> elementsOf(const RadialController& controller) {
    std::vector<Element> out;
    for (const auto& e : RadialAccessibilityElements(controller).build(nullptr))
        out.push_back({e.sectorIdentifier(), e.sectorLabel(), e.sectorValue()});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Element& e) {
    return out << e.identifier << " " << e.label << " " << e.value;
}

TEST(RadialAccessibility, SectorsInDepthFirstOrderWithTheRestNumberedInItsFolder) {
    // Sorted: "big" (its file "movie" and a file too small for a sector), a file whose name is
    // not UTF-8, then two files too small: each folder's rest becomes "Other items".
    auto root = rootFolder("/data/Fixture");
    auto big = folder(root.get(), "big");
    file(big.get(), "movie", 600'000);
    file(big.get(), "crumb", 100);
    file(root.get(), "caf\xe9", 399'000);
    file(root.get(), "t1", 150);
    file(root.get(), "t2", 150);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    Diagram d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root));
    ASSERT_EQ(d.controller.totalSize(), 999'400);

    const std::vector<Element> want = {
        {"radial.sector.root", "Fixture", "999 KB"},
        {"radial.sector.0", "big", "600 KB"},
        {"radial.sector.1", "movie", "600 KB"},
        {"radial.sector.2", "Other items", "100 bytes"},
        {"radial.sector.3", "caf\xe9", "399 KB"},
        {"radial.sector.4", "Other items", "300 bytes"},
    };
    EXPECT_EQ(elementsOf(d.controller), want);
    const auto elements = RadialAccessibilityElements(d.controller).build(nullptr);
    // Bounds: the root is the centre disc, "big" the right-hand half or more of ring 1.
    EXPECT_TRUE(elements[0].boundsInView().contains(d.controller.center()));
    EXPECT_GT(elements[1].boundsInView().width(), elements[0].boundsInView().width());
}

TEST(RadialAccessibility, LocationsAndScansHaveTheirOwnElements) {
    Diagram volume;
    volume.controller.setRoot(
        VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 10'000, 6'000, 0)));
    const auto ids = [](const RadialController& controller) {
        std::vector<std::string> out;
        for (const Element& e : elementsOf(controller)) out.push_back(e.identifier + " " + e.label + " " + e.value);
        return out;
    };
    // A location's total is its occupied space.
    EXPECT_EQ(ids(volume.controller), (std::vector<std::string>{"radial.sector.root vol 4.00 KB",
                                                                "radial.sector.occupied Occupied 4.00 KB",
                                                                "radial.sector.free Free 6.00 KB"}));

    auto scanning = VolumeSystemItem::initWithPath("/v", 10'000, 0);
    file(scanning.get(), "a", 2'500);
    scanning->calctotalsizeex();
    Diagram walk;
    walk.shell.scanning = "/v";
    walk.controller.setRoot(VolumeFolderProtocol::forFolder(scanning));
    const auto list = ids(walk.controller);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], "radial.sector.0 a 2.50 KB");
    EXPECT_EQ(list[2], "radial.sector.unscanned Unscanned 7.50 KB");

    Diagram empty;
    EXPECT_TRUE(elementsOf(empty.controller).empty());
}

}  // namespace
