#pragma once
// The JSON document tree: parse a text and read values from it. Every file and answer from
// outside (saves, push messages, input scripts, configs, level files, ads settings, the ad
// network, HTTP answers) is read through it. A node is a cheap view into a shared parsed
// document; a key is found in logarithmic time, and nesting is limited, so that no text makes a
// parse, a lookup, a dump or a reader's own walk over the tree costly or deep.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonNode {
public:
    /// An absent node (what a failed parse or a missing key gives).
    JsonNode();
    ~JsonNode();
    JsonNode(const JsonNode&);
    JsonNode& operator=(const JsonNode&);

    /// Deepest nesting of arrays and objects a text may have (the top level counts as one).
    static constexpr std::size_t kMaxDepth = 64;

    /// Parses `text`. A text that is not JSON, nests deeper than kMaxDepth, or whose top level
    /// is neither an object nor an array, gives an absent node; `error` (when given) then says
    /// why and where ("parse error at line L, column C: ..."), never quoting the text.
    static JsonNode Parse(std::string_view text, std::string* error = nullptr);

    /// Whether this node exists (a parse succeeded, a key or index was found).
    bool Exists() const;
    explicit operator bool() const { return Exists(); }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool IsNull() const;

    /// Member `key` of an object; absent for other nodes or a missing key.
    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    /// Element `index` of an array; absent out of range or for other nodes.
    JsonNode operator[](std::size_t index) const;
    JsonNode operator[](int index) const { return index < 0 ? JsonNode() : (*this)[static_cast<std::size_t>(index)]; }
    bool HasKey(std::string_view key) const;
    /// Number of elements of an array or members of an object; 0 otherwise.
    std::size_t Count() const;
    /// Member names of an object in document order.
    std::vector<std::string> Keys() const;
    /// Elements of an array (members of an object), in order.
    std::vector<JsonNode> Elements() const;

    /// A number truncated toward zero, or a string holding a number; 0 otherwise (and for
    /// values outside the 32-bit range, which are clamped).
    std::int32_t AsInt() const;
    /// An integer written as such (no fraction, no exponent) within the 32-bit range; none for
    /// anything else, a string holding digits included.
    std::optional<std::int32_t> ExactInt() const;
    /// A number, or a string holding a number; 0 otherwise.
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    /// true / false; a number is true when non-zero; absent and anything else reads false.
    bool AsBool() const;
    /// A string's text; a number or boolean as written; empty otherwise.
    std::string AsString() const;
    /// The node as compact JSON text ("" when absent).
    std::string Dump() const;
    /// An array's or object's text exactly as it stands in the parsed text, spaces and escapes
    /// included; empty for other nodes.
    std::string_view SourceText() const;

    struct Impl;

private:
    JsonNode(std::shared_ptr<const Impl> doc, const void* node);
    std::shared_ptr<const Impl> doc_;
    const void* node_ = nullptr;  // points into doc_
};

}  // namespace engine
