#pragma once

// The three path bars of the program, built on PathBar:
//
// - VXPathControl: the bar of a location's content view. Cells with display names and icons,
//   its own context menu on a cell that has a path (Show in File Manager, Get Information, Quick Look,
//   Copy Path, Go to Folder), and a switch that lets clicks through to the widget behind it.
// - PathControlWithoutIcons: the same cells without icons; no menu of its own.
// - PathWithoutIconsAndNotClickableView: the path of a list row. Plain component titles, never
//   focused, every click goes to the row, and paths in the home folder and in Applications are
//   shortened; a right-click shows the enclosing table's row menu.
//
// The first two look at their items off the main thread, one look for the whole path: a look
// that answers within the short inline wait shows as if asked directly; else the bar shows the
// components' names from the path alone, without icons, until the answer fills them in. An answer
// for a path the bar no longer shows changes nothing; a path shown again while its look still
// waits is not asked twice, and fills in when that look answers.
//
// The links upward are interfaces that the owners implement and hold; the controls keep them
// weakly, so a gone handler or controller makes its action do nothing.

#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/views/path_bar.h"

class QAction;

class GoToFolderHandler {
public:
    virtual ~GoToFolderHandler() = default;
    virtual bool canGoToFolderWithPath(const std::string& path) = 0;
    virtual void goToFolderWithPath(const std::string& path, bool withOutlineDeselection) = 0;
};

// The main window controller as the path bar's Quick Look needs it.
class QuickLookTarget {
public:
    virtual ~QuickLookTarget() = default;
    virtual void setFileItemByPath(const std::string& path) = 0;
    virtual bool isPreviewPanelVisible() const = 0;
    virtual void showPreviewPanel() = 0;
};

class PathControlCollection {
public:
    virtual ~PathControlCollection() = default;
    virtual QuickLookTarget* treeController() const = 0;
};

// The cell of a path: its display name (empty when the item is gone) and its path. These three
// ask the file system directly.
PathBarCell pathComponentCell(const std::string& path, bool withIcon);
// The cells from the root down to `path`, or from `basePath` down to `path` below its depth.
std::vector<PathBarCell> cellsForPath(const std::string& path, bool withIcon);
std::vector<PathBarCell> cellsForPath(const std::string& path, const std::string& basePath, bool withIcon);

class PathControlWithoutIcons : public PathBar {
    Q_OBJECT

public:
    explicit PathControlWithoutIcons(QWidget* parent = nullptr, PathCellStyle style = PathCellStyle::pathComponent);

    virtual void updateWithUrl(const std::string& path);
    virtual void updateWithUrl(const std::string& path, const std::string& basePath);
    // The cells the bar builds from a path by itself, without images.
    virtual void setURL(const std::optional<std::string>& path);
    const std::optional<std::string>& url() const { return url_; }

protected:
    virtual bool withIcons() const { return false; }
    std::optional<std::string> url_;

private:
    void showCells(std::vector<std::string> paths);

    std::vector<std::string> shownPaths_;
};

class VXPathControl : public PathControlWithoutIcons {
    Q_OBJECT

public:
    explicit VXPathControl(QWidget* parent = nullptr, PathCellStyle style = PathCellStyle::pathComponent);

    std::shared_ptr<PathControlCollection> collection() const { return collection_.lock(); }
    void setCollection(const std::shared_ptr<PathControlCollection>& collection) { collection_ = collection; }
    std::shared_ptr<GoToFolderHandler> goToFolderHandler() const { return goToFolderHandler_.lock(); }
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) { goToFolderHandler_ = handler; }
    bool handleClick() const { return handlesClicks(); }
    void setHandleClick(bool handle) { setHandlesClicks(handle); }

    // The cells: the root's path, then one per component of `path` below the root.
    void showPathRelativeToRoot(const std::string& path, const std::string& rootPath) { updateWithUrl(path, rootPath); }
    const std::vector<PathBarCell>& pathItems() const { return pathComponentCells(); }
    // The path of the cell last clicked (set before pathPressed reaches anyone else); none when
    // that cell has none.
    std::optional<std::string> clickedPathItem() const;

    // The five-entry menu on a cell with a path; the default menu elsewhere. The menu is the
    // control's own and is rebuilt on each call.
    QMenu* menuAt(const QPointF& point) override;
    bool validateMenuItem(const QAction* item) const;

    void showInFinder(const QAction* sender);
    void getInformation(const QAction* sender);
    void quickLook(const QAction* sender);
    void copyPathname(const QAction* sender);
    void goToFolderAction(const QAction* sender);

protected:
    bool withIcons() const override { return true; }

private:
    std::weak_ptr<PathControlCollection> collection_;
    std::weak_ptr<GoToFolderHandler> goToFolderHandler_;
    QMenu* contextMenu_ = nullptr;
    int clickedIndex_ = -1;
};

class PathWithoutIconsAndNotClickableView : public PathBar {
    Q_OBJECT

public:
    // The folder names that lose the user's name in front of them.
    static const std::vector<std::string>& homeFolderNames();

    explicit PathWithoutIconsAndNotClickableView(QWidget* parent = nullptr,
                                                 PathCellStyle style = PathCellStyle::unsmoothableCustomSpacing);

    void updateWithUrl(const std::string& path);
    void setURL(const std::optional<std::string>& path);
    void trimLeadingComponent();

    // A right-click without a menu of the bar's own goes on up to the enclosing table, which
    // shows its row menu.
};

// The parent of the home folder, where the home folders of all users lie ("/home/" as a rule),
// and the current user's login name.
std::string usersFolderPrefix();
std::string currentUserName();
