#include "foundation/vx_error.h"

VXError VXError::make(std::int64_t code, const std::optional<std::string>& description,
                      const std::optional<QUrl>& helpURL) {
    UserInfo info;
    if (description) info.emplace(kLocalizedDescriptionKey, *description);
    if (helpURL) info.emplace(kHelpURLKey, *helpURL);
    return VXError(kDomain, code, std::move(info));
}

std::string VXError::localizedDescription() const {
    if (auto text = stringForUserInfoKey(kLocalizedDescriptionKey)) return *text;
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

std::optional<QUrl> VXError::helpURL() const {
    auto it = userInfo_.find(kHelpURLKey);
    if (it == userInfo_.end()) return std::nullopt;
    if (const QUrl* url = std::get_if<QUrl>(&it->second)) return *url;
    return std::nullopt;
}

std::optional<std::string> VXError::stringForUserInfoKey(const std::string& key) const {
    auto it = userInfo_.find(key);
    if (it == userInfo_.end()) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}
