/*
 * Converts between PlistValue trees and the XML and binary property-list formats by way of
 * libplist nodes, and reads and writes them as files. Input passes a structural check of its own
 * before libplist parses it, and the resulting nodes are then copied into a PlistValue. Output
 * goes the other way: checkWritable() refuses what the formats cannot hold, toNode() builds the
 * nodes, and libplist serializes them. The same depth limit applies in both directions. Files are
 * replaced through a temporary file and a rename.
 */
#include "platform/plist_value.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <locale.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Freeing a node frees the tree below it, so a NodePtr may hold a root but not a node that already
// hangs in an array or dictionary.
struct PlistFree {
    void operator()(void* node) const {
        if (node) plist_free(static_cast<plist_t>(node));
    }
};
using NodePtr = std::unique_ptr<void, PlistFree>;

plist_t toNode(const PlistValue& value, bool binary);

// The binary format stores Unicode; libplist writes a list it cannot read back when a string is
// not UTF-8. Invalid sequences become U+FFFD there (XML keeps the bytes as they are).
std::string utf8OrReplaced(const std::string& s) {
    std::string out;
    size_t i = 0, n = s.size();
    // True when byte k exists and is a continuation byte (10xxxxxx); the bounds test lets the
    // length checks below look ahead at the end of the string.
    auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    bool changed = false;
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        if (c < 0x80) len = 1;
        else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) len = 2;
        else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
            auto c1 = static_cast<unsigned char>(s[i + 1]);
            // Refuses overlong forms (E0 followed by less than A0) and the surrogates U+D800 to
            // U+DFFF (ED followed by A0 or more).
            if (!(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0)) len = 3;
        } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            auto c1 = static_cast<unsigned char>(s[i + 1]);
            // Refuses overlong forms (F0 followed by less than 90) and anything above U+10FFFF (F4
            // followed by 90 or more).
            if (!(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90)) len = 4;
        }
        // One replacement per bad byte, then a fresh start at the next: a cut-off E2 82 at the end
        // gives two U+FFFD, and a valid character after a bad byte is kept.
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            changed = true;
            ++i;
        } else {
            out.append(s, i, len);
            i += len;
        }
    }
    return changed ? out : s;
}

// libplist keeps a date as whole seconds and microseconds in 32 bits each; false outside that.
bool dateParts(PlistDate date, int32_t& seconds, int32_t& micros) {
    // Rounding down keeps the microseconds non-negative before 2001: -0.25 becomes -1 second and
    // 750000 microseconds.
    double secs = std::floor(date.secondsSinceReferenceDate);
    double usec = std::round((date.secondsSinceReferenceDate - secs) * 1e6);
    // Rounding can reach a full second: 1.9999999 gives 1 second and 1000000 microseconds, which
    // is carried to 2 and 0.
    if (usec >= 1e6) {
        secs += 1;
        usec -= 1e6;
    }
    // Written as a negated range test so that NaN, for which each comparison is false, is refused
    // too. The outputs stay untouched on failure.
    if (!(secs >= std::numeric_limits<int32_t>::min() && secs <= std::numeric_limits<int32_t>::max())) return false;
    seconds = static_cast<int32_t>(secs);
    micros = static_cast<int32_t>(usec);
    return true;
}

// The date as the library holds it, a double of seconds since 2001: its own getter truncates
// that to 32 bits (2100 reads as 1932) and drops the sign of a fraction. The library writes the
// double unchanged into a binary list of the one date, at the first object's offset.
std::optional<double> exactDateSeconds(plist_t node) {
    NodePtr copy(plist_copy(node));
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(copy.get(), &bin, &length);
    std::unique_ptr<char, decltype(&free)> owned(bin, &free);
    constexpr uint32_t kObject = 8;  // after "bplist00"
    // 0x33 marks a date of 8 bytes; the length test covers the marker and those 8 bytes before
    // they are read.
    if (!bin || length < kObject + 9 || static_cast<unsigned char>(bin[kObject]) != 0x33) return std::nullopt;
    uint64_t bits = 0;
    // The double is stored big-endian. Shifting the bytes into an integer and copying its bits
    // gives the right value whatever the machine's own byte order.
    for (uint32_t i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(bin[kObject + 1 + i]);
    double seconds = 0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    if (!std::isfinite(seconds)) return std::nullopt;
    return seconds;
}

plist_t dateNode(PlistDate date) {
    int32_t secs = 0, usec = 0;
    dateParts(date, secs, usec);  // checkWritable() refused the others
    return plist_new_date(secs, usec);
}

// Builds the node tree recursively; each child passes to its parent, and the caller owns the
// returned root. Depth is not checked here and strings go over as C strings, so checkWritable()
// must have accepted the value first.
plist_t toNode(const PlistValue& value, bool binary) {
    switch (value.type()) {
    case PlistValue::Type::Boolean: return plist_new_bool(*value.getIf<bool>() ? 1 : 0);
    case PlistValue::Type::Integer:
        // The cast carries a negative number as its two's-complement bits, and fromNode() casts
        // them back: -1 travels as 2^64 - 1.
        return plist_new_uint(static_cast<uint64_t>(*value.getIf<std::int64_t>()));
    case PlistValue::Type::Real: return plist_new_real(*value.getIf<double>());
    case PlistValue::Type::String: {
        const std::string& text = *value.getIf<std::string>();
        // The temporary from utf8OrReplaced() lives until the end of the whole expression, so its
        // c_str() stays valid during the call.
        return plist_new_string(binary ? utf8OrReplaced(text).c_str() : text.c_str());
    }
    case PlistValue::Type::Data: {
        const auto& d = *value.getIf<PlistValue::Data>();
        return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case PlistValue::Type::Date: return dateNode(*value.getIf<PlistDate>());
    case PlistValue::Type::Array: {
        plist_t node = plist_new_array();
        for (const auto& item : *value.getIf<PlistValue::Array>()) plist_array_append_item(node, toNode(item, binary));
        return node;
    }
    case PlistValue::Type::Dictionary: {
        plist_t node = plist_new_dict();
        for (const auto& [key, item] : *value.getIf<PlistValue::Dictionary>())
            plist_dict_set_item(node, binary ? utf8OrReplaced(key).c_str() : key.c_str(), toNode(item, binary));
        return node;
    }
    }
    return plist_new_dict();
}

// `depth` counts levels from 1 at the root, as PlistValue::kMaxDepth does.
std::optional<PlistValue> fromNode(plist_t node, int depth) {
    // Refusing here also bounds the recursion. One refused node makes the whole read fail, since
    // arrays and dictionaries pass the failure up and do not skip the item.
    if (!node || depth > PlistValue::kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return PlistValue(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return PlistValue(static_cast<std::int64_t>(v));
    }
    // A UID becomes an ordinary Integer, so writing the value back yields an integer node.
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return PlistValue(static_cast<std::int64_t>(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return PlistValue(v);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        if (plist_get_node_type(node) == PLIST_KEY) {
            // This getter hands over an allocated copy that must be freed, unlike the string and
            // data pointers below, which point into the node and must not be.
            char* key = nullptr;
            plist_get_key_val(node, &key);
            std::string s = key ? key : "";
            free(key);
            return PlistValue(std::move(s));
        }
        uint64_t len = 0;
        const char* p = plist_get_string_ptr(node, &len);
        // Built with the explicit length, so a NUL inside the text is kept and the test below can
        // find it.
        std::string text(p ? p : "", p ? len : 0);
        // Only a binary list can hold one; it could not be written back whole.
        if (text.find('\0') != std::string::npos) return std::nullopt;
        return PlistValue(std::move(text));
    }
    case PLIST_DATA: {
        uint64_t len = 0;
        const char* p = plist_get_data_ptr(node, &len);
        PlistValue::Data d;
        if (p) d.assign(reinterpret_cast<const uint8_t*>(p), reinterpret_cast<const uint8_t*>(p) + len);
        return PlistValue(std::move(d));
    }
    case PLIST_DATE: {
        // A date the writer cannot take is refused here, not read wrapped into another year.
        auto seconds = exactDateSeconds(node);
        if (!seconds) return std::nullopt;
        int32_t secs = 0, usec = 0;
        if (!dateParts(PlistDate{*seconds}, secs, usec)) return std::nullopt;
        // Keeps the exact double; the split into seconds and microseconds above serves only as the
        // range test.
        return PlistValue(PlistDate{*seconds});
    }
    case PLIST_ARRAY: {
        PlistValue::Array items;
        uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            auto item = fromNode(plist_array_get_item(node, i), depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistValue(std::move(items));
    }
    case PLIST_DICT: {
        PlistValue::Dictionary dict;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it) return PlistValue(std::move(dict));
        // Failures are noted in `ok` instead of returning at once, so that the key and the
        // iterator are freed on each way out.
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, it, &key, &child);
            // A null child marks the end of the dictionary.
            if (!child) {
                free(key);
                break;
            }
            auto item = fromNode(child, depth + 1);
            if (!item || !key) ok = false;
            // If the same key turns up twice, the later value wins.
            if (ok) dict.insert_or_assign(std::string(key), std::move(*item));
            free(key);
            if (!ok) break;
        }
        free(it);
        if (!ok) return std::nullopt;
        return PlistValue(std::move(dict));
    }
    default: return std::nullopt;
    }
}

// libplist formats and reads reals with printf/strtod, which follow the locale (a Qt application
// sets the user's); the file format wants a point. This pins the calling thread to "C" meanwhile.
class CNumericLocale {
public:
    // uselocale() changes the calling thread alone, so other threads keep their number format. The
    // locale object is made once and kept for the life of the program.
    CNumericLocale() {
        static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
        // If the locale could not be made, previous_ stays null and the destructor has nothing to
        // restore.
        if (c) previous_ = uselocale(c);
    }
    ~CNumericLocale() {
        if (previous_) uselocale(previous_);
    }
    // A copy would restore the previous locale a second time, possibly after another scope had set
    // its own.
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t previous_ = nullptr;
};

// Checks a binary list before libplist sees it; false means "reject as malformed". Checks are
// at least as strict as libplist's.
// - libplist 2.2 aborts (an assertion) when a dictionary key is not a string or holds a NUL.
// - It copies the object behind every reference, so a few hundred bytes of arrays that share one
//   child expand exponentially, and it recurses once per level while parsing and freeing. The
//   object graph is walked once from the root, each object's depth and expanded size worked out
//   once, and refused past PlistValue::kMaxDepth or PlistValue::kMaxNodes (a cycle as well).
class BinaryListCheck {
public:
    // Keeps a view, not a copy: the bytes must outlive the check.
    explicit BinaryListCheck(std::string_view b) : b_(b) {}

    // The order matters: readTrailer() fills in the sizes and offsets and bounds the offset table,
    // and the other two steps read through them without testing those bounds again.
    bool ok() { return readTrailer() && keysArePlainStrings() && graphWithinLimits(); }

private:
    bool readTrailer() {
        constexpr size_t kHeader = 8, kTrailer = 32;
        // Also keeps the subtraction below from wrapping on input shorter than the trailer.
        if (b_.size() < kHeader + kTrailer) return false;
        size_t t = b_.size() - kTrailer;
        offsetSize_ = byte(t + 6);
        refSize_ = byte(t + 7);
        numObjects_ = be(t + 8, 8);
        rootObject_ = be(t + 16, 8);
        tableOffset_ = be(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (numObjects_ == 0 || tableOffset_ < kHeader || tableOffset_ >= t) return false;
        // Divides instead of multiplying, because the product can wrap: 2^61 + 1 objects of 8
        // bytes would come out as 8 bytes. From here on, each table entry with an index below
        // numObjects_ lies in front of the trailer.
        if (numObjects_ > (t - tableOffset_) / offsetSize_) return false;
        return rootObject_ < numObjects_;
    }

    // Goes through the whole object table, not just what the root reaches, so a bad offset or key
    // in an unreferenced object refuses the list as well.
    bool keysArePlainStrings() const {
        for (uint64_t i = 0; i < numObjects_; ++i) {
            uint64_t off = 0;
            if (!objectOffset(i, off)) return false;
            if (byte(off) >> 4 != 0xD) continue;
            uint64_t refs = 0, p = 0;
            if (!childRefs(off, refs, p)) return false;
            // The keys are the first half of a dictionary's references.
            for (uint64_t k = 0; k < refs / 2; ++k)
                if (!keyIsPlainString(be(p + k * refSize_, refSize_))) return false;
        }
        return true;
    }

    // Depth first with an explicit stack (the graph may be deep); an object is entered once.
    bool graphWithinLimits() const {
        struct Seen {
            uint64_t nodes = 0;  // values of the expanded tree below and including the object
            int depth = 0;       // 0 while the object is being walked
        };
        struct Frame {
            uint64_t index, refsAt, refs, next = 0, nodes = 1;
            int childDepth = 0;
        };
        // Finished objects are looked up here, so a shared child is walked once but counted at
        // each reference: an array holding the same 3-value child twice counts 1 + 3 + 3 = 7.
        // Thirty nested arrays that each hold the next one twice, with a leaf at the bottom, count
        // 2^31 - 1 values after only 31 objects are visited.
        std::unordered_map<uint64_t, Seen> seen;
        std::vector<Frame> stack;
        // Enters an object; false when it breaks a limit. Leaves complete at once.
        auto enter = [&](uint64_t index, Seen& result) {
            uint64_t off = 0;
            if (!objectOffset(index, off)) return false;
            unsigned type = byte(off) >> 4;
            // Arrays (0xA), sets (0xC) and dictionaries (0xD) have references to follow; any other
            // object counts as one value of depth 1.
            if (type != 0xA && type != 0xC && type != 0xD) {
                result = seen[index] = {1, 1};
                return true;
            }
            uint64_t refs = 0, p = 0;
            if (!childRefs(off, refs, p)) return false;
            if (stack.size() >= static_cast<size_t>(PlistValue::kMaxDepth)) return false;
            // Depth 0 marks the object as still open until its frame is popped; meeting it again
            // before then means it contains itself.
            seen[index] = {};
            stack.push_back({index, p, refs});
            result = {};
            return true;
        };
        // Testing after each addition stops at the first excess, so the totals cannot grow
        // exponentially before they are refused.
        auto addTo = [](Frame& frame, const Seen& child) {
            frame.nodes += child.nodes;
            frame.childDepth = std::max(frame.childDepth, child.depth);
            return frame.nodes <= PlistValue::kMaxNodes;
        };
        Seen root;
        if (!enter(rootObject_, root)) return false;
        while (!stack.empty()) {
            Frame& top = stack.back();
            // All references are done, so the totals are final. An empty container ends here at
            // once with 1 value and depth 1.
            if (top.next == top.refs) {
                Seen done {top.nodes, top.childDepth + 1};
                // The stack test in enter() counts open containers only. This one also catches a
                // leaf below the deepest allowed container, and a shared child whose depth was
                // worked out on another path.
                if (done.depth > PlistValue::kMaxDepth) return false;
                seen[top.index] = done;
                stack.pop_back();
                if (!stack.empty() && !addTo(stack.back(), done)) return false;
                continue;
            }
            uint64_t child = be(top.refsAt + top.next * refSize_, refSize_);
            ++top.next;
            if (auto it = seen.find(child); it != seen.end()) {
                if (it->second.depth == 0) return false;  // a cycle
                if (!addTo(top, it->second)) return false;
                continue;
            }
            // enter() may push a frame and so move the vector's contents, which is why `top` is
            // not used after it. An unchanged stack size means the child was a leaf, to be added
            // now; a container is added when its own frame is popped.
            size_t frames = stack.size();
            Seen leaf;
            if (!enter(child, leaf)) return false;
            if (stack.size() == frames && !addTo(stack.back(), leaf)) return false;
        }
        return true;
    }

    // Has no bounds check: callers must have shown that the position lies inside the bytes.
    unsigned byte(uint64_t i) const { return static_cast<unsigned char>(b_[i]); }
    // Reads n bytes, at most 8, as a big-endian number: 01 02 gives 258.
    uint64_t be(uint64_t at, unsigned n) const {
        uint64_t v = 0;
        for (unsigned k = 0; k < n; ++k) v = v << 8 | byte(at + k);
        return v;
    }
    bool objectOffset(uint64_t index, uint64_t& off) const {
        if (index >= numObjects_) return false;
        off = be(tableOffset_ + index * offsetSize_, offsetSize_);
        // An object must start after the 8-byte header and before the offset table, which makes
        // its marker byte readable.
        return off >= 8 && off < tableOffset_;
    }
    // The count in the object's marker (or the integer after it); p is where its contents start.
    bool lengthOf(uint64_t off, uint64_t& count, uint64_t& p) const {
        // The low four bits hold the count, and 0xF means an integer object with the real count
        // follows. A3 has 3 entries starting at off + 1; AF 11 01 00 has 256, starting at off + 4.
        count = byte(off) & 0xF;
        p = off + 1;
        if (count != 0xF) return true;
        if (p >= tableOffset_ || byte(p) >> 4 != 0x1) return false;
        unsigned n = 1u << (byte(p) & 0xF);
        // The size nibble can ask for up to 2^15 bytes; more than 8 would not fit the result, and
        // the integer must end before the offset table.
        if (n > 8 || p + 1 + n > tableOffset_) return false;
        count = be(p + 1, n);
        p += 1 + n;
        return true;
    }
    // The references of an array, set or dictionary (a dictionary's keys, then its values),
    // all inside the object area.
    bool childRefs(uint64_t off, uint64_t& refs, uint64_t& p) const {
        uint64_t count = 0;
        if (!lengthOf(off, count, p)) return false;
        // lengthOf() leaves p at or before the offset table, so the subtraction cannot wrap.
        // Comparing the count with the room, not its byte size with the space, avoids an
        // overflowing product.
        uint64_t room = (tableOffset_ - p) / refSize_;
        bool dict = byte(off) >> 4 == 0xD;
        // A dictionary entry takes two references, so room for 7 references holds 3 entries. This
        // bound also keeps count * 2 below from wrapping.
        if (count > (dict ? room / 2 : room)) return false;
        refs = dict ? count * 2 : count;
        return true;
    }
    bool keyIsPlainString(uint64_t index) const {
        uint64_t off = 0, len = 0, p = 0;
        if (!objectOffset(index, off)) return false;
        unsigned type = byte(off) >> 4;
        if ((type != 0x5 && type != 0x6) || !lengthOf(off, len, p)) return false;
        // Type 0x6 counts two-byte units. The doubling can wrap for a huge count, which the next
        // test refuses before `bytes` is used.
        uint64_t bytes = type == 0x6 ? len * 2 : len;
        if ((type == 0x6 && len > UINT64_MAX / 2) || bytes > tableOffset_ - p) return false;
        if (type == 0x5) return std::memchr(b_.data() + p, 0, bytes) == nullptr;
        // Steps by whole units: 00 41 is the letter A, and in 01 00 00 41 the two zero bytes
        // belong to different units. Only a unit that is zero in both bytes is a NUL.
        for (uint64_t k = 0; k < bytes; k += 2)
            if (byte(p + k) == 0 && byte(p + k + 1) == 0) return false;
        return true;
    }

    std::string_view b_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    uint64_t numObjects_ = 0, rootObject_ = 0, tableOffset_ = 0;
};

// libplist's XML reader recurses per element and overflows the stack on deep nesting. This
// counts element nesting the way that reader reads tags (comments, CDATA, processing
// instructions and the document type skipped; only double quotes quote); false when it passes
// the <plist> element plus PlistValue::kMaxDepth levels, or a construct is left open.
bool xmlNestingWithinLimit(std::string_view b) {
    const int limit = PlistValue::kMaxDepth + 1;
    auto startsAt = [&](size_t i, std::string_view s) { return b.substr(i, s.size()) == s; };
    // The position just past `end`, skipping double-quoted runs when asked; npos when missing.
    auto past = [&](size_t i, std::string_view end, bool quotes) -> size_t {
        for (; i < b.size(); ++i) {
            if (quotes && b[i] == '"') {
                // Leaves i on the closing quote, and the loop's increment then steps over it.
                i = b.find('"', i + 1);
                if (i == std::string_view::npos) return i;
            } else if (startsAt(i, end)) {
                return i + end.size();
            }
        }
        return std::string_view::npos;
    };
    int depth = 0;
    for (size_t i = b.find('<'); i != std::string_view::npos; i = b.find('<', i)) {
        size_t next;
        // Comments and CDATA are tested before the plain "<!" case, which they would match too.
        if (startsAt(i, "<!--")) {
            next = past(i + 4, "-->", false);
        } else if (startsAt(i, "<![CDATA[")) {
            next = past(i + 9, "]]>", false);
        } else if (startsAt(i, "<?")) {
            next = past(i + 2, "?>", true);
        } else if (startsAt(i, "<!")) {
            // A document type, perhaps with an internal subset in brackets.
            size_t close = past(i + 2, ">", true);
            // With an internal subset, the first ">" may belong to a declaration inside it: in
            // <!DOCTYPE plist [<!ENTITY a "b">]> it ends the entity. When the bracket comes before
            // that ">", the search starts again behind the closing bracket.
            size_t bracket = b.find('[', i);
            if (bracket != std::string_view::npos && bracket < close) {
                size_t end = past(bracket + 1, "]", true);
                close = end == std::string_view::npos ? end : past(end, ">", true);
            }
            next = close;
        } else if (startsAt(i, "</")) {
            next = past(i + 2, ">", true);
            // Stops at zero, so surplus closing tags cannot build up credit that would let later
            // elements nest past the limit.
            if (depth > 0) --depth;
        } else {
            next = past(i + 1, ">", true);
            // b[next - 2] is the character before ">", so an element closed in its own tag, such
            // as <true/>, adds no level.
            if (next != std::string_view::npos && b[next - 2] != '/' && ++depth > limit) return false;
        }
        if (next == std::string_view::npos) return false;
        i = next;
    }
    return true;
}

// An empty path leaves the reason bare; readFile() and writeFile() put the path in front of such
// messages later.
PlistError makeError(PlistError::Code code, const std::string& path, const std::string& reason) {
    return {code, path.empty() ? reason : path + ": " + reason};
}

}  // namespace

PlistDate PlistDate::fromTimePoint(std::chrono::system_clock::time_point t) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return fromUnixTime(static_cast<double>(us) / 1e6);
}

std::chrono::system_clock::time_point PlistDate::toTimePoint() const {
    // Rounds to the nearest microsecond instead of truncating: a double near 1.7e9 seconds moves
    // in steps of about 0.24 microseconds, so a value can sit just below the microsecond it stands
    // for.
    auto us = static_cast<std::int64_t>(std::llround(unixTime() * 1e6));
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds(us)));
}

// A default value is an empty dictionary; there is no null state.
PlistValue::PlistValue() : v_(Dictionary{}) {}

// This getter and those below match the stored type exactly and convert nothing: an Integer asked
// for as a Real gives nullopt.
std::optional<bool> PlistValue::asBool() const {
    if (auto p = getIf<bool>()) return *p;
    return std::nullopt;
}
std::optional<std::int64_t> PlistValue::asInteger() const {
    if (auto p = getIf<std::int64_t>()) return *p;
    return std::nullopt;
}
std::optional<double> PlistValue::asReal() const {
    if (auto p = getIf<double>()) return *p;
    return std::nullopt;
}
std::optional<std::string> PlistValue::asString() const {
    if (auto p = getIf<std::string>()) return *p;
    return std::nullopt;
}
std::optional<PlistValue::Data> PlistValue::asData() const {
    if (auto p = getIf<Data>()) return *p;
    return std::nullopt;
}
std::optional<PlistDate> PlistValue::asDate() const {
    if (auto p = getIf<PlistDate>()) return *p;
    return std::nullopt;
}
// Copies the whole array, as asDictionary() does its dictionary; getIf() and find() reach the
// contents without a copy.
std::optional<PlistValue::Array> PlistValue::asArray() const {
    if (auto p = getIf<Array>()) return *p;
    return std::nullopt;
}
std::optional<PlistValue::Dictionary> PlistValue::asDictionary() const {
    if (auto p = getIf<Dictionary>()) return *p;
    return std::nullopt;
}

// All or nothing: one item that is not a string gives nullopt, while an empty array gives an empty
// vector.
std::optional<std::vector<std::string>> PlistValue::asStringArray() const {
    auto p = getIf<Array>();
    if (!p) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(p->size());
    for (const auto& item : *p) {
        auto s = item.getIf<std::string>();
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

// The pointer refers into this value's own dictionary, so it must not be used after the entry or
// the value is gone. Null means either a missing key or a value that is not a dictionary.
const PlistValue* PlistValue::find(std::string_view key) const {
    auto d = getIf<Dictionary>();
    if (!d) return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

namespace {

// Why `value` (at `depth`, counting from 1) cannot be written as it is; counts values in `nodes`.
std::optional<std::string> unwritable(const PlistValue& value, int depth, std::uint64_t& nodes) {
    // Tested before anything else, so the recursion ends one level past the limit however deep the
    // value is.
    if (depth > PlistValue::kMaxDepth) return "nested deeper than " + std::to_string(PlistValue::kMaxDepth) + " levels";
    ++nodes;
    auto hasNul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (auto text = value.getIf<std::string>(); text && hasNul(*text)) return "a string holds a NUL character";
    if (auto date = value.getIf<PlistDate>()) {
        int32_t secs = 0, usec = 0;
        if (!dateParts(*date, secs, usec)) return "a date lies outside 1932-12-13 to 2069-01-19";
    }
    if (auto array = value.getIf<PlistValue::Array>()) {
        for (const auto& item : *array)
            if (auto why = unwritable(item, depth + 1, nodes)) return why;
    }
    if (auto dict = value.getIf<PlistValue::Dictionary>()) {
        for (const auto& [key, item] : *dict) {
            if (hasNul(key)) return "a key holds a NUL character";
            // Keys count as values of their own, as they do in the walk of BinaryListCheck.
            ++nodes;
            if (auto why = unwritable(item, depth + 1, nodes)) return why;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlistError> PlistValue::checkWritable(PlistFormat format) const {
    std::uint64_t nodes = 0;
    auto why = unwritable(*this, 1, nodes);
    // Only the binary reader enforces kMaxNodes. Without this test a large value could be written
    // as a binary list that parse() then refuses.
    if (!why && format == PlistFormat::Binary && nodes > kMaxNodes)
        why = "more than " + std::to_string(kMaxNodes) + " values";
    if (!why) return std::nullopt;
    return makeError(PlistError::Code::Unwritable, "", "cannot write the value: " + *why);
}

std::string PlistValue::toXml() const { return serialize(PlistFormat::Xml); }
std::string PlistValue::toBinary() const { return serialize(PlistFormat::Binary); }

// Returns an empty string for a value that cannot be written, so toXml() and toBinary() report
// failure that way; checkWritable() tells the reason.
std::string PlistValue::serialize(PlistFormat format) const {
    if (checkWritable(format)) return {};
    NodePtr node(toNode(*this, format == PlistFormat::Binary));
    char* out = nullptr;
    uint32_t len = 0;
    std::string result;
    if (format == PlistFormat::Xml) {
        CNumericLocale cLocale;
        plist_to_xml(node.get(), &out, &len);
        // Copies the text out before the library's buffer is freed below.
        if (out) result.assign(out, len);
        plist_to_xml_free(out);
    } else {
        plist_to_bin(node.get(), &out, &len);
        if (out) result.assign(out, len);
        plist_to_bin_free(out);
    }
    return result;
}

PlistReadResult PlistValue::parse(std::string_view bytes) {
    if (bytes.empty()) return {std::nullopt, makeError(PlistError::Code::Malformed, "", "empty property list")};
    // libplist takes the length as 32 bits; a larger size would be cut by the cast in the call.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return {std::nullopt, makeError(PlistError::Code::TooLarge, "", "property list larger than 4 GiB")};
    // Six bytes choose which check runs. Either check has to come before plist_from_memory(),
    // whose recursion it bounds.
    const bool binary = bytes.size() >= 6 && bytes.substr(0, 6) == "bplist";
    if (binary && !BinaryListCheck(bytes).ok())
        return {std::nullopt, makeError(PlistError::Code::Malformed, "", "malformed binary property list, or one "
                                        "nested or expanding past the limits")};
    if (!binary && !xmlNestingWithinLimit(bytes))
        return {std::nullopt, makeError(PlistError::Code::Malformed, "", "malformed property list, or one nested "
                                        "past the limit")};
    plist_t raw = nullptr;
    CNumericLocale cLocale;
    // `raw` stays null when nothing could be parsed, which the test on `node` turns into an error.
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    NodePtr node(raw);
    if (!node) return {std::nullopt, makeError(PlistError::Code::Malformed, "", "not a property list")};
    auto value = fromNode(node.get(), 1);
    if (!value) return {std::nullopt, makeError(PlistError::Code::Malformed, "", "unsupported property-list content")};
    return {std::move(value), {}};
}

PlistReadResult PlistValue::readFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        // ENOTDIR counts as not found too: it is what a/b gives when a is a regular file.
        auto code = err == ENOENT || err == ENOTDIR ? PlistError::Code::NotFound : PlistError::Code::ReadFailed;
        return {std::nullopt, makeError(code, path, std::strerror(err))};
    }
    std::string bytes;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        ::close(fd);
        return {std::nullopt, makeError(PlistError::Code::ReadFailed, path,
                                        S_ISDIR(st.st_mode) ? "is a folder" : std::strerror(err ? err : EINVAL))};
    }
    // Refuses by the reported size before any memory is reserved for it.
    if (st.st_size > static_cast<off_t>(std::numeric_limits<uint32_t>::max())) {
        ::close(fd);
        return {std::nullopt, makeError(PlistError::Code::TooLarge, path, "larger than 4 GiB")};
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return {std::nullopt, makeError(PlistError::Code::ReadFailed, path, std::strerror(err))};
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        // Checked again while reading, because the file may have grown since fstat().
        if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
            ::close(fd);
            return {std::nullopt, makeError(PlistError::Code::TooLarge, path, "larger than 4 GiB")};
        }
    }
    ::close(fd);
    auto result = parse(bytes);
    // parse() knows no path, so it is added here.
    if (!result.ok()) result.error.message = path + ": " + result.error.message;
    return result;
}

std::optional<PlistError> PlistValue::writeFile(const std::string& path, PlistFormat format, mode_t mode) const {
    // Has to come before serialize(), whose empty result for an unwritable value would otherwise
    // replace the target with an empty file.
    if (auto error = checkWritable(format)) {
        error->message = path + ": " + error->message;
        return error;
    }
    return writeFileAtomically(path, serialize(format), mode);
}

namespace {

// Appends a readable form to `out`, recursing into containers. A dictionary of a = 1 and b =
// [true, false] gives {"a" = 1; "b" = (true, false);}.
void describeInto(std::string& out, const PlistValue& v) {
    static const char hex[] = "0123456789abcdef";
    auto quoted = [&](const std::string& s) {
        out += '"';
        for (char c : s) {
            // Escapes quotes and backslashes so that the end of a string stays clear; other bytes
            // go out as they are.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    };
    switch (v.type()) {
    case PlistValue::Type::Boolean: out += *v.getIf<bool>() ? "true" : "false"; break;
    case PlistValue::Type::Integer: out += std::to_string(*v.getIf<std::int64_t>()); break;
    case PlistValue::Type::Real: {
        char buf[40];
        // 17 significant digits tell any two different doubles apart, and the longest such text
        // fits the buffer.
        std::snprintf(buf, sizeof buf, "%.17g", *v.getIf<double>());
        out += buf;
        break;
    }
    case PlistValue::Type::String: quoted(*v.getIf<std::string>()); break;
    case PlistValue::Type::Data:
        out += '<';
        for (auto b : *v.getIf<PlistValue::Data>()) {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        out += '>';
        break;
    case PlistValue::Type::Date: {
        char buf[48];
        // Dates are not range-checked here; snprintf cuts off the text of a huge one at the end of
        // the buffer.
        std::snprintf(buf, sizeof buf, "date(%.6f)", v.getIf<PlistDate>()->secondsSinceReferenceDate);
        out += buf;
        break;
    }
    case PlistValue::Type::Array: {
        out += '(';
        bool first = true;
        for (const auto& item : *v.getIf<PlistValue::Array>()) {
            if (!first) out += ", ";
            first = false;
            describeInto(out, item);
        }
        out += ')';
        break;
    }
    case PlistValue::Type::Dictionary: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *v.getIf<PlistValue::Dictionary>()) {
            if (!first) out += ' ';
            first = false;
            quoted(key);
            out += " = ";
            describeInto(out, item);
            out += ';';
        }
        out += '}';
        break;
    }
    }
}

}  // namespace

std::string describe(const PlistValue& value) {
    std::string out;
    describeInto(out, value);
    return out;
}

// GoogleTest finds this function by its name and argument type, and uses it to print values in
// failed expectations.
void PrintTo(const PlistValue& value, std::ostream* os) { *os << describe(value); }

// True for a folder, or a link to one, that the effective user owns and that neither group nor
// others can write to. Reading by others does not matter: mode 0755 passes, 0775 does not.
bool isPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0022) == 0;
}

// Other processes see the old file or the complete new one, as the rename swaps them in one step.
// Where `path` is a symbolic link, the link itself is replaced, not its target.
std::optional<PlistError> writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    auto fail = [&](const std::string& what, int err) {
        return makeError(PlistError::Code::WriteFailed, path, what + ": " + std::strerror(err));
    };
    auto slash = path.rfind('/');
    // The folder to sync afterwards: "a.plist" gives ".", "/a.plist" gives "/", and "/x/a.plist"
    // gives "/x".
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // Placed beside the target because rename() cannot move a file across file systems.
    std::string tmp = path + ".tmp-XXXXXX";
    // Fills in the six X characters inside `tmp` itself, so the string then holds the real name
    // for the unlink and rename below.
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file", errno);
    auto abandon = [&](const std::string& what) {
        // Saved first, since close() and unlink() may overwrite errno.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(what, err);
    };
    // mkostemp() creates the file for the owner alone; fchmod() sets the wanted mode exactly,
    // without the umask.
    if (fchmod(fd, mode) != 0) return abandon("fchmod");
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon("write");
        // write() may take fewer bytes than offered; the loop goes on with the rest.
        done += static_cast<size_t>(n);
    }
    // The contents must be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (fsync(fd) != 0) return abandon("fsync");
    int closeResult = ::close(fd);
    // Keeps abandon() from closing the descriptor a second time, when its number may already
    // belong to another thread's file.
    fd = -1;
    if (closeResult != 0) return abandon("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("rename");
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a failure to open or sync the folder is not
    // reported as a write error.
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace platform
