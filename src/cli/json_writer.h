#pragma once
// A small streaming JSON writer for `show --json`.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tevra {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    void BeginObject(const std::string& key = {});
    void EndObject();
    void BeginArray(const std::string& key = {});
    void EndArray();
    void Value(const std::string& key, const std::string& text);
    void Value(const std::string& key, long long number);
    void Value(const std::string& key, bool flag);
    // A number or null written as it stands ("145.5", "null").
    void Literal(const std::string& key, const std::string& literal);
    // UTF-8 passes through; control characters (C0, DEL, C1) become \u00XX,
    // and each byte that is not part of a well-formed UTF-8 character U+FFFD
    // (\ufffd), as a decoder replaces it.
    static std::string Quote(const std::string& text);

private:
    void Key(const std::string& key);
    std::ostream& out_;
    std::vector<bool> first_{true};
};

}  // namespace tevra
