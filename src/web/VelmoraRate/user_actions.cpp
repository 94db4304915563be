/*
 * Records user events in bounded logs and converts them to and from JSON. add() trims the oldest
 * entries before appending, while first_ and count_ go on describing the history that was trimmed
 * away. Decoding runs through small typed readers that turn a missing or mistyped value into
 * nullopt, which fromJson() passes up, so one bad required field rejects the whole log. The
 * removal log builds on the base log's add() and conversions and puts its own counters beside
 * them.
 */
#include "web/VelmoraRate/user_actions.h"

#include <limits>

#include "platform/parallel_for.h"

namespace {

using json = nlohmann::json;

// The pointer refers into object, so it is valid as long as object is alive and unchanged. A key
// stored with null gives a pointer to a null value, not nullptr.
const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The JSON parser stores non-negative integers as unsigned, so a value above the signed maximum
// has to be refused before the conversion: 9223372036854775808 would otherwise come out negative.
// A number written with a fraction, such as 3.0, is refused too.
std::optional<std::int64_t> integer(const json* value) {
    if (!value || !value->is_number_integer()) return std::nullopt;
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return value->get<std::int64_t>();
}

// Integers are accepted as well, so a time stamp written as 5 reads as 5.0.
std::optional<double> number(const json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

std::optional<bool> boolean(const json* value) {
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> text(const json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Keeps the key in the file with null for an empty value; number() and integer() read that null
// back as empty.
template <class T>
json orNull(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

}  // namespace

RateDictionary EmptyUserAction::dictionary() const { return {{"timeStamp", timeStamp}, {"version", version}}; }

// The file shares the dictionary form here, so a key renamed in dictionary() changes the file and
// has to be renamed in fromJson() as well.
json EmptyUserAction::toJson() const { return dictionary(); }

std::optional<EmptyUserAction> EmptyUserAction::fromJson(const json& object) {
    if (!object.is_object()) return std::nullopt;
    auto time = number(member(object, "timeStamp"));
    auto version = text(member(object, "version"));
    if (!time || !version) return std::nullopt;
    return EmptyUserAction{*time, std::move(*version)};
}

RateDictionary RemoveCompletionUserAction::dictionary() const {
    return {{"success", success},
            {"containsPL", containsPL},
            {"containsRegularFiles", containsRegularFiles},
            {"timeStamp", timeStamp},
            {"version", version}};
}

json RemoveCompletionUserAction::toJson() const { return dictionary(); }

std::optional<RemoveCompletionUserAction> RemoveCompletionUserAction::fromJson(const json& object) {
    if (!object.is_object()) return std::nullopt;
    auto success = boolean(member(object, "success"));
    auto pl = boolean(member(object, "containsPL"));
    auto regular = boolean(member(object, "containsRegularFiles"));
    auto time = number(member(object, "timeStamp"));
    auto version = text(member(object, "version"));
    if (!success || !pl || !regular || !time || !version) return std::nullopt;
    // The values are matched by position with the fields of the struct; the three Booleans could
    // trade places without a compile error.
    return RemoveCompletionUserAction{*success, *pl, *regular, *time, std::move(*version)};
}

template <class Action>
void UserAnalyticsEventCollection<Action>::add(const Action& action) {
    if (!first_) first_ = action;
    const auto limit = static_cast<std::size_t>(limit_);
    if (lastActions_.size() == limit) {
        lastActions_.erase(lastActions_.begin());
    } else if (lastActions_.size() > limit) {
        // Leaves limit - 1 entries so that the new one fills the log exactly: with a limit of 3
        // and 5 entries, the oldest 3 go, 2 stay, and the push below makes 3.
        lastActions_.erase(lastActions_.begin(), lastActions_.end() - static_cast<std::ptrdiff_t>(limit - 1));
    }
    lastActions_.push_back(action);
    // Counts trimmed entries too, so it can exceed the size of the list.
    ++count_;
}

template <class Action>
RateDictionary UserAnalyticsEventCollection<Action>::dictionary() const {
    // Each task writes only its own slot of the pre-sized list, so the order is that of the log.
    std::vector<RateDictionary> actions(lastActions_.size());
    platform::parallelFor(actions.size(), [&](std::size_t i) { actions[i] = lastActions_[i].dictionary(); });
    RateDictionary result = {{"actions", std::move(actions)}, {"count", count_}, {"limit", limit_}};
    if (first_) result["first"] = first_->dictionary();
    return result;
}

template <class Action>
json UserAnalyticsEventCollection<Action>::toJson() const {
    json actions = json::array();
    for (const Action& action : lastActions_) actions.push_back(action.toJson());
    json result = {{"lastActions", std::move(actions)}, {"count", count_}, {"limit", limit_}};
    if (first_) result["first"] = first_->toJson();
    return result;
}

template <class Action>
std::optional<UserAnalyticsEventCollection<Action>> UserAnalyticsEventCollection<Action>::fromJson(
    const json& object) {
    if (!object.is_object()) return std::nullopt;
    const json* list = member(object, "lastActions");
    auto count = integer(member(object, "count"));
    auto limit = integer(member(object, "limit"));
    // A limit of zero or less would leave no room for the entry being added.
    if (!list || !list->is_array() || !count || !limit || *limit <= 0) return std::nullopt;
    UserAnalyticsEventCollection log(*limit);
    log.count_ = *count;
    for (const json& entry : *list) {
        auto action = Action::fromJson(entry);
        if (!action) return std::nullopt;
        log.lastActions_.push_back(std::move(*action));
    }
    // Without a stored first entry the field stays empty, and the next add() fills it with its own
    // action.
    if (const json* first = member(object, "first"); first && !first->is_null()) {
        log.first_ = Action::fromJson(*first);
        if (!log.first_) return std::nullopt;
    }
    return log;
}

// The template members are defined in this file, so another action type needs its own
// instantiation here to link.
template class UserAnalyticsEventCollection<EmptyUserAction>;
template class UserAnalyticsEventCollection<RemoveCompletionUserAction>;

// Hides the base add(), which is not virtual: a call through a Base reference would log the entry
// and leave these counters alone. Success and containsPL are judged separately, so a failed
// removal with containsPL still resets the PL counter.
void RemoveUserActionsCollection::add(const RemoveCompletionUserAction& action) {
    Base::add(action);
    if (action.success) {
        ++successCount_;
        // Starts counting after the first failure: failure, success, success gives 2, while
        // successes before it leave the field empty.
        if (timesSinceLastFail_) ++*timesSinceLastFail_;
    } else {
        timesSinceLastFail_ = 0;
        lastFailTimeStamp_ = action.timeStamp;
    }
    if (action.containsPL) {
        ++containsPL_;
        timesSinceLastPLRemoval_ = 0;
        lastPLRemovalTimeStamp_ = action.timeStamp;
    } else if (timesSinceLastPLRemoval_) {
        // Counts removals without containsPL, whether or not they succeeded.
        ++*timesSinceLastPLRemoval_;
    }
    if (action.containsRegularFiles) ++containsRegularFiles_;
}

RateDictionary RemoveUserActionsCollection::dictionary() const {
    RateDictionary result = Base::dictionary();
    result["successCount"] = successCount_;
    result["containsPL"] = containsPL_;
    result["containsRegularFiles"] = containsRegularFiles_;
    if (lastFailTimeStamp_) result["lastFailTimeStamp"] = *lastFailTimeStamp_;
    if (timesSinceLastFail_) result["timesSinceLastFail"] = *timesSinceLastFail_;
    if (lastPLRemovalTimeStamp_) result["lastPLRemovalTimeStamp"] = *lastPLRemovalTimeStamp_;
    if (timesSinceLastPLRemoval_) result["timesSinceLastPLRemoval"] = *timesSinceLastPLRemoval_;
    return result;
}

json RemoveUserActionsCollection::toJson() const {
    return {{"super", Base::toJson()},
            {"successCount", successCount_},
            {"containsPL", containsPL_},
            {"containsRegularFiles", containsRegularFiles_},
            {"lastFailTimeStamp", orNull(lastFailTimeStamp_)},
            {"timesSinceLastFail", orNull(timesSinceLastFail_)},
            {"lastPLRemovalTimeStamp", orNull(lastPLRemovalTimeStamp_)},
            {"timesSinceLastPLRemoval", orNull(timesSinceLastPLRemoval_)}};
}

std::optional<RemoveUserActionsCollection> RemoveUserActionsCollection::fromJson(const json& object) {
    if (!object.is_object()) return std::nullopt;
    auto successes = integer(member(object, "successCount"));
    auto pl = integer(member(object, "containsPL"));
    auto regular = integer(member(object, "containsRegularFiles"));
    const json* base = member(object, "super");
    if (!successes || !pl || !regular || !base) return std::nullopt;
    auto baseLog = Base::fromJson(*base);
    if (!baseLog) return std::nullopt;
    RemoveUserActionsCollection log(std::move(*baseLog));
    log.successCount_ = *successes;
    log.containsPL_ = *pl;
    log.containsRegularFiles_ = *regular;
    // The optional fields are lenient: a value of another type only leaves the field empty.
    log.lastFailTimeStamp_ = number(member(object, "lastFailTimeStamp"));
    log.timesSinceLastFail_ = integer(member(object, "timesSinceLastFail"));
    log.lastPLRemovalTimeStamp_ = number(member(object, "lastPLRemovalTimeStamp"));
    log.timesSinceLastPLRemoval_ = integer(member(object, "timesSinceLastPLRemoval"));
    return log;
}
