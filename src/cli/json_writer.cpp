#include "json_writer.h"

#include <cstdio>

namespace tevra {

std::string JsonWriter::Quote(const std::string& text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            q += buf;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "\"";
}

void JsonWriter::Key(const std::string& key) {
    if (!first_.back()) out_ << ",";
    first_.back() = false;
    if (!key.empty()) out_ << Quote(key) << ":";
}

void JsonWriter::BeginObject(const std::string& key) {
    Key(key);
    out_ << "{";
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    first_.pop_back();
    out_ << "}";
}

void JsonWriter::BeginArray(const std::string& key) {
    Key(key);
    out_ << "[";
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    first_.pop_back();
    out_ << "]";
}

void JsonWriter::Value(const std::string& key, const std::string& text) {
    Key(key);
    out_ << Quote(text);
}

void JsonWriter::Value(const std::string& key, long long number) {
    Key(key);
    out_ << number;
}

void JsonWriter::Value(const std::string& key, bool flag) {
    Key(key);
    out_ << (flag ? "true" : "false");
}

void JsonWriter::Literal(const std::string& key, const std::string& literal) {
    Key(key);
    out_ << literal;
}

}  // namespace tevra
