#pragma once

// What the rate package asks of the application: the four rate pages, a loader per page
// (where its page and packed decision script are, its size, whether it is switched on), the
// unpacker of the scripts and the folder of the logs. The application's answers live in
// web/downloader (the loader) and promotion/rate_app (the factory).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rate pages, by their raw values.
enum class WindowIdentifier { likeDislike, complaint, rate, rateFour };

inline std::string_view rawValue(WindowIdentifier identifier) {
    switch (identifier) {
    case WindowIdentifier::likeDislike: return "in";
    case WindowIdentifier::complaint: return "cm";
    case WindowIdentifier::rate: return "rt";
    case WindowIdentifier::rateFour: return "rt_four";
    }
    return "in";
}

// Only one of the four raw values, exactly, makes an identifier.
inline std::optional<WindowIdentifier> windowIdentifierFromRawValue(std::string_view text) {
    for (WindowIdentifier identifier : {WindowIdentifier::likeDislike, WindowIdentifier::complaint,
                                        WindowIdentifier::rate, WindowIdentifier::rateFour}) {
        if (rawValue(identifier) == text) {
            return identifier;
        }
    }
    return std::nullopt;
}

struct RateHTMLSize {
    double width = 0;
    double height = 0;
    bool operator==(const RateHTMLSize&) const = default;
};

// One rate page. Every answer is read afresh from the page's downloaded (or bundled) content.
class RateUniversalHTMLLoader {
public:
    virtual ~RateUniversalHTMLLoader() = default;

    // The page's file; none when the content has no page.
    virtual std::optional<std::string> pathToHTML() const = 0;
    // "rate.cer" beside the page (the packed decision script); none when there is no page.
    virtual std::optional<std::string> pathToJS() const = 0;
    // 0 by 0 when no content is built.
    virtual RateHTMLSize htmlSize() const = 0;
    virtual std::string typeIdentifier() const = 0;
    virtual void setTypeIdentifier(std::string typeIdentifier) = 0;
    virtual bool isActive() const = 0;
};

class RateLoadersFactory {
public:
    virtual ~RateLoadersFactory() = default;
    // A new loader for the page of that raw value.
    virtual std::shared_ptr<RateUniversalHTMLLoader> makeLoader(const std::string& rawValue) = 0;
};

class RateDataDecompressor {
public:
    // A decision script is a few kilobytes: a packed file or an unpacked script past this is
    // refused rather than read or inflated whole.
    static constexpr std::size_t kMaxScriptSize = std::size_t{1} << 20;

    virtual ~RateDataDecompressor() = default;
    // The unpacked bytes; none when they cannot be unpacked or pass kMaxScriptSize.
    virtual std::optional<std::string> decompress(std::string_view bytes) const = 0;
};

class RateManagerFactory : public RateLoadersFactory {
public:
    // The page a decision shows first.
    virtual WindowIdentifier initialWindow() const = 0;
    // The pages whose loaders are made when the manager is.
    virtual std::vector<WindowIdentifier> windows() const = 0;
    virtual std::shared_ptr<const RateDataDecompressor> decompressor() const = 0;
    // The folder of the rate logs.
    virtual std::string logsDirectory() const = 0;
};
