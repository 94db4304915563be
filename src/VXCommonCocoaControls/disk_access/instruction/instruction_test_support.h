#pragma once

// Tests only: what the popup's and the alert's tests share: the system they run on, windows
// deleted at the end, and a tagged text style.

#include <QCoreApplication>
#include <QEvent>
#include <QUrl>

#include <string_view>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/permission_state.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/font_source.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/system_version.h"

namespace disk_access_test {

inline const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
inline const Color kMuted = lightDarkColor(0x5F636B, 0xA3A7AF);
inline const Color kAccent = lightDarkColor(0x2F6FEB, 0x3B7BF5);

// Deletes the windows of dialogs that went (declared first in a test, it goes last).
struct FlushDeletes {
    ~FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Full disk access denied on the version named, until the end of the scope.
struct System {
    explicit System(const char* version) {
        platform::SystemVersion::set(version);
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, false);
    }
    ~System() {
        platform::SystemVersion::reset();
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
    }
};

// One font and colour, wrapped by words; <b> bold, <path> muted, «n» and <link> in the accent.
class TaggedStyle final : public StyledTextBridgeCore, public AttributedStringGenerator {
public:
    TaggedStyle(double size, Color color, double weight = font_weight::regular) {
        ParagraphStyle paragraph;
        paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
        paragraph.lineSpacing = 3;
        setDefaultStyle({"", TextAttributes {.font = FontSource::installed()->systemFont(size, weight),
                                             .foregroundColor = color,
                                             .paragraphStyle = paragraph}});
        setFont(FontSource::installed()->systemFont(size, font_weight::semibold), "b");
        setFont(FontSource::installed()->systemFont(size - 1, font_weight::medium), "path");
        setForegroundColor(kMuted, "path");
        setForegroundColor(kAccent, "n");
        setForegroundColor(kAccent, "link");
        setLink(QUrl("https://example.org/full-disk-access"), "link");
    }
    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    std::string escapedText(std::string_view text) const override { return prepareString(text); }
};

}  // namespace disk_access_test
