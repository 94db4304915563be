#include "VXCommonCocoaControls/base/vx_through_clicking_view.h"

// Qt's hit testing skips such a widget together with its children.
VXThroughClickingView::VXThroughClickingView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
