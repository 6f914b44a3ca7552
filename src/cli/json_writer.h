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
    // Byte texts from the radio are shown byte for byte as \u00XX when not ASCII.
    static std::string Quote(const std::string& text);

private:
    void Key(const std::string& key);
    std::ostream& out_;
    std::vector<bool> first_{true};
};

}  // namespace tevra
