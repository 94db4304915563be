#pragma once

// A FontSource with the families a test gives it, counting what it is asked.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/font_source.h"

class FakeFontSource : public FontSource {
public:
    // family -> faces; a family in `unlisted` answers faces() but is missing from families(),
    // as a fontconfig substitute is.
    explicit FakeFontSource(std::map<std::string, std::vector<FontFaceInfo>> installed,
                            std::map<std::string, std::vector<FontFaceInfo>> unlisted = {})
        : installed_(std::move(installed)), unlisted_(std::move(unlisted)) {}

    std::vector<std::string> families() const override {
        ++familiesCalls;
        std::vector<std::string> out;
        // Reverse order: the manager must sort them itself.
        for (auto it = installed_.rbegin(); it != installed_.rend(); ++it) out.push_back(it->first);
        return out;
    }
    std::vector<FontFaceInfo> faces(std::string_view family) const override {
        ++facesCalls;
        for (const auto* table : {&installed_, &unlisted_}) {
            if (auto found = table->find(std::string(family)); found != table->end()) return found->second;
        }
        return {};
    }
    std::string systemFamily(bool monospaced) const override { return monospaced ? "Fake Mono" : "Fake Sans"; }

    mutable int familiesCalls = 0;
    mutable int facesCalls = 0;

private:
    std::map<std::string, std::vector<FontFaceInfo>> installed_;
    std::map<std::string, std::vector<FontFaceInfo>> unlisted_;
};
