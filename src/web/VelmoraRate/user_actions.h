#pragma once

// What the rate package remembers of the user: plain events (launches, recoveries, rate pages
// shown, page actions chosen) and completed removals, each kind in a bounded log.
//
// - A log keeps its newest `limit` entries, the first entry ever added and a running count, so
//   the decision script sees the whole history in a few numbers.
// - Each log lives in a JSON file (fromJson / toJson) and is handed to the decision script in
//   its dictionary form, whose keys differ from the file's ("actions", not "lastActions"; the
//   removal log's base keys are flat there, nested under "super" in the file).
// - Logs take no locks: their owner touches each one on its own serial queue.
// - Anything in a file that does not decode gives no log (nullopt), so its owner starts afresh;
//   a stored limit of zero or less counts as undecodable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Everything handed to the decision script: maps from text keys to numbers, Booleans, texts,
// lists and nested maps.
using RateDictionary = nlohmann::json;

class ConvertibleToDictionary {
public:
    virtual ~ConvertibleToDictionary() = default;
    virtual RateDictionary dictionary() const = 0;
};

struct EmptyUserAction {
    double timeStamp = 0;  // seconds since 1970 (UTC)
    std::string version;

    RateDictionary dictionary() const;
    nlohmann::json toJson() const;
    static std::optional<EmptyUserAction> fromJson(const nlohmann::json& json);
    bool operator==(const EmptyUserAction&) const = default;
};

struct RemoveCompletionUserAction {
    bool success = false;
    bool containsPL = false;
    bool containsRegularFiles = false;
    double timeStamp = 0;
    std::string version;

    RateDictionary dictionary() const;
    nlohmann::json toJson() const;
    static std::optional<RemoveCompletionUserAction> fromJson(const nlohmann::json& json);
    bool operator==(const RemoveCompletionUserAction&) const = default;
};

template <class Action>
class UserAnalyticsEventCollection : public ConvertibleToDictionary {
public:
    static constexpr std::int64_t kDefaultLimit = 100;

    explicit UserAnalyticsEventCollection(std::int64_t limit = kDefaultLimit) : limit_(limit) {}

    std::int64_t limit() const { return limit_; }
    const std::vector<Action>& lastActions() const { return lastActions_; }
    const std::optional<Action>& first() const { return first_; }
    std::int64_t count() const { return count_; }

    // Oldest entries go first; a list that a file made longer than the limit is cut to make
    // room for the new entry too.
    void add(const Action& action);

    RateDictionary dictionary() const override;
    nlohmann::json toJson() const;
    static std::optional<UserAnalyticsEventCollection> fromJson(const nlohmann::json& json);

private:
    std::int64_t limit_;
    std::vector<Action> lastActions_;
    std::optional<Action> first_;
    std::int64_t count_ = 0;
};

using EmptyActionsCollection = UserAnalyticsEventCollection<EmptyUserAction>;

// The removal log: the base log plus counters of successes, failures and the two kinds of item.
class RemoveUserActionsCollection : public UserAnalyticsEventCollection<RemoveCompletionUserAction> {
public:
    using Base = UserAnalyticsEventCollection<RemoveCompletionUserAction>;
    using Base::Base;

    std::int64_t successCount() const { return successCount_; }
    std::int64_t containsPL() const { return containsPL_; }
    std::int64_t containsRegularFiles() const { return containsRegularFiles_; }
    const std::optional<double>& lastFailTimeStamp() const { return lastFailTimeStamp_; }
    // Empty until the first failure.
    const std::optional<std::int64_t>& timesSinceLastFail() const { return timesSinceLastFail_; }
    const std::optional<double>& lastPLRemovalTimeStamp() const { return lastPLRemovalTimeStamp_; }
    // Empty until the first removal with containsPL.
    const std::optional<std::int64_t>& timesSinceLastPLRemoval() const { return timesSinceLastPLRemoval_; }

    void add(const RemoveCompletionUserAction& action);

    RateDictionary dictionary() const override;
    nlohmann::json toJson() const;
    static std::optional<RemoveUserActionsCollection> fromJson(const nlohmann::json& json);

private:
    explicit RemoveUserActionsCollection(Base base) : Base(std::move(base)) {}

    std::int64_t successCount_ = 0;
    std::int64_t containsPL_ = 0;
    std::int64_t containsRegularFiles_ = 0;
    std::optional<double> lastFailTimeStamp_;
    std::optional<std::int64_t> timesSinceLastFail_;
    std::optional<double> lastPLRemovalTimeStamp_;
    std::optional<std::int64_t> timesSinceLastPLRemoval_;
};

extern template class UserAnalyticsEventCollection<EmptyUserAction>;
extern template class UserAnalyticsEventCollection<RemoveCompletionUserAction>;
