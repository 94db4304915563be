// The diagram's side of the purgeable-space cleaner: it makes the cleaner, gives it every root
// and its window, listens to it, and its menu offers the command only where the system has
// purgeable space.

#include <gtest/gtest.h>

#include "collection/do_collection_controller.h"
#include "diagram/diagram_test_support.h"
#include "sidebar/purgeable/purgeable_test_support.h"

namespace {

using namespace purgeable_test;
using namespace diagram_test;
using Entry = DiagramMenuEntry;

// A diagram wired to a fake purgeable service and a fake clock. Members are destroyed in reverse
// order, so the diagram goes before the notification center whose address its cleaner's
// environment holds, and the volume comes before the file that is made inside its root.
struct Wired {
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    platform::NotificationCenter center;
    VolumeTree volume{"/v", 100'000};
    ItemRef<FileSystemItem> file = FileSystemItem::initWithPathSize("big.bin", volume.root.get(), 600'000, 0, false, false);
    std::unique_ptr<Diagram> d;

    explicit Wired(bool supported) {
        // Set before the diagram is built and the root shown, so the cleaner meets the chosen
        // support from the start.
        service->supported = supported;
        // Totals come first because the sort orders the children by them.
        volume.root->calctotalsize();
        volume.root->sortChildrenBySize(true);
        d = std::make_unique<Diagram>(QRectF(0, 0, 600, 600),
                                      PurgeableSpaceCleaner::Environment{service, clock, &center, {}, 0, {}});
        d->show(volume.root);
    }
    PurgeableSpaceCleaner& cleaner() { return *d->controller.purgeableSpaceCleaner(); }
    // Hovers the purgeable item and refreshes the menu before reading the entry, so the state
    // belongs to that item.
    DiagramMenuEntryState freeUpEntry() {
        d->hover(volume.purgeable.get());
        d->controller.menuController().menuNeedsUpdate();
        return d->controller.menuController().validateMenuItem(Entry::freeUpPurgeable);
    }
};

// Keeps the cleaner that the controller hands to its collection, for comparison with the
// controller's own.
struct CleanerTakingCollection : PlaceholderCollectionController {
    void setPsCleaner(std::shared_ptr<PurgeableSpaceCleaner> given) override { cleaner = std::move(given); }
    std::shared_ptr<PurgeableSpaceCleaner> cleaner;
};

TEST(RadialPurgeable, TheDiagramFeedsItsCleanerAndHearsItsNewSizes) {
    Wired w(true);
    EXPECT_EQ(w.cleaner().cachedVolumes().at("/v").get(), w.volume.root.get()) << "every root shown is observed";
    CleanerTakingCollection collection;
    w.d->controller.setCollection(&collection);
    EXPECT_EQ(collection.cleaner, w.d->controller.purgeableSpaceCleaner());
    // The collection is declared after the wiring and dies before it, so it is detached while both
    // still exist.
    w.d->controller.setCollection(nullptr);
    QObject window;
    w.d->controller.diagramViewDidAppear(&window);
    EXPECT_EQ(w.cleaner().window(), &window);

    const DiagramMenuEntryState entry = w.freeUpEntry();
    EXPECT_FALSE(entry.hidden);
    EXPECT_TRUE(entry.enabled);
    w.d->controller.menuController().perform(Entry::freeUpPurgeable);
    EXPECT_EQ(w.cleaner().specialItem(), w.volume.purgeable.get()) << "the command reaches the cleaner";

    // A dropped estimate of the volume on screen comes back through the diagram's cut.
    auto animation = std::make_shared<ManualAnimationClock>();
    // The manual clock has to be in place before the new estimate sets off the cut, or the cut
    // would run in real time.
    w.d->controller.animations().setAnimationClock(animation);
    w.service->setEstimates("/v", {40'000});
    w.cleaner().updateValueFor(w.volume.root.get());
    // The wait is needed because the clock's advance moves only animations that have already
    // started.
    ASSERT_TRUE(runMainUntil([&] { return w.d->controller.animations().recoveryResultObject() != nullptr; }));
    // The extra 0.1 s goes past the end; the clock clamps it to the duration, so the cut finishes
    // in one step.
    animation->advance(RadialAnimations::kCutDuration + 0.1);
    EXPECT_EQ(w.volume.purgeable->gettotalsize(), 40'000);
}

TEST(RadialPurgeable, WithoutPurgeableSpaceTheMenuLeavesTheCommandOut) {
    Wired w(false);
    // The constructor has already shown the root, so an empty cache means that an unsupported
    // system observes nothing.
    EXPECT_TRUE(w.cleaner().cachedVolumes().empty());
    EXPECT_TRUE(w.freeUpEntry().hidden);
    // The application's own cleaner: the system here has none.
    RadialController controller;
    EXPECT_FALSE(controller.purgeableSpaceCleaner()->isSupported());
    EXPECT_FALSE(controller.menuController().pergeableSC()->isSupported());
}

}  // namespace
