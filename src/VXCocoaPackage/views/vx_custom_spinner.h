#pragma once

// VXCustomSpinner: what a host asks of a spinner view it is given, whatever draws it. A view that
// is a spinner derives from QWidget and from this.

class VXCustomSpinner {
public:
    virtual ~VXCustomSpinner() = default;
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
};
