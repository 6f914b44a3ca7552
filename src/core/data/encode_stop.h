#pragma once
// What stopped the build pass, as a value: the failure names its place, the
// value and the reason, so no second function has to find them again.
#include <optional>
#include <string>

namespace tevra {

struct EncodeStop {
    std::string place;   // as the user names it ("channel 5"); empty for a section's own field
    std::string what;    // the value's name ("receive frequency", a field's name)
    std::string value;   // as stored
    std::string reason;  // "is not a number"
};

// nullopt: written whole.
using EncodeResult = std::optional<EncodeStop>;

// "channel 5: receive frequency '14X500000' is not a number"; a number
// stands without quotes ("channel number 999 is not 1-203").
inline std::string EncodeStopText(const EncodeStop& stop) {
    const auto& v = stop.value;
    const bool number = !v.empty() && v.find_first_not_of("-0123456789") == std::string::npos;
    std::string text = stop.place.empty() ? std::string() : stop.place + ": ";
    return text + stop.what + " " + (number ? v : "'" + v + "'") + " " + stop.reason;
}

}  // namespace tevra
