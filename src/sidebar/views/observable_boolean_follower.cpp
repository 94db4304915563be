/*
 * Runs a callback when the one boolean being followed changes. The boolean calls a nested
 * listener, which compares the sender with the boolean current at that moment before it passes the
 * change on.
 */
#include "sidebar/views/observable_boolean_follower.h"

class ObservableBooleanFollower::Listener : public ObservableBooleanListener {
public:
    Listener(ObservableBooleanFollower& owner, std::function<void()> changed)
        : owner_(owner), changed_(std::move(changed)) {}

    void observableBooleanValueChanged(const ObservableBoolean& sender) override {
        // A boolean the view no longer follows may still hold this listener for a moment.
        if (owner_.observable().get() == &sender && changed_) changed_();
    }

private:
    ObservableBooleanFollower& owner_;
    std::function<void()> changed_;
};

ObservableBooleanFollower::ObservableBooleanFollower(std::function<void()> changed)
    : listener_(std::make_shared<Listener>(*this, std::move(changed))) {}

ObservableBooleanFollower::~ObservableBooleanFollower() {
    if (const auto previous = observable()) previous->removeWithListener(listener_.get());
}

void ObservableBooleanFollower::setObservable(const std::shared_ptr<ObservableBoolean>& observable) {
    const auto previous = this->observable();
    // Stored before the old boolean is let go, so the listener's sender check already turns the
    // old one away.
    observable_ = observable;
    // Removal comes before adding: with the same boolean handed in twice, the reverse order would
    // leave it unregistered.
    if (previous) previous->removeWithListener(listener_.get());
    if (observable) observable->addWithListener(listener_);
}

bool ObservableBooleanFollower::isTrue() const {
    const auto current = observable();
    return current && current->value();
}
