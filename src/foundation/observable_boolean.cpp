/*
 * Carries a change of one boolean through the booleans derived from it: a setter stores the value
 * and calls its listeners, and derived booleans, being listeners of their inputs, work out their
 * own value and notify in turn. The whole chain runs inside the setValue call that started it.
 * Derived booleans own their inputs but are known to them only weakly, so holding the last boolean
 * of a chain keeps the chain alive. Construction and registration are separate steps, joined in
 * the create factories, because registering needs a shared_ptr that already owns the object.
 */
#include "foundation/observable_boolean.h"

#include <utility>

void ObservableBooleanBase::addWithListener(const std::weak_ptr<ObservableBooleanListener>& listener) {
    listeners_.add(listener);
}

void ObservableBooleanBase::removeWithListener(const ObservableBooleanListener* listener) {
    listeners_.remove(listener);
}

void ObservableBooleanBase::notifyListeners() {
    // The sender is the boolean whose list is walked: a listener on a compound is given the
    // compound, not the input that started the change.
    listeners_.forEach([this](ObservableBooleanListener& listener) { listener.observableBooleanValueChanged(*this); });
}

void SimpleObservableBoolean::setValue(bool value) {
    // Silence on an unchanged value is a rule others build on: InversedObservableBoolean forwards
    // what it hears without comparing anything.
    if (value_ == value) {
        return;
    }
    // Stored before notifying, because listeners read value() during the call.
    value_ = value;
    notifyListeners();
}

// --- CompoundObservableBoolean

CompoundObservableBoolean::CompoundObservableBoolean(std::shared_ptr<ObservableBoolean> observable1,
                                                     std::shared_ptr<ObservableBoolean> observable2,
                                                     ObservableBooleanCondition condition)
    : observable1_(std::move(observable1)),
      observable2_(std::move(observable2)),
      condition_(std::move(condition)),
      value_(condition_(observable1_->value(), observable2_->value())) {}

// Neither input may be null, since the constructor reads both to compute the first value. value_
// has to stay declared after the inputs and the condition, because its initialiser uses them and
// members are initialised in declaration order.
std::shared_ptr<CompoundObservableBoolean> CompoundObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable1, std::shared_ptr<ObservableBoolean> observable2,
    ObservableBooleanCondition condition) {
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<CompoundObservableBoolean> compound(
        new CompoundObservableBoolean(std::move(observable1), std::move(observable2), std::move(condition)));
    compound->observable1_->addWithListener(compound);
    compound->observable2_->addWithListener(compound);
    return compound;
}

CompoundObservableBoolean::~CompoundObservableBoolean() {
    // Leaves by raw address, as no weak_ptr to this object can be locked any more once its
    // destructor runs.
    observable1_->removeWithListener(this);
    observable2_->removeWithListener(this);
}

void CompoundObservableBoolean::setValue(bool value) {
    if (value_ == value) {
        return;
    }
    value_ = value;
    notifyListeners();
}

void CompoundObservableBoolean::observableBooleanValueChanged(const ObservableBoolean&) {
    // Both inputs are read afresh whichever one sent the notification. If b turns true while a is
    // false, an "and" gives false again and setValue stops the change here.
    setValue(condition_(observable1_->value(), observable2_->value()));
}

// --- CompoundConnectableObservableBoolean

CompoundConnectableObservableBoolean::CompoundConnectableObservableBoolean(
    std::shared_ptr<ObservableBoolean> observable1, ObservableBooleanCondition condition)
    : observable1_(std::move(observable1)), condition_(std::move(condition)), value_(observable1_->value()) {}

// observable1 must not be null, as its value is read at once. observable2_ starts out null, which
// recompute takes to mean that the condition does not apply yet.
std::shared_ptr<CompoundConnectableObservableBoolean> CompoundConnectableObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable1, ObservableBooleanCondition condition) {
    std::shared_ptr<CompoundConnectableObservableBoolean> compound(
        new CompoundConnectableObservableBoolean(std::move(observable1), std::move(condition)));
    compound->observable1_->addWithListener(compound);
    return compound;
}

CompoundConnectableObservableBoolean::~CompoundConnectableObservableBoolean() {
    observable1_->removeWithListener(this);
    // Only the current second input can be told; the entry left with a former one merely expires.
    if (observable2_) {
        observable2_->removeWithListener(this);
    }
}

void CompoundConnectableObservableBoolean::setObservable2(std::shared_ptr<ObservableBoolean> observable2) {
    // Releases the former second input, which is destroyed if nothing else holds it. If it lives
    // on, its changes still arrive in recompute, which reads only the current inputs.
    observable2_ = std::move(observable2);
    // Removed and added again so that the input holds this boolean exactly once.
    if (observable2_) {
        observable2_->removeWithListener(this);
    }
    // Runs for nullptr as well, which is what takes the value back to that of observable1.
    recompute();
    if (observable2_) {
        observable2_->addWithListener(weak_from_this());
    }
}

// A value written from outside lasts until the next recompute, which compares against it: true
// written over a computed false is turned back to false, with a second notification, even if the
// inputs give the same result as before.
void CompoundConnectableObservableBoolean::setValue(bool value) {
    if (value_ == value) {
        return;
    }
    value_ = value;
    notifyListeners();
}

void CompoundConnectableObservableBoolean::recompute() {
    if (observable2_) {
        setValue(condition_(observable1_->value(), observable2_->value()));
    } else {
        setValue(observable1_->value());
    }
}

void CompoundConnectableObservableBoolean::observableBooleanValueChanged(const ObservableBoolean&) { recompute(); }

// --- InversedObservableBoolean

InversedObservableBoolean::InversedObservableBoolean(std::shared_ptr<ObservableBoolean> observable)
    : observable_(std::move(observable)) {}

// No value is stored here, so registration serves only to pass notifications on; value() is right
// without it.
std::shared_ptr<InversedObservableBoolean> InversedObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable) {
    std::shared_ptr<InversedObservableBoolean> inversed(new InversedObservableBoolean(std::move(observable)));
    inversed->observable_->addWithListener(inversed);
    return inversed;
}

InversedObservableBoolean::~InversedObservableBoolean() { observable_->removeWithListener(this); }

// The input notifies only on change, so every notification is a change of this value too.
void InversedObservableBoolean::observableBooleanValueChanged(const ObservableBoolean&) { notifyListeners(); }

// --- ObservableBooleanWithBlock

ObservableBooleanWithBlock::ObservableBooleanWithBlock(std::shared_ptr<ObservableBoolean> observableBoolean,
                                                       std::function<void(bool)> block)
    : block_(std::move(block)), observableBoolean_(std::move(observableBoolean)) {}

// The block hears of changes from now on but is not called with the present value; a caller that
// needs it reads it separately.
std::shared_ptr<ObservableBooleanWithBlock> ObservableBooleanWithBlock::create(
    std::shared_ptr<ObservableBoolean> observableBoolean, std::function<void(bool)> block) {
    std::shared_ptr<ObservableBooleanWithBlock> watcher(
        new ObservableBooleanWithBlock(std::move(observableBoolean), std::move(block)));
    watcher->observableBoolean_->addWithListener(watcher);
    return watcher;
}

ObservableBooleanWithBlock::~ObservableBooleanWithBlock() { observableBoolean_->removeWithListener(this); }

void ObservableBooleanWithBlock::observableBooleanValueChanged(const ObservableBoolean& sender) {
    // The sender is compared because a watcher can also be added to other booleans as a listener.
    // An empty block is skipped, since calling an empty std::function throws.
    if (&sender == observableBoolean_.get() && block_) {
        block_(sender.value());
    }
}

// --- builders

std::shared_ptr<CompoundObservableBoolean> observableAnd(std::shared_ptr<ObservableBoolean> a,
                                                         std::shared_ptr<ObservableBoolean> b) {
    return CompoundObservableBoolean::create(std::move(a), std::move(b), [](bool x, bool y) { return x && y; });
}

std::shared_ptr<CompoundObservableBoolean> observableOr(std::shared_ptr<ObservableBoolean> a,
                                                        std::shared_ptr<ObservableBoolean> b) {
    return CompoundObservableBoolean::create(std::move(a), std::move(b), [](bool x, bool y) { return x || y; });
}

std::shared_ptr<CompoundObservableBoolean> observableNot(std::shared_ptr<ObservableBoolean> a) {
    // Copied beforehand because function arguments are evaluated in no fixed order: with a moved
    // and copied in the same call, the copy could be taken from an already emptied pointer.
    std::shared_ptr<ObservableBoolean> second = a;
    // x and y come from the same object, so this amounts to !x: true gives false and false gives
    // true. Unlike InversedObservableBoolean, the result is stored and compared before anyone is
    // notified.
    return CompoundObservableBoolean::create(std::move(a), std::move(second), [](bool x, bool y) { return !x && !y; });
}
