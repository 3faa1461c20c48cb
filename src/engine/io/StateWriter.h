#pragma once
// A small streaming JSON writer for scene dumps and reports (pretty-printed, stable order).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class StateWriter {
public:
    explicit StateWriter(bool pretty = true) : pretty_(pretty) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// Starts the next member of the current object.
    StateWriter& Key(std::string_view key);

    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    void Value(bool b);
    void Value(double number);
    void Value(float number) { Value(static_cast<double>(number)); }
    void Value(int number) { Value(static_cast<std::int64_t>(number)); }
    void Value(std::int64_t number);
    void Value(std::uint64_t number) { Value(static_cast<std::int64_t>(number)); }
    void Value(const Vector3& v);
    void Value(const Vector2& v);
    void Value(const Color& c);
    void Null();
    /// Inserts already-formatted JSON as a value.
    void Raw(std::string_view json);

    template <class T> StateWriter& Field(std::string_view key, const T& value) {
        Key(key);
        Value(value);
        return *this;
    }

    const std::string& Text() const { return out_; }

    /// JSON string literal for `text` (quotes included).
    static std::string Quote(std::string_view text);

private:
    void BeforeValue();
    void NewLine();
    std::string out_;
    struct Level {
        bool array;
        int count;
    };
    std::vector<Level> stack_;
    bool afterKey_ = false;
    bool pretty_;
};

}  // namespace engine
