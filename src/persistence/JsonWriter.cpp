#include "persistence/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Tarnwick {

namespace {
// Appends `text` with the escapes JSON needs inside a string; plain text passes unchanged.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    AppendEscaped(out, text);
    out += '"';
}

template <class Number> void AppendNumber(std::string& out, Number number) {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

void Append(std::string& out, const SaveValue& value);

struct Appender {
    std::string& out;
    void operator()(const SaveMap& map) const {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : map) {
            if (!first) out += ',';
            first = false;
            AppendQuoted(out, key);
            out += ':';
            Append(out, item);
        }
        out += '}';
    }
    void operator()(const SaveList& list) const {
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            Append(out, list[i]);
        }
        out += ']';
    }
    void operator()(const std::string& text) const { AppendQuoted(out, text); }
    void operator()(bool flag) const { out += flag ? "true" : "false"; }
    void operator()(std::int64_t number) const { AppendNumber(out, number); }
    void operator()(double number) const {
        if (std::isfinite(number))
            AppendNumber(out, number);
        else
            out += "null";  // JSON has no NaN or infinity
    }
};

void Append(std::string& out, const SaveValue& value) { std::visit(Appender{out}, value.Get()); }
}  // namespace

std::string ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes) {
    std::string text;
    Append(text, data);
    if (!addQuoteEscapes) return text;
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    AppendEscaped(escaped, text);
    return escaped;
}

}  // namespace Tarnwick
