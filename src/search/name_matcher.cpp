/*
 * Decides whether a name contains the query by folding both to the same UTF-16 form and looking
 * for one inside the other. The constructor folds the query once; each name is then folded in
 * turn, into buffers that its thread reuses. Names made of ASCII bytes skip ICU and are compared
 * as bytes, which must give the same answer as the Unicode path.
 */
#include "search/name_matcher.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace {

// Runs an ICU conversion into `out`, growing it once when the first guess was short.
template <class Convert>
void convertInto(std::u16string& out, std::size_t guess, Convert&& convert) {
    out.resize(std::max<std::size_t>(guess, 16));
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = convert(out.data(), static_cast<int32_t>(out.size()), error);
    // On overflow ICU returns the length it needs, so the second call fits. The error is reset
    // first because ICU functions do nothing when handed a failure code.
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(length));
        error = U_ZERO_ERROR;
        length = convert(out.data(), static_cast<int32_t>(out.size()), error);
    }
    // Cuts the buffer to the real length; a failed conversion leaves an empty string, which no
    // query matches.
    out.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
}

void foldInto(std::string_view text, std::u16string& decoded, std::u16string& lower, std::u16string& out) {
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this guess is enough.
    convertInto(decoded, text.size(), [&](UChar* dest, int32_t capacity, UErrorCode& error) {
        int32_t length = 0;
        u_strFromUTF8WithSub(dest, capacity, &length, text.data(), static_cast<int32_t>(text.size()),
                             0xFFFD, nullptr, &error);
        return length;
    });
    // Lower case can be longer than its source: "İ" (one unit) becomes "i" plus a combining dot
    // (two). The empty locale is ICU's root, so "I" becomes "i" even on a Turkish system.
    convertInto(lower, decoded.size() + decoded.size() / 2, [&](UChar* dest, int32_t capacity, UErrorCode& error) {
        return u_strToLower(dest, capacity, decoded.data(), static_cast<int32_t>(decoded.size()), "", &error);
    });
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    if (U_FAILURE(error)) {
        out = lower;
        return;
    }
    const int32_t span = unorm2_spanQuickCheckYes(nfc, lower.data(), static_cast<int32_t>(lower.size()), &error);
    // Text that is already NFC is swapped out instead of copied; `lower` then holds leftovers,
    // which the next fold overwrites.
    if (U_SUCCESS(error) && span == static_cast<int32_t>(lower.size())) {
        out.swap(lower);
        return;
    }
    convertInto(out, lower.size(), [&](UChar* dest, int32_t capacity, UErrorCode& err) {
        return unorm2_normalize(nfc, lower.data(), static_cast<int32_t>(lower.size()), dest, capacity, &err);
    });
}

// `index` must lie inside the text; callers test for the end first.
bool isMarkAt(const std::u16string& text, std::size_t index) {
    UChar32 c = 0;
    U16_GET(text.data(), 0, index, text.size(), c);
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct Scratch {
    std::u16string decoded;
    std::u16string lower;
    std::u16string folded;
    std::string ascii;
};

Scratch& scratch() {
    thread_local Scratch buffers;
    return buffers;
}

}  // namespace

std::u16string NameMatcher::fold(std::string_view text) {
    std::u16string decoded;
    std::u16string lower;
    std::u16string folded;
    foldInto(text, decoded, lower, folded);
    return folded;
}

NameMatcher::NameMatcher(std::string_view query) : folded_(fold(query)) {
    // Tested on the folded query, not the typed one: a Kelvin sign (U+212A) folds to a plain "k"
    // and must still find ASCII names.
    queryIsAscii_ = std::all_of(folded_.begin(), folded_.end(), [](char16_t c) { return c < 0x80; });
    if (queryIsAscii_) asciiQuery_.assign(folded_.begin(), folded_.end());
}

bool NameMatcher::matches(std::string_view name) const {
    if (folded_.empty()) return false;
    if (!isAscii(name)) return matchesUnicode(name);
    // An ASCII name folds to its ASCII lower case and holds no combining mark.
    if (!queryIsAscii_) return false;
    std::string& lower = scratch().ascii;
    lower.resize(name.size());
    std::transform(name.begin(), name.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower.find(asciiQuery_) != std::string::npos;
}

bool NameMatcher::matchesUnicode(std::string_view name) const {
    if (folded_.empty()) return false;
    Scratch& buffers = scratch();
    foldInto(name, buffers.decoded, buffers.lower, buffers.folded);
    const std::u16string& text = buffers.folded;
    // A rejected hit moves the search on by one unit only. For the query "x" in "x", U+0302, "x",
    // the hit at 0 fails because a mark follows, and the one at 2 succeeds.
    for (std::size_t at = text.find(folded_); at != std::u16string::npos; at = text.find(folded_, at + 1)) {
        const std::size_t end = at + folded_.size();
        if ((at == 0 || !isMarkAt(text, at)) && (end == text.size() || !isMarkAt(text, end))) return true;
    }
    return false;
}
