#pragma once

// Boolean states that tell their listeners when the value changes.
//
// Listeners are held weakly (see weak_delegates.h): register a std::shared_ptr-owned
// listener with addWithListener(listener); it drops out by itself when destroyed. The derived
// booleans register themselves with their inputs, so they are made by their `create`
// factories and owned by a std::shared_ptr; they hold their inputs strongly.
//
// Notifications run synchronously on the thread that changed the value, outside the listener
// list's lock, in no defined order. The values themselves are not locked: one boolean is
// read and written by one thread at a time, as its owner arranges.

#include <functional>
#include <memory>

#include "foundation/weak_delegates.h"

class ObservableBoolean;

class ObservableBooleanListener {
public:
    virtual ~ObservableBooleanListener() = default;
    // The listener reads the new value from the sender.
    virtual void observableBooleanValueChanged(const ObservableBoolean& sender) = 0;
};

class ObservableBoolean {
public:
    virtual ~ObservableBoolean() = default;
    virtual bool value() const = 0;
    virtual void addWithListener(const std::weak_ptr<ObservableBooleanListener>& listener) = 0;
    virtual void removeWithListener(const ObservableBooleanListener* listener) = 0;
};

using ObservableBooleanCondition = std::function<bool(bool, bool)>;

// The listener list and its notification, shared by every observable kind.
class ObservableBooleanBase : public ObservableBoolean {
public:
    void addWithListener(const std::weak_ptr<ObservableBooleanListener>& listener) override;
    void removeWithListener(const ObservableBooleanListener* listener) override;

protected:
    void notifyListeners();

private:
    WeakDelegates<ObservableBooleanListener> listeners_;
};

// A stored value.
class SimpleObservableBoolean : public ObservableBooleanBase {
public:
    explicit SimpleObservableBoolean(bool value) : value_(value) {}

    bool value() const override { return value_; }
    // Notifies only when the value changes.
    void setValue(bool value);

private:
    bool value_;
};

// condition(observable1, observable2), recomputed whenever either input changes.
class CompoundObservableBoolean : public ObservableBooleanBase,
                                  public ObservableBooleanListener,
                                  public std::enable_shared_from_this<CompoundObservableBoolean> {
public:
    static std::shared_ptr<CompoundObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable1,
                                                             std::shared_ptr<ObservableBoolean> observable2,
                                                             ObservableBooleanCondition condition);
    ~CompoundObservableBoolean() override;

    bool value() const override { return value_; }
    // A direct write; the next recomputation overwrites it. Notifies only on change.
    void setValue(bool value);

    void observableBooleanValueChanged(const ObservableBoolean& sender) override;

private:
    CompoundObservableBoolean(std::shared_ptr<ObservableBoolean> observable1,
                              std::shared_ptr<ObservableBoolean> observable2, ObservableBooleanCondition condition);

    std::shared_ptr<ObservableBoolean> observable1_;
    std::shared_ptr<ObservableBoolean> observable2_;
    ObservableBooleanCondition condition_;
    bool value_;
};

// Follows observable1 until a second input is connected; then condition(observable1, observable2).
class CompoundConnectableObservableBoolean
    : public ObservableBooleanBase,
      public ObservableBooleanListener,
      public std::enable_shared_from_this<CompoundConnectableObservableBoolean> {
public:
    static std::shared_ptr<CompoundConnectableObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable1,
                                                                        ObservableBooleanCondition condition);
    ~CompoundConnectableObservableBoolean() override;

    const std::shared_ptr<ObservableBoolean>& observable2() const { return observable2_; }
    // Connects (or, with nullptr, disconnects) the second input and recomputes at once.
    // A previous second input is not told; it keeps this boolean as a weak listener.
    void setObservable2(std::shared_ptr<ObservableBoolean> observable2);

    bool value() const override { return value_; }
    void setValue(bool value);

    void observableBooleanValueChanged(const ObservableBoolean& sender) override;

private:
    CompoundConnectableObservableBoolean(std::shared_ptr<ObservableBoolean> observable1,
                                         ObservableBooleanCondition condition);
    void recompute();

    std::shared_ptr<ObservableBoolean> observable1_;
    std::shared_ptr<ObservableBoolean> observable2_;
    ObservableBooleanCondition condition_;
    bool value_;
};

// The negation of its input, read at each request.
class InversedObservableBoolean : public ObservableBooleanBase,
                                  public ObservableBooleanListener,
                                  public std::enable_shared_from_this<InversedObservableBoolean> {
public:
    static std::shared_ptr<InversedObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable);
    ~InversedObservableBoolean() override;

    bool value() const override { return !observable_->value(); }

    void observableBooleanValueChanged(const ObservableBoolean& sender) override;

private:
    explicit InversedObservableBoolean(std::shared_ptr<ObservableBoolean> observable);

    std::shared_ptr<ObservableBoolean> observable_;
};

// Calls `block` with the new value whenever `observableBoolean` changes. Keep the returned
// pointer for as long as the block should be called.
class ObservableBooleanWithBlock : public ObservableBooleanListener,
                                   public std::enable_shared_from_this<ObservableBooleanWithBlock> {
public:
    static std::shared_ptr<ObservableBooleanWithBlock> create(std::shared_ptr<ObservableBoolean> observableBoolean,
                                                              std::function<void(bool)> block);
    ~ObservableBooleanWithBlock() override;

    // Only notifications from the watched boolean itself reach the block.
    void observableBooleanValueChanged(const ObservableBoolean& sender) override;

private:
    ObservableBooleanWithBlock(std::shared_ptr<ObservableBoolean> observableBoolean, std::function<void(bool)> block);

    std::function<void(bool)> block_;
    std::shared_ptr<ObservableBoolean> observableBoolean_;
};

std::shared_ptr<CompoundObservableBoolean> observableAnd(std::shared_ptr<ObservableBoolean> a,
                                                         std::shared_ptr<ObservableBoolean> b);
std::shared_ptr<CompoundObservableBoolean> observableOr(std::shared_ptr<ObservableBoolean> a,
                                                        std::shared_ptr<ObservableBoolean> b);
// Both inputs are `a`, condition "neither is true".
std::shared_ptr<CompoundObservableBoolean> observableNot(std::shared_ptr<ObservableBoolean> a);
