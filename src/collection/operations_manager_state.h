#pragma once

// Where one action stands: running with its progress, completed with its totals, or waiting
// (not started yet, or stopped for want of a destination).

#include <cstdint>
#include <variant>

struct OperationsManagerState {
    struct InProgress {
        double progress = 0.0;
        bool operator==(const InProgress&) const = default;
    };
    struct Completed {
        int successCount = 0;
        std::int64_t removedSize = 0;  // bytes; every success counts, a copy's too
        int failedCount = 0;
        bool operator==(const Completed&) const = default;
    };
    struct Review {
        bool operator==(const Review&) const = default;
    };

    static OperationsManagerState inProgress(double progress) { return {InProgress{progress}}; }
    static OperationsManagerState completed(int successCount, std::int64_t removedSize, int failedCount) {
        return {Completed{successCount, removedSize, failedCount}};
    }
    static OperationsManagerState review() { return {Review{}}; }

    bool isInProgress() const { return std::holds_alternative<InProgress>(value); }
    bool isCompleted() const { return std::holds_alternative<Completed>(value); }
    bool isReview() const { return std::holds_alternative<Review>(value); }
    bool operator==(const OperationsManagerState&) const = default;

    std::variant<InProgress, Completed, Review> value = Review{};
};
