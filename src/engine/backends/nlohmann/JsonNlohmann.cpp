// The JSON document tree over nlohmann-json.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/CharConv.h"
#include "engine/io/Json.h"

namespace engine {

// ordered_json keeps object members in document order (Keys, Elements).
using Json = nlohmann::ordered_json;

// Parses JSON text into one heap-allocated tree and hands out light nodes that read it. Each
// non-empty node pairs shared ownership of the whole document with a raw pointer to one value
// inside it, so a node keeps the tree alive and a lookup copies no JSON. Nothing here changes the
// tree after parsing, which keeps those pointers valid. A failed parse, a missing key or a wrong
// type gives an empty node, and reading that gives zero, false or empty, so lookups can be chained
// without checks between them.
struct JsonNode::Impl {
    Json root;
};

namespace {
// Dereferences without a check, so callers rule out a null node first.
const Json& J(const void* p) { return *static_cast<const Json*>(p); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A finite number written in the string, blanks around it allowed ("nan" and "inf" are not
// numbers in JSON and are not taken from strings either).
bool ParseNumber(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && IsBlank(*b)) ++b;
    while (e > b && IsBlank(e[-1])) --e;
    if (b < e && *b == '+') ++b;
    auto [ptr, ec] = FromChars(b, e, out);
    // The number must fill the trimmed text: " 12 " passes, while "12px" stops at the p and fails.
    return ec == std::errc() && ptr == e && std::isfinite(out);
}

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string Reason(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (text.starts_with('[')) {
        std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}
}  // namespace

JsonNode::JsonNode() = default;
JsonNode::~JsonNode() = default;
JsonNode::JsonNode(const JsonNode&) = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;
JsonNode::JsonNode(std::shared_ptr<const Impl> doc, const void* node) : doc_(std::move(doc)), node_(node) {}

// Writes to error only on failure, and error may be null. Catching the library's base exception
// also covers numbers out of range, such as 1e999.
JsonNode JsonNode::Parse(std::string_view text, std::string* error) {
    auto impl = std::make_shared<Impl>();
    try {
        impl->root = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = Reason(e);
        return {};
    }
    // A lone value such as 42 is valid JSON but is refused here.
    if (!impl->root.is_object() && !impl->root.is_array()) {
        if (error) *error = "the top level is neither an object nor an array";
        return {};
    }
    // Taken before the call because argument order is unspecified and impl might already be moved
    // from. The move passes on ownership only; the tree stays at this address.
    const void* root = &impl->root;
    return JsonNode(std::move(impl), root);
}

bool JsonNode::Exists() const { return node_ != nullptr; }
bool JsonNode::IsObject() const { return node_ && J(node_).is_object(); }
bool JsonNode::IsArray() const { return node_ && J(node_).is_array(); }
bool JsonNode::IsString() const { return node_ && J(node_).is_string(); }
bool JsonNode::IsNumber() const { return node_ && J(node_).is_number(); }
bool JsonNode::IsBool() const { return node_ && J(node_).is_boolean(); }
bool JsonNode::IsNull() const { return node_ && J(node_).is_null(); }

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    // Members are few; a scan compares in place where a lookup would copy the key.
    const auto& obj = J(node_);
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (it.key() == key) return JsonNode(doc_, &*it);
    return {};
}

JsonNode JsonNode::operator[](std::size_t index) const {
    // The library does not range-check a const index, so it must be done here.
    if (!IsArray() || index >= J(node_).size()) return {};
    return JsonNode(doc_, &J(node_)[index]);
}

// A key whose value is null counts as present.
bool JsonNode::HasKey(std::string_view key) const { return (*this)[key].Exists(); }

std::size_t JsonNode::Count() const {
    if (!node_) return 0;
    const auto& j = J(node_);
    // The library's size() is 1 for a string or number, hence the type test.
    return j.is_array() || j.is_object() ? j.size() : 0;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = J(node_).begin(); it != J(node_).end(); ++it) keys.push_back(it.key());
    return keys;
}

std::vector<JsonNode> JsonNode::Elements() const {
    std::vector<JsonNode> out;
    if (!node_ || !(J(node_).is_array() || J(node_).is_object())) return out;
    // For an object these are the member values, in the same order as Keys.
    for (const auto& element : J(node_)) out.push_back(JsonNode(doc_, &element));
    return out;
}

double JsonNode::AsDouble() const {
    if (!node_) return 0;
    const auto& j = J(node_);
    if (j.is_number()) return j.get<double>();
    double v;
    if (j.is_string() && ParseNumber(j.get_ref<const std::string&>(), v)) return v;
    return 0;
}

// Never rounds or converts: 3.0, "3" and 2147483648 all give nullopt.
std::optional<std::int32_t> JsonNode::ExactInt() const {
    if (!node_) return std::nullopt;
    const auto& j = J(node_);
    if (!j.is_number_integer()) return std::nullopt;
    // Compared unsigned, since values above the int64 range would turn negative in the signed read
    // below.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    auto v = j.get<std::int64_t>();
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// The lenient counterpart of ExactInt: clamps to the int32 range, drops fractions and reads
// numeric strings, so "-2.9" gives -2.
std::int32_t JsonNode::AsInt() const {
    if (!node_) return 0;
    const auto& j = J(node_);
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        // Must come before the signed tests: 18446744073709551615 reads as -1 in v and would pass
        // them.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::numeric_limits<std::int32_t>::max();
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
    if (!j.is_number_float() && !j.is_string()) return 0;
    double d = AsDouble();
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    // Clamped before the cast, which is undefined for a double outside the int32 range.
    if (d > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (d < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

// Strings are not interpreted, so "true" gives false.
bool JsonNode::AsBool() const {
    if (!node_) return false;
    const auto& j = J(node_);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    return false;
}

std::string JsonNode::AsString() const {
    if (!node_) return {};
    const auto& j = J(node_);
    if (j.is_string()) return j.get<std::string>();
    // Numbers and booleans come back as their JSON text; null, arrays and objects give an empty
    // string.
    if (j.is_number() || j.is_boolean()) return j.dump();
    return {};
}

// Unlike AsString, keeps the quotes and escapes of a string and writes out whole subtrees.
std::string JsonNode::Dump() const { return node_ ? J(node_).dump() : std::string(); }

}  // namespace engine
