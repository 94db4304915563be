#include "lists/rows/name_order.h"

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

int compareNamesNumericIgnoringCase(std::string_view a, std::string_view b) {
    // Siblings share long prefixes: skip the folded bytes that agree, back to the start of a
    // digit run that the first difference cuts into.
    const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
    std::size_t same = 0;
    while (same < shorter && folded(a[same]) == folded(b[same])) ++same;
    if (same == a.size() && same == b.size()) return 0;
    while (same > 0 && isDigit(static_cast<unsigned char>(a[same - 1]))) --same;
    std::size_t i = same;
    std::size_t j = same;
    while (i < a.size() && j < b.size()) {
        const unsigned char ca = folded(a[i]);
        const unsigned char cb = folded(b[j]);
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
    return 0;
}
