#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tervix::test {

// A value another tool leaves in an amount field past the files' guards, as its statement writes
// it: an integer beyond ±999.999.999,99, or a text. Window tests run over each (TEST_P).
struct PastTheGuards
{
    const char* name;
    const char* sql;  // the value in the other tool's statement
    bool outOfBounds; // an integer beyond the bound; otherwise no integer at all
};

inline void PrintTo(const PastTheGuards& value, std::ostream* os)
{
    *os << value.name;
}

inline auto valuesPastTheGuards()
{
    return ::testing::Values(PastTheGuards{"BeyondTheBound", "9999999999901", true},
                             PastTheGuards{"AText", "'12,50'", false});
}

inline std::string nameOf(const ::testing::TestParamInfo<PastTheGuards>& info)
{
    return info.param.name;
}

} // namespace tervix::test
