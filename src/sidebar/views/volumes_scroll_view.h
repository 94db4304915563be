#pragma once

// The scroll view around the sidebar's table: the one-axis scroll view set to vertical, so that
// sideways gestures go on to the views behind it. Main thread only.

#include "widgets/views/compined_scroll_view.h"

class VolumesScrollView : public VXCompinedScrollView {
    Q_OBJECT

public:
    explicit VolumesScrollView(QWidget* parent = nullptr);
};
