// The seed and the number of cases of a property test over generated files. Both are fixed, so that
// every run of the tests sees the same cases; HALVEX_SEED and HALVEX_CASES ask for others, for a
// longer search or to run a failing case again, and HALVEX_CASE runs that one case alone.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace halvex::test {

inline uint32_t propertySeed(uint32_t usual) {
    const char* given = std::getenv("HALVEX_SEED");
    return given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : usual;
}

inline int propertyCases(int usual) {
    const char* given = std::getenv("HALVEX_CASES");
    return given ? static_cast<int>(std::strtol(given, nullptr, 10)) : usual;
}

// The one case to run, or -1 for all.
inline int propertyOnlyCase() {
    const char* given = std::getenv("HALVEX_CASE");
    return given ? static_cast<int>(std::strtol(given, nullptr, 10)) : -1;
}

inline bool propertyCaseRuns(int index) {
    return propertyOnlyCase() < 0 || index == propertyOnlyCase();
}

// Each case draws from a seed of its own, so that it can run alone.
inline uint32_t caseSeed(uint32_t seed, int index) {
    constexpr uint32_t SPREAD = 2'654'435'761U;  // odd, so that no two cases of a seed share one
    return seed + static_cast<uint32_t>(index) * SPREAD;
}

}  // namespace halvex::test
