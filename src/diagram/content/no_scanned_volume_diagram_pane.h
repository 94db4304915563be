#pragma once

// The diagram pane of a location's content view: the list at the left, the diagram at the right
// behind a draggable separator. While the active list has rows and nothing selected (a search:
// nothing selected) the list keeps a fixed width and the diagram takes the rest; the user can
// collapse the diagram. The diagram holds still while widths change.
//
// Owned by its host, the content view, which outlives it; deferred steps hold the host weakly. Main thread only.

#include <memory>
#include <optional>

#include "diagram/results/digram_manager.h"

class NoScannedVolumeHost;
class ProxiedList;
class SplitViewResizeSeparator;

class NoScannedVolumeDiagramPane {
public:
    // A width of the layout: its constant, applied while active.
    struct WidthConstraint {
        double constant = 0;
        bool active = false;
    };
    static constexpr double kDiagramMinWidth = 300;
    // What the list keeps at the least beside an opening diagram.
    static constexpr double kListMinWidth = DigramManager::kListMinWidth;

    // `separator` lies between the list and the diagram, which `manager` shows and hides.
    NoScannedVolumeDiagramPane(NoScannedVolumeHost& owner, SplitViewResizeSeparator* separator,
                               std::unique_ptr<DigramManager> manager);
    ~NoScannedVolumeDiagramPane();
    NoScannedVolumeDiagramPane(const NoScannedVolumeDiagramPane&) = delete;
    NoScannedVolumeDiagramPane& operator=(const NoScannedVolumeDiagramPane&) = delete;

    void updateDiagramPane(bool immediately);
    bool canShowDiagramBesideList() const;
    void setListWidthFixed(bool on);
    void applyDiagramCollapsed(bool collapsed, bool immediately);
    void resizeDidBegin();
    void resizeDidEnd();
    void onColumnsDidEndResizing() { resizeDidEnd(); }
    DigramManager* digramManager() const { return digramManager_.get(); }
    const WidthConstraint& widthConstraint() const { return widthConstraint_; }
    SplitViewResizeSeparator* splitSeparator() const { return splitSeparator_; }
    // The diagram's width in the free layout: the separator's constraint over the content width.
    double separatorPositionWidth() const;
    double contentWidth() const;
    // The pane's width in a content area `width` wide: as wide as its manager holds it, else
    // what the fixed list width leaves, else where the separator is; the list has the rest
    // but one pixel for the separator.
    double paneWidth(double width) const;

private:
    ProxiedList* activeList() const;

    NoScannedVolumeHost& owner_;
    SplitViewResizeSeparator* splitSeparator_;
    std::unique_ptr<DigramManager> digramManager_;
    WidthConstraint widthConstraint_;
    // Counts the changes of the fixed list width; a deferred end of resizing runs only for the last.
    int listWidthChanges_ = 0;
};
