#pragma once

// A report written to a file of its own: named after the moment of the save, placed by the user
// in a save panel or next to the last report, written on a serial queue made for the save, and
// opened afterwards when asked.
//
// A report is written under a temporary name in the target folder and only a complete file is
// moved to its name. A name the user chose in the save panel (which asked before replacing) is
// replaced by that move: the entry itself, never a file a link there points to. A file replaced
// so keeps its permission bits (and its group where the user may give it); a new one gets the
// usual 0666 less the umask. The temporary name fits in a file name whatever the length of the
// chosen one (its stem shortened, never inside a UTF-8 character). A name the report made up
// replaces nothing: taken names get a counter (X.csv, X-1.csv, X-2.csv, ...). A failure leaves
// nothing behind, prints "Error writing report: " with the reason and hands the error to the
// completion.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/vx_error.h"
#include "platform/dispatch.h"

// Where a streaming report writes its bytes: written through at once, without buffering.
class ReportFileHandle {
public:
    virtual ~ReportFileHandle() = default;
    // Writes all the bytes; on failure answers false and describes the reason in `error`.
    virtual bool write(std::string_view bytes, std::optional<VXError>& error) = 0;
};

// A report that writes itself to the handle instead of handing over its whole text.
class StreamableReport {
public:
    virtual ~StreamableReport() = default;
    virtual bool generateReportStreamTo(ReportFileHandle& handle, std::optional<VXError>& error) = 0;
};

// What a save panel is asked, and the panel itself: answers the chosen file path, or none when
// the user cancelled. The application installs a modal one (app/results_report_panel.h).
struct ReportSavePanelRequest {
    std::string allowedFileType;  // extension, without the dot
    std::string proposedName;
    std::string folder;
};
using ReportSavePanel = std::function<std::optional<std::string>(const ReportSavePanelRequest&)>;

class BaseReport : public std::enable_shared_from_this<BaseReport> {
public:
    // The written file's path, or why the save failed (for the caller to show).
    using SaveResult = TaskResult<std::string>;
    using Completion = std::function<void(const SaveResult& result)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    BaseReport();
    virtual ~BaseReport() = default;
    BaseReport(const BaseReport&) = delete;
    BaseReport& operator=(const BaseReport&) = delete;

    const std::string& reportSeparator() const { return reportSeparator_; }
    const std::string& defaultFolderToSave() const { return defaultFolderToSave_; }
    void setDefaultFolderToSave(std::string folder) { defaultFolderToSave_ = std::move(folder); }

    virtual std::string reportName() const { return "Report"; }
    // A new serial queue on every call, so each save runs on a queue of its own.
    virtual platform::DispatchQueue reportQueue() const;
    virtual std::string reportFileExtension() const { return "csv"; }
    // reportName "-" yyyyMMdd-HHmmss (local time) "." reportFileExtension.
    virtual std::string reportFileName() const;

    // Main thread. Returns at once, after the save panel when one is asked for. The completion
    // comes on the main queue with the outcome once the file is written or has failed, never
    // after a cancelled panel. The report must be held by a std::shared_ptr.
    virtual void saveWithShouldOpen(bool shouldOpen, bool showSavePanel, Completion completion);
    virtual void saveWithSavePanel(bool shouldOpen, Completion completion);
    // Main thread: takes what the writer needs (reportForWriting) and writes on reportQueue.
    // `replace`: the file at targetPath goes; else a counter keeps it.
    virtual void writeReport(std::string targetPath, bool shouldOpen, Completion completion, bool replace = false);
    // The whole text, for reports that do not stream.
    virtual std::string reportContent() const { return ""; }

    // The last report file written successfully since launch, shared by all reports.
    static std::optional<std::string> lastSavedReportPath();
    static void setLastSavedReportPath(std::optional<std::string> path);

    // The panel of saveWithSavePanel; none: every panel counts as cancelled.
    static void setSavePanel(ReportSavePanel panel);
    // The moment the file name is made of (tests fix it).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Where shouldOpen hands the written file (main thread); by default the desktop's
    // application for it.
    using FileOpener = std::function<void(const std::string& path)>;
    static void setFileOpener(FileOpener opener);

protected:
    // Runs on the main thread for each save: the report the writer then uses on the queue. By
    // default this one; a report that reads state the main thread owns answers a new report
    // holding a copy of that state.
    virtual std::shared_ptr<BaseReport> reportForWriting() { return shared_from_this(); }

private:
    // The writer's steps on the report's queue; answers the written path, or none.
    std::optional<std::string> writeFile(const std::string& targetPath, bool replace, std::optional<VXError>& error);

    std::string reportSeparator_ = "\t";
    std::string defaultFolderToSave_;
    Clock clock_;
};
