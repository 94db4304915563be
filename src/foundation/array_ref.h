#pragma once

// One mutable array shared by several owners: hold the ArrayRef by shared_ptr and every holder
// sees the others' changes. Not synchronised.

#include <vector>

template <class Element>
class ArrayRef {
public:
    ArrayRef() = default;
    explicit ArrayRef(std::vector<Element> source) : source(std::move(source)) {}

    std::vector<Element> source;
};
