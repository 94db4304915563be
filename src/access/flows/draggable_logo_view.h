#pragma once

// DraggableLogoView: the application's icon that the user drags into the system's access list.
// A drag carries the bundle's file URL and offers the link action only (the package's logo view
// does the dragging); the listener hears of a drag's end only while full disk access is granted.
// Nothing in the application makes one or listens to it yet. The listener is held weakly.
// GrantAccessUIType: the two places grant-access content is shown; nothing uses it.

#include <cstdint>
#include <memory>

#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"

enum class GrantAccessUIType : std::uint8_t { window = 0, preferences = 1 };

class DraggableLogoViewListener {
public:
    virtual ~DraggableLogoViewListener() = default;
    virtual void draggableLogoViewDidEndDragWithAccess() = 0;
};

class DraggableLogoView : public VXDraggableLogoView, private VXDraggableLogoViewListener {
    Q_OBJECT

public:
    explicit DraggableLogoView(QWidget* parent = nullptr);

    std::weak_ptr<DraggableLogoViewListener> appListener() const { return appListener_; }
    void setAppListener(std::weak_ptr<DraggableLogoViewListener> listener) { appListener_ = std::move(listener); }

private:
    void draggableLogoViewDidBeginDragging() override {}
    void draggableLogoViewDidEndDraggingWithAccessGranted() override;

    std::weak_ptr<DraggableLogoViewListener> appListener_;
};
