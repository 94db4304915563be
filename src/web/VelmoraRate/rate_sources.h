#pragma once

// Where the rate logs take the time, the version and the way work reaches a queue, each with
// the implementation the application uses and a fixed one for tests. All may be used from any
// thread.

#include <atomic>
#include <mutex>
#include <string>

#include "platform/dispatch.h"

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Seconds since 1970 (UTC).
    virtual double timeIntervalSince1970() const = 0;
};

class RealTimeSource : public TimeSource {
public:
    double timeIntervalSince1970() const override;
};

class TestPurposesTimeSource : public TimeSource {
public:
    explicit TestPurposesTimeSource(double time = 0) : time_(time) {}
    double timeIntervalSince1970() const override { return time_.load(); }
    void setTimeIntervalSince1970(double time) { time_.store(time); }

private:
    std::atomic<double> time_;
};

class VersionSource {
public:
    virtual ~VersionSource() = default;
    virtual std::string version() const = 0;
};

// The main bundle's "CFBundleVersion" (the build number), else "Unknown".
class VersionSourceImp : public VersionSource {
public:
    std::string version() const override;
};

class TestPurposesVersionSourceImp : public VersionSource {
public:
    explicit TestPurposesVersionSourceImp(std::string version = "Unknown") : version_(std::move(version)) {}
    std::string version() const override;
    void setVersion(std::string version);

private:
    mutable std::mutex mutex_;
    std::string version_;
};

class DispatchStrategy {
public:
    virtual ~DispatchStrategy() = default;
    virtual void dispatch(const platform::DispatchQueue& queue, platform::DispatchQueue::Block block) const = 0;
};

// Submits and returns at once.
class RealDispatchStrategy : public DispatchStrategy {
public:
    void dispatch(const platform::DispatchQueue& queue, platform::DispatchQueue::Block block) const override {
        queue.async(std::move(block));
    }
};

// Returns once the block has run on the queue.
class TestPurposesDispatchStrategy : public DispatchStrategy {
public:
    void dispatch(const platform::DispatchQueue& queue, platform::DispatchQueue::Block block) const override {
        queue.sync(block);
    }
};
