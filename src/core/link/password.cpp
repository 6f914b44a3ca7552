/*
 * Compares the password in bytes 12 to 15, cut at 0x00 or 0xFF and stripped of trailing spaces,
 * with the given text.
 */
#include "core/link/password.h"

namespace tevra {

bool PasswordMatches(std::span<const uint8_t> data, const std::string& password) {
    std::string radio;
    for (std::size_t i = 12; i < 16 && i < data.size(); ++i) {
        if (data[i] == 0x00 || data[i] == 0xFF) break;
        radio.push_back(static_cast<char>(data[i]));
    }
    while (!radio.empty() && radio.back() == ' ') radio.pop_back();
    return radio == password;
}

}  // namespace tevra
