// INI text of any content: looking keys up and setting them. The first bytes
// name the section and the key (up to a NUL each), the rest is the text.
#include <string>
#include <string_view>

#include "core/app/profile_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tevra;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto take = [&input] {
        auto end = input.find('\0');
        auto word = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        return std::string(word);
    };
    auto section = take();
    auto key = take();
    auto value = take();
    (void)FindProfileString(input, section, key);
    auto changed = SetProfileString(input, section, key, value);
    (void)FindProfileString(changed, section, key);
    return 0;
}
