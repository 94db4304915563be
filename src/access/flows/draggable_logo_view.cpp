#include "access/flows/draggable_logo_view.h"

DraggableLogoView::DraggableLogoView(QWidget* parent) : VXDraggableLogoView(parent) { setListener(this); }

void DraggableLogoView::draggableLogoViewDidEndDraggingWithAccessGranted() {
    if (auto listener = appListener_.lock()) listener->draggableLogoViewDidEndDragWithAccess();
}
