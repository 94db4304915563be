#pragma once

// What the diagram pane, the path bar and the shared listeners read of the content view of a
// location that owns them. The parts take this rather than the content view itself, so that
// they stay apart from it. Main thread only.

#include <memory>

#include "diagram/content/no_scanned_volume_parts.h"

class FileSystemItem;
class ListProxyController;
class NoScannedVolumeDiagramPane;
class NoScannedVolumePathBar;
class OutlineRootBrowser;
class QWidget;
class RadialController;
class SimpleObservableBoolean;
class VolumeFolderProtocol;

class NoScannedVolumeHost {
public:
    enum class State { overview = 0, results = 1 };

    virtual QWidget* view() const = 0;
    virtual State state() const = 0;
    virtual ListProxyController& listProxyController() = 0;
    virtual OutlineRootBrowser& outlineVC() const = 0;
    virtual RadialController& radialController() const = 0;
    virtual const std::shared_ptr<VolumeFolderProtocol>& cachedRoot() const = 0;
    virtual const std::shared_ptr<SimpleObservableBoolean>& isDiagramCollapsed() const = 0;
    virtual const DiagramDrill& drillIn() const = 0;
    virtual const DiagramDrill& drillOut() const = 0;
    virtual NoScannedVolumeDiagramPane& diagramPane() const = 0;
    virtual NoScannedVolumePathBar& pathBar() const = 0;
    virtual void layoutViews() = 0;
    virtual void showInEnclosingFolder(FileSystemItem* item) = 0;
    // Empty once the host is gone: deferred steps of the parts check it.
    virtual std::weak_ptr<const void> hostLifetime() const = 0;

protected:
    ~NoScannedVolumeHost() = default;
};
