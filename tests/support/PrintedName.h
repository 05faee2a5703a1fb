#pragma once
// PrintedName: names the cases of a parameterised suite after how their parameters print (PrintTo
// or operator<<), so that test lists read as words. Test names take letters, digits and "_" only:
// a "-" before a digit becomes "minus", and every other run of other characters one "_"
// ("at rest at 1080x1920" → "at_rest_at_1080x1920", "t -1" → "t_minus1").
//
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(kCases), engine::testing::PrintedName());
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace engine::testing {

struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        const std::string printed = ::testing::PrintToString(info.param);
        std::string name;
        for (size_t i = 0; i < printed.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(printed[i]);
            if (std::isalnum(c)) {
                name += static_cast<char>(c);
                continue;
            }
            if (!name.empty() && name.back() != '_') name += '_';
            if (c == '-' && i + 1 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]))) name += "minus";
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        return name;
    }
};

} // namespace engine::testing
