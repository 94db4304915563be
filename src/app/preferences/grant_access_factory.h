#pragma once

// GrantAccessFactory: a new controller of the full-disk-access view on every call, for the
// preferences window's disk-access tab.
//
// - The disk-access views are not part of the program yet: until a maker is installed the factory
//   makes a placeholder that states whether full disk access is granted.
// - A controller owns its view until a container takes it; the view may go first (its container
//   deleted it). Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class GrantAccessViewController {
public:
    virtual ~GrantAccessViewController();
    virtual QWidget* view() = 0;
};

// The stand-in: one label with the state of the permission.
class PlaceholderGrantAccessViewController final : public GrantAccessViewController {
public:
    PlaceholderGrantAccessViewController();
    ~PlaceholderGrantAccessViewController() override;
    QWidget* view() override { return view_; }

private:
    QPointer<QWidget> view_;
};

class GrantAccessFactory {
public:
    using Maker = std::function<std::unique_ptr<GrantAccessViewController>()>;

    static std::unique_ptr<GrantAccessViewController> generateGrantAccessVC();
    // None: the placeholder again.
    static void setMaker(Maker maker);
};
