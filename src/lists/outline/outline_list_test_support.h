/*
 * Stands in for what surrounds the list controller, so a test can drive the list and then read
 * plain vectors and counters. The fixture links the owner, the proxy and the scanning state to the
 * list, then fills the tree and totals it; the list gets no folder until a test hands it one.
 * Calls run from the list into the recorders, while setState runs from the test towards its
 * listeners. The fixture makes no diagram or collection, so a test that needs them links its own.
 */
#pragma once

// For the outline list's tests: a scanning state, an owner, a diagram and a collection that
// record what the list tells them, and a fixture with one small tree and a list on a fake clock.

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "collection/do_collection_controller.h"
#include "collection/selected_items_storage.h"
#include "foundation/weak_delegates.h"
#include "lists/menu/menu_test_support.h"
#include "lists/outline/outline_list_controller.h"
#include "lists/rows/rows_test_support.h"
#include "scan/tree/folder_system_item.h"

namespace outlinetest {

using namespace rowstest;
using State = ScanningStateObserverState;

class FakeScanningState : public ScanningStateSource {
public:
    State state() const override { return state_; }
    std::shared_ptr<ObservableBoolean> isScanning() const override { return nullptr; }
    void add(const std::weak_ptr<ScanningStateObserverListener>& listener) override { listeners_.add(listener); }
    void remove(const ScanningStateObserverListener* listener) override { listeners_.remove(listener); }
    // The new state is stored before the listeners run, so one that asks state() inside the
    // callback reads it. Setting the same state again still tells them.
    void setState(State state) {
        state_ = state;
        listeners_.forEach([this](ScanningStateObserverListener& listener) { listener.scanningStateChanged(*this); });
    }

private:
    State state_ = State::notScanning;
    WeakDelegates<ScanningStateObserverListener> listeners_;
};

class RecordingOwner : public OutlineListControllerListener {
public:
    void separatorDidStartResize() override {}
    void separatorDidEndResize() override {}
    void outlineListControllerDidSelectItems(OutlineListConrtoller&, const OutlineListItems& rows) override {
        // Each announcement adds one entry to both vectors, so equal indexes describe the same one
        // and back() is the latest. An empty selection counts too, as 0 and an empty name list.
        selections.push_back(rows.size());
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row->name());
        selectedNames.push_back(names);
    }
    void outlineListControllerWantsToOpenFolder(OutlineListConrtoller&,
                                               const std::shared_ptr<OutlineListFileItem>& row) override {
        opened.push_back(row->name());
    }
    std::vector<std::size_t> selections;
    std::vector<std::vector<std::string>> selectedNames;  // newest first, per announcement
    std::vector<std::string> opened;
};

class CountingProxyListener : public ListProxyControllerListener {
public:
    void listProxySelectionDidChange(ListProxyController&, ActiveControllerType) override { ++told; }
    int told = 0;
};

// Records each call as one line ("hilite big", "quickLook /r/a/big", ...).
class RecordingDiagram : public ListsRadialController {
public:
    void hidePanel() override { calls.push_back("hidePanel"); }
    // The two resize calls and selectItems leave no line, so they don't disturb a test that
    // compares the whole of calls.
    void hideSelectionDuringLiveResize() override {}
    void showSelectionAfterLiveResize() override {}
    ItemsSelection selection;
    ItemsSelection& diagramSelection() override { return selection; }
    void selectItems(const std::vector<ItemRef<FileSystemItem>>&, const DiagramListController*) override {}
    void setHiliteOnRadial(const ItemRef<FileSystemItem>& item) override {
        calls.push_back("hilite " + (item ? item->name() : std::string("none")));
    }
    bool isSelectedScanningRoot() const override { return false; }
    void setCanShowHillightedSector(bool flag) override { calls.push_back(flag ? "sector on" : "sector off"); }
    void updateDisplayingHintForHighlightedItem() override { calls.push_back("hint"); }
    void openFileItemsInFinder(const std::vector<std::string>& paths) override { calls.push_back("reveal" + joined(paths)); }
    void openItemInfoInFinder(const std::vector<std::string>& paths) override { calls.push_back("info" + joined(paths)); }
    // The node overload writes the name and the path overload the path, so "quickLook big" and
    // "quickLook /r/a/big" show which was called. The node must not be null here, unlike in
    // setHiliteOnRadial.
    void openQuickLookInFinder(const ItemRef<FileSystemItem>& item) override { calls.push_back("quickLook " + item->name()); }
    void openQuickLookInFinder(const std::string& path) override { calls.push_back("quickLook " + path); }
    void openQuickLookInFinderIfVisible(const ItemRef<FileSystemItem>& item) override {
        calls.push_back("preview " + item->name());
    }
    void openQuickLookInFinderIfVisible(const std::string& path) override { calls.push_back("preview " + path); }
    void startScanFolder(const std::string& path) override { calls.push_back("scan " + path); }

    static std::string joined(const std::vector<std::string>& paths) {
        // Each path brings its own leading space: "reveal" with /r/a and /r/b gives "reveal /r/a
        // /r/b", and no paths leave "reveal" alone.
        std::string text;
        for (const std::string& path : paths) text += " " + path;
        return text;
    }
    std::vector<std::string> calls;
};

// Collects into a real main storage (the node's mark follows); records the other commands.
class StorageCollection : public menutest::RecordingCollection {
public:
    void addItemsToCollection(const Items& items) override { storage->selectItems(items); }
    void removeFromCollectionItems(const Items& items) override { storage->deselectItem(items); }

    // Must stay above storage, whose initialiser takes it.
    std::shared_ptr<collectiontest::RecordingAlerts> alerts = std::make_shared<collectiontest::RecordingAlerts>();
    std::shared_ptr<SelectedItemsStorage> storage = SelectedItemsStorage::initWithSaveSelectionToItem(true, {}, alerts);
};

// Runs the event loop until the condition holds; false when it did not within the time.
template <class Condition>
bool waitUntil(Condition condition, int milliseconds = 2000) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running an event. The time is checked only between rounds, so a slow event handler can
    // overrun the limit.
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class ListTest : public ::testing::Test {
protected:
    ListTest() {
        list->setListener(owner);
        list->setListProxyController(&proxy);
        list->setScanningState(scanning);
        proxy.addListener(proxyListener);
        list->view()->resize(300, 400);

        // The sizes inside a all differ, so size alone settles the order: big before mid, and wee
        // (20) before tiny (10) although it is added later.
        file("big", a.get(), 9 * kMB);
        file("mid", a.get(), 3 * kMB);
        file("tiny", a.get(), 10);
        file("wee", a.get(), 20);
        file(".dot", a.get(), 5 * kMB, true);
        file("other", b.get(), 7 * kMB);
        root->calctotalsize();
    }
    // Unhooks the listener while both it and the proxy are alive; the members are destroyed only
    // after this body.
    ~ListTest() override { proxy.removeListener(proxyListener.get()); }

    int rows() const { return list->model().rowCount(); }
    // Gives up quietly after 3 seconds, since the result is dropped; a test that depends on the
    // fade's end must check it.
    void waitForFade() { waitUntil([this] { return !list->fadeSnapshot(); }, 3000); }

    collectiontest::FreshDefaults defaults;
    CountingSources counting;
    // The list's clock function reads this at each call, so raising it moves the list's time at
    // once.
    double now = 100;
    // Every path is a folder's when its name has no dot.
    std::shared_ptr<OutlineListConrtoller> list = OutlineListConrtoller::create(
        [this] { return now; }, counting.sources, [](const std::string& path) { return path.find('.') == std::string::npos; });
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    std::shared_ptr<FakeScanningState> scanning = std::make_shared<FakeScanningState>();
    ListProxyController proxy;
    std::shared_ptr<CountingProxyListener> proxyListener = std::make_shared<CountingProxyListener>();
    // Declared before a and b, whose initialisers take its pointer.
    ItemRef<FolderSystemItem> root = folder("/r");
    ItemRef<FolderSystemItem> a = folder("a", root.get());
    ItemRef<FolderSystemItem> b = folder("b", root.get());
};

}  // namespace outlinetest
