/*
 * Writes JSON straight to a stream as calls arrive, keeping no document in memory. first_ holds
 * one flag per open object or array, true until that level's first member is written, so Key can
 * put a comma before every later member. Begin calls push a level and End calls pop it, so they
 * must be paired in nesting order.
 */
#include "json_writer.h"

#include <cstdio>
#include <string_view>

#include "core/io/visible_text.h"

namespace tevra {

std::string JsonWriter::Quote(const std::string& text) {
    std::string q = "\"";
    std::string_view rest = text;
    auto escaped = [&q](unsigned code) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", code);
        q += buf;
    };
    while (!rest.empty()) {
        auto c = Utf8At(rest);
        if (c.length == 0) {
            escaped(0xFFFD);
            rest.remove_prefix(1);
            continue;
        }
        if (c.code == '"' || c.code == '\\') {
            q += '\\';
            q += static_cast<char>(c.code);
        } else if (IsControl(c.code)) {
            escaped(static_cast<unsigned>(c.code));
        } else {
            q += rest.substr(0, c.length);
        }
        rest.remove_prefix(c.length);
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
