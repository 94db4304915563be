#pragma once

// Error values of the application's own operations, and the two-case outcome of asynchronous work.
//
// An error carries a domain, an integer code and a small user-information table. Errors of the
// application are built by VXError::make in the domain "com.velmora": the description under the
// localized-description key, the help link, as a URL (not as text), under "velmora:HelpURL".

#include <QUrl>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

class VXError {
public:
    static constexpr const char* kDomain = "com.velmora";
    static constexpr const char* kHelpURLKey = "velmora:HelpURL";
    static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

    using UserInfoValue = std::variant<std::string, QUrl>;
    using UserInfo = std::map<std::string, UserInfoValue, std::less<>>;

    VXError(std::string domain, std::int64_t code, UserInfo userInfo = {})
        : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

    // An application error: the description only when given (an empty one too), the help link
    // only when given.
    static VXError make(std::int64_t code, const std::optional<std::string>& description = std::nullopt,
                        const std::optional<QUrl>& helpURL = std::nullopt);

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const UserInfo& userInfo() const { return userInfo_; }

    // The description when one was given, else the generic text
    // "The operation couldn’t be completed. (<domain> error <code>.)".
    std::string localizedDescription() const;
    // The help link, when the entry holds a URL.
    std::optional<QUrl> helpURL() const;
    // The entry as text, when it holds text (a URL entry answers nullopt).
    std::optional<std::string> stringForUserInfoKey(const std::string& key) const;

private:
    std::string domain_;
    std::int64_t code_;
    UserInfo userInfo_;
};

// The outcome of asynchronous work: failed with an error, or succeeded with a value.
template <class Value>
class TaskResult {
public:
    static TaskResult failed(VXError error) { return TaskResult(std::in_place_index<0>, std::move(error)); }
    static TaskResult succeeded(Value value) { return TaskResult(std::in_place_index<1>, std::move(value)); }

    bool isSucceeded() const { return state_.index() == 1; }
    bool isFailed() const { return state_.index() == 0; }
    // Only on the matching case.
    const VXError& error() const { return std::get<0>(state_); }
    const Value& value() const { return std::get<1>(state_); }
    Value& value() { return std::get<1>(state_); }

private:
    template <size_t I, class A>
    TaskResult(std::in_place_index_t<I> i, A&& a) : state_(i, std::forward<A>(a)) {}
    std::variant<VXError, Value> state_;
};
