// Values written as numbers separated by white space in one element text
// ("0.5 0.25", "12 3"), read the same in every locale.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/tavrin_utils/NumberText.h"

namespace numberlist {

// Reads up to count numbers into values, in order; returns how many were
// read. Reading stops at the first text that is no number, and the values not
// read are left as they were.
inline int readNumbers(std::string_view text, float* values, int count)
{
    std::size_t position = 0;
    int read = 0;
    while (read < count && tavrinUtils::streamReadFloat(text, position, values[read]))
        ++read;
    return read;
}

}  // namespace numberlist
