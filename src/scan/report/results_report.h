#pragma once

// The export of a scanned tree as a tab-separated report "ORXScannedResults-yyyyMMdd-HHmmss.csv".
//
// Format: UTF-8 with a byte-order mark, line feeds, one tab between fields. The header
// Path Name Extension Type Size Depth TreeID ParentID, then one line per item in pre-order,
// each folder's kept children files first, then folders, each group by name (localized,
// case-insensitive). Path and Name stand between double quotes, a quote inside doubled; the
// other fields are plain. TreeID is "1" for the root and the parent's TreeID "." the item's
// position among its kept siblings below; ParentID is the parent's TreeID, "0" for the root.
//
// Threads: the tree belongs to the main thread, which may change it while a report is being
// written. So writeReport copies what the report needs (names, kinds, sizes and the shape of
// the tree, compactly) on the main thread, and the report's queue writes from that copy alone.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "scan/report/base_report.h"
#include "scan/tree/folder_system_item.h"

class ResultsReport : public BaseReport, public StreamableReport {
public:
    static constexpr std::size_t kBatchSize = 10000;

    ResultsReport();
    ~ResultsReport() override;

    std::string reportName() const override { return "ORXScannedResults"; }
    platform::DispatchQueue reportQueue() const override;

    // Keeps a folder (or volume root) as the root, weakly; anything else leaves no root.
    void configureWithRoot(FileSystemItem* item);
    ItemRef<FolderSystemItem> root() const { return root_.lock(); }

    // Writes the whole report. A save writes from the copy taken by writeReport; called
    // directly, it copies the tree first and must then run on the thread that owns the tree.
    bool generateReportStreamTo(ReportFileHandle& handle, std::optional<VXError>& error) override;

    // Children with these names are left out together with everything below them.
    const std::set<std::string, std::less<>>& skipList() const { return skipList_; }
    void setSkipList(std::set<std::string, std::less<>> names) { skipList_ = std::move(names); }

protected:
    // A report of its own for the save, holding the copy of the tree.
    std::shared_ptr<BaseReport> reportForWriting() override;

private:
    struct Snapshot;
    static std::unique_ptr<Snapshot> takeSnapshot(FolderSystemItem* root);

    ItemWeakRef<FolderSystemItem> root_;
    std::set<std::string, std::less<>> skipList_;
    std::unique_ptr<Snapshot> prepared_;
};
