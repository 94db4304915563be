/*
 * Makes lowered copies of both names and leaves the numeric comparison to compareNamesNumeric.
 */
#include "lists/rows/name_order.h"

#include <array>
#include <string>

#include "scan/tree/name_compare.h"

namespace {

// A name with A-Z lowered; file names fit the buffer, longer ones go to the heap.
class FoldedName {
public:
    explicit FoldedName(std::string_view name) {
        // 256 bytes still fit the inline buffer; from 257 on the heap string is resized first, and
        // the comma then yields its data.
        char* out = name.size() <= inline_.size() ? inline_.data() : (heap_.resize(name.size()), heap_.data());
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        }
        view_ = std::string_view(out, name.size());
    }
    // view_ points into this object's own buffer, so a copied view would still point into the
    // source object.
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;
    std::string_view view() const { return view_; }

private:
    std::array<char, 256> inline_;
    std::string heap_;
    std::string_view view_;
};

}  // namespace

int compareNamesNumericIgnoringCase(std::string_view a, std::string_view b) {
    const FoldedName foldedA(a);
    const FoldedName foldedB(b);
    return compareNamesNumeric(foldedA.view(), foldedB.view());
}
