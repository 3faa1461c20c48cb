/*
 * Builds JSON text by appending to one string as calls arrive. A stack holds one entry per open
 * object or array with its member count, which decides commas and indentation. Inside an object
 * each value must follow a Key call, and each Begin needs its matching End, since Key and the End
 * methods read the top of the stack unchecked.
 */
#include "engine/io/StateWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string StateWriter::Quote(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned so that UTF-8 bytes from 0x80 up are copied through; as negative chars they
    // would pass the control character test below.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

void StateWriter::NewLine() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(stack_.size() * 2, ' ');
}

void StateWriter::BeforeValue() {
    // Key has already written the comma and line break and counted the member, so its value must
    // do neither. Array elements do both here, and a top-level value needs none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!stack_.empty()) {
        if (stack_.back().count++ > 0) out_ += ',';
        NewLine();
    }
}

StateWriter& StateWriter::Key(std::string_view key) {
    if (stack_.back().count++ > 0) out_ += ',';
    NewLine();
    out_ += Quote(key);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
    return *this;
}

void StateWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    stack_.push_back({false, 0});
}

void StateWriter::EndObject() {
    // The count is read before its level is popped, and the line break comes after, so the brace
    // lines up with the line that opened the object. An empty object stays "{}".
    bool any = stack_.back().count > 0;
    stack_.pop_back();
    if (any) NewLine();
    out_ += '}';
}

void StateWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    stack_.push_back({true, 0});
}

void StateWriter::EndArray() {
    bool any = stack_.back().count > 0;
    stack_.pop_back();
    if (any) NewLine();
    out_ += ']';
}

void StateWriter::Value(std::string_view text) {
    BeforeValue();
    out_ += Quote(text);
}

void StateWriter::Value(bool b) {
    BeforeValue();
    out_ += b ? "true" : "false";
}

void StateWriter::Value(double number) {
    BeforeValue();
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    // Negative zero compares equal to 0, so this assignment drops its sign.
    if (number == 0) number = 0;  // no "-0" in dumps
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", number);
    out_ += buf;
}

void StateWriter::Value(std::int64_t number) {
    BeforeValue();
    out_ += std::to_string(number);
}

void StateWriter::Value(const Vector3& v) {
    bool wasPretty = pretty_;
    BeginArray();
    // Switched off only after BeginArray, so the bracket still gets its own indented line where
    // one is due, while the components stay together, as in [1,2,3].
    pretty_ = false;
    Value(v.x); Value(v.y); Value(v.z);
    EndArray();
    pretty_ = wasPretty;
}

void StateWriter::Value(const Vector2& v) {
    bool wasPretty = pretty_;
    BeginArray();
    pretty_ = false;
    Value(v.x); Value(v.y);
    EndArray();
    pretty_ = wasPretty;
}

void StateWriter::Value(const Color& c) {
    bool wasPretty = pretty_;
    BeginArray();
    pretty_ = false;
    Value(c.r); Value(c.g); Value(c.b); Value(c.a);
    EndArray();
    pretty_ = wasPretty;
}

void StateWriter::Null() {
    BeforeValue();
    out_ += "null";
}

// The text is neither checked nor re-indented, and must be exactly one complete value because it
// is counted as one.
void StateWriter::Raw(std::string_view json) {
    BeforeValue();
    out_ += json;
}

}  // namespace engine
