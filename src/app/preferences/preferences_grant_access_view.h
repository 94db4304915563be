#pragma once

// PreferencesGrantAccessView: the disk-access tab. It hosts the full-disk-access view and
// replaces it by a fresh one whenever the permission may have changed: when it wakes, each time
// its tab is shown, and each time the application becomes active again (the user comes back
// from the system's settings). Main thread only.

#include <QWidget>

#include <memory>

#include "access/flows/grant_access_factory.h"

class PreferencesGrantAccessView : public QWidget {
    Q_OBJECT

public:
    explicit PreferencesGrantAccessView(QWidget* parent = nullptr);
    ~PreferencesGrantAccessView() override;

    VXDiskAccessVC* contentVC() const { return contentVC_.get(); }

    virtual void reloadContent();
    virtual void loadDefaultInformation() {}
    virtual void applicationDidBecomeActive() { updateData(); }
    virtual void updateData() { reloadContent(); }

private:
    std::unique_ptr<VXDiskAccessVC> contentVC_;
};
