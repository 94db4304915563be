#pragma once

// A small file log: lines are collected in memory and the whole history is written to one file
// shortly after new lines arrive. The first line after a save schedules the next save one delay
// later (1 s by default); lines added meanwhile ride along with it. Every save rewrites the
// file, atomically, with every line since the logger was made, joined by line feeds (none after
// the last). File-system failures are silent: the lines stay in memory and the next save, started
// by the next line, writes them again.
//
// A pending save keeps the lines alive, so lines added just before the logger goes are still
// written. add() may be called from any thread and never waits for the disk.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class VXLoger {
public:
    // Runs save() once delaySeconds have passed. The default submits it to a new serial queue
    // "VXLoger_bg"; tests pass one that records the request and runs it when they choose.
    using Scheduler = std::function<void(double delaySeconds, std::function<void()> save)>;

    static constexpr double kDefaultSaveDelay = 1.0;

    // With includingDate, each line begins with the time it was added (standardTimeText) and ", ".
    explicit VXLoger(std::string logURL, bool includingDate = true, double saveDelay = kDefaultSaveDelay);
    VXLoger(std::string logURL, bool includingDate, double saveDelay, Scheduler scheduler);
    virtual ~VXLoger();
    VXLoger(const VXLoger&) = delete;
    VXLoger& operator=(const VXLoger&) = delete;

    const std::string& logURL() const;
    bool includingDate() const;
    // Every line so far, oldest first.
    std::vector<std::string> messages() const;

    // Adds one line; returns at once.
    virtual void add(const std::string& message);
    // Writes the file when lines arrived since the last save (runs by itself after add()).
    virtual void saveMessages();

    // A time point in UTC as "2024-01-31 16:45:02 +0000".
    static std::string standardTimeText(std::chrono::system_clock::time_point t);

    struct State;

private:
    std::shared_ptr<State> state_;
};
