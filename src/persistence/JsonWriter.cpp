/*
 * Turns a SaveValue tree into JSON text by recursion. Append visits the variant, and the Appender
 * overload for the held type adds its text to the one shared string, calling Append again for
 * nested items. ConvertToJsonString starts the walk and, on request, escapes the finished text.
 */
#include "persistence/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/base/CharConv.h"
#include "engine/io/StateWriter.h"

namespace Tarnwick {

namespace {
/// `text` as a JSON string literal: plain text passes unchanged between the quotes.
void AppendQuoted(std::string& out, std::string_view text) { out += engine::StateWriter::Quote(text); }

template <class Number> void AppendNumber(std::string& out, Number number) {
    // A 64-bit integer needs at most 20 characters and the shortest form of a double at most 24,
    // so 32 are enough and the error code in `written` is not examined. No terminator is written;
    // `written.ptr` marks the end.
    char digits[32];
    std::to_chars_result written;
    if constexpr (std::is_floating_point_v<Number>)
        written = engine::ToChars(digits, digits + sizeof digits, number);
    else
        written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

// Declared ahead because Appender and Append call each other for nested values.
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
    // The whole text escaped once more, ready to sit inside a quoted string.
    std::string quoted = engine::StateWriter::Quote(text);
    // Quote puts a pair of quotes around the text, which the caller supplies itself, so the first
    // and last characters are dropped: {"a":1} becomes "{\"a\":1}" and then {\"a\":1}.
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace Tarnwick
