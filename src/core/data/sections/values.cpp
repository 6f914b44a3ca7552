#include "data/sections/values.h"

namespace tevra {

std::string DTMFCodeToShow(std::string_view code) {
    std::string shown(code);
    for (auto& c : shown) c = c == 'E' ? '*' : c == 'F' ? '#' : c;
    return shown;
}

std::string DTMFShowToCode(std::string_view shown) {
    std::string code(shown);
    for (auto& c : code) c = c == '*' ? 'E' : c == '#' ? 'F' : c;
    return code;
}

}  // namespace tevra
