#pragma once

// Where the collection's warnings go. A storage gathers its alerts while it holds its lock and
// hands them over, in order, after releasing it, so no dialog ever runs with the lock held.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/user_defaults.h"

// One warning with a check box "Do not show this message again" whose choice is kept under
// `suppressionKey`.
struct CollectionAlert {
    std::string suppressionKey;
    std::string messageText;
    std::string informativeText;
    bool operator==(const CollectionAlert&) const = default;
};

class CollectionAlertSink {
public:
    virtual ~CollectionAlertSink() = default;
    // Called in the order the alerts arose, from the thread that raised them.
    virtual void show(const CollectionAlert& alert) = 0;
};

// The application's sink: skips an alert whose key holds true in the user defaults, else shows
// it through VXAlertFactory with an "OK" button and the check box, one alert at a time on the
// main thread, and stores true under the key when the box was ticked.
class VXAlertCollectionSink : public CollectionAlertSink, public std::enable_shared_from_this<VXAlertCollectionSink> {
    struct Private {};

public:
    // The one sink of the process; it keeps the keys in the standard defaults of the moment.
    static std::shared_ptr<VXAlertCollectionSink> shared();
    // Without defaults, the standard ones of the moment.
    static std::shared_ptr<VXAlertCollectionSink> make(std::shared_ptr<platform::UserDefaults> defaults = nullptr);
    VXAlertCollectionSink(Private, std::shared_ptr<platform::UserDefaults> defaults);

    void show(const CollectionAlert& alert) override;

private:
    void showNext();
    void finished(const CollectionAlert& alert, bool suppress);
    std::shared_ptr<platform::UserDefaults> defaults() const;

    std::shared_ptr<platform::UserDefaults> defaults_;
    std::mutex mutex_;
    std::deque<CollectionAlert> waiting_;
    bool showing_ = false;
};
