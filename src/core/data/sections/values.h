#pragma once
// Conversions between the forms a channel value takes (typed/shown text,
// record text, image bytes), and the value lists other sections index into.
#include <string>
#include <string_view>

namespace tevra {

// Stored DTMF digits use "E" and "F" for the keys shown as "*" and "#".
std::string DTMFCodeToShow(std::string_view code);
std::string DTMFShowToCode(std::string_view shown);

}  // namespace tevra
