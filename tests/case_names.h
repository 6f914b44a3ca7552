#pragma once
// Names for the cases of a parameterised test, so that ctest and a failure say which case ran
// instead of an index and a byte dump:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(kCases), CaseNames());
//     INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...),
//                              CaseNames([](const PairCase& c) { return ...; }));
//
// Without a function a case goes by its `name` (or `what`), else by how it prints (its PrintTo).
#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace tevra::testing {

template <class Case>
concept HasName = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};
template <class Case>
concept HasWhat = requires(const Case& c) {
    { c.what } -> std::convertible_to<std::string_view>;
};
template <class Case>
concept NamedCase = HasName<Case> || HasWhat<Case>;

template <NamedCase Case>
std::string_view NameOf(const Case& c) {
    if constexpr (HasName<Case>)
        return c.name;
    else
        return c.what;
}

// A case without a name must print as more than its bytes.
template <class Case>
concept HasPrintTo = requires(const Case& c, std::ostream* os) {
    PrintTo(c, os);
};
template <class Case>
concept HasStreamOperator = requires(const Case& c, std::ostream& os) {
    os << c;
};
template <class Case>
concept PrintableCase = std::is_arithmetic_v<Case> ||
    std::is_convertible_v<Case, std::string_view> || HasPrintTo<Case> || HasStreamOperator<Case>;

// The letters and digits of `text`, each run of anything else as one '_' and a minus sign as
// "minus"; never empty.
inline std::string CaseName(std::string_view text) {
    auto alnum = [&](std::size_t i) {
        return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
    };
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (alnum(i)) {
            name += text[i];
        } else if (text[i] == '-' && (i == 0 || !alnum(i - 1)) && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            name += "minus";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "Empty" : name;
}

// gtest asks for a table's names in order, from index 0, and refuses one given twice: a name an
// earlier case took gets the index appended.
inline std::string UniqueCaseName(std::string name, std::size_t index) {
    static std::set<std::string> taken;
    if (index == 0) taken.clear();
    while (taken.count(name) != 0) name += "_" + std::to_string(index);
    taken.insert(name);
    return name;
}

template <class NameFn>
auto CaseNames(NameFn nameOf) {
    return [nameOf](const auto& info) {
        return UniqueCaseName(CaseName(std::string(nameOf(info.param))), info.index);
    };
}

inline auto CaseNames() {
    return CaseNames([]<class Case>(const Case& c) {
        if constexpr (NamedCase<Case>) {
            return std::string(NameOf(c));
        } else {
            static_assert(PrintableCase<Case>,
                          "give the case a name, a PrintTo or a name function");
            return ::testing::PrintToString(c);
        }
    });
}

}  // namespace tevra::testing

// A failing named case shows its name where gtest would dump its bytes.
template <class Case>
requires tevra::testing::NamedCase<Case>
class testing::internal::UniversalPrinter<Case> {
public:
    static void Print(const Case& c, std::ostream* os) { *os << tevra::testing::NameOf(c); }
};
