#include "scan/tree/name_compare.h"

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

int compareNamesNumeric(std::string_view a, std::string_view b) {
    // Sibling names tend to share long prefixes. The bytes before the first difference are the
    // same tokens in both names, except a digit run that the difference cuts into: start there.
    const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
    std::size_t same = 0;
    while (same < shorter && a[same] == b[same]) ++same;
    if (same == a.size() && same == b.size()) return 0;
    // Without a digit run on either side of the first difference, that byte decides (or the
    // end of the shorter name).
    const bool runBefore = same > 0 && isDigit(static_cast<unsigned char>(a[same - 1]));
    const bool digitA = same < a.size() && isDigit(static_cast<unsigned char>(a[same]));
    const bool digitB = same < b.size() && isDigit(static_cast<unsigned char>(b[same]));
    if (!runBefore && !(digitA && digitB)) {
        if (same == a.size()) return -1;
        if (same == b.size()) return 1;
        return static_cast<unsigned char>(a[same]) < static_cast<unsigned char>(b[same]) ? -1 : 1;
    }
    while (same > 0 && isDigit(static_cast<unsigned char>(a[same - 1]))) --same;
    std::size_t i = same;
    std::size_t j = same;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (isDigit(ca) && isDigit(cb)) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && isDigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && isDigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::size_t si = i;
            std::size_t sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            const std::size_t lengthA = ei - si;
            const std::size_t lengthB = ej - sj;
            if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
            const int digits = a.substr(si, lengthA).compare(b.substr(sj, lengthB));
            if (digits != 0) return digits < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

// A run of digits becomes '0' (so it meets any other byte as a digit would), the byte count of
// its length without leading zeros, that length (big-endian) and its digits without leading
// zeros: longer numbers after shorter ones, equal lengths digit by digit. Other bytes stay.
void appendNumericSortKey(std::string_view name, std::string& key) {
    // A run of n digits takes at most n + 10 bytes and runs stand apart, so six bytes a byte
    // (and ten more) always do.
    const std::size_t start = key.size();
    key.resize(start + 6 * name.size() + 10);
    char* out = key.data() + start;
    const char* in = name.data();
    const char* const end = in + name.size();
    while (in < end) {
        if (!isDigit(static_cast<unsigned char>(*in))) {
            *out++ = *in++;
            continue;
        }
        const char* runEnd = in;
        while (runEnd < end && isDigit(static_cast<unsigned char>(*runEnd))) ++runEnd;
        while (in + 1 < runEnd && *in == '0') ++in;
        const auto length = static_cast<std::size_t>(runEnd - in);
        unsigned char bytes = 1;
        while (bytes < sizeof(std::size_t) && (length >> (8 * bytes)) != 0) ++bytes;
        *out++ = '0';
        *out++ = static_cast<char>(bytes);
        for (unsigned char b = bytes; b-- > 0;) *out++ = static_cast<char>((length >> (8 * b)) & 0xFF);
        while (in < runEnd) *out++ = *in++;
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
}
