// The JSON document tree, parsed by nlohmann-json's event parser into a tree of our own: the
// library's own tree finds an ordered object's keys by scanning its members (so a file of many
// keys costs the square of their number to parse) and recurses without bound when it dumps or
// destroys a deep one.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/base/CharConv.h"
#include "engine/io/Json.h"

namespace engine {

namespace {
// Turns JSON text into a tree of nodes and hands out JsonNode handles that read from it. Parse
// copies the text, then the library's parser pulls bytes through CountingIterator and calls
// TreeBuilder, which hangs each value on the innermost open container. Iterator and builder share
// one pointer variable, which is how a container learns its offsets in the text. Once parsed, the
// tree is only read: a handle pairs shared ownership of the document with a pointer to one of its
// nodes. Accessors on a missing node give empty, zero or false results, so lookups can be chained.
enum class Kind : std::uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

// Declared ahead because the two types contain each other: a Container holds a vector of nodes,
// and a node owns its Container through a pointer.
struct Node;

// What only an array or object has, kept apart so that a plain value stays small.
struct Container {
    std::vector<Node> items;           // an array's elements, an object's member values
    std::vector<std::string> keys;     // an object's member names, beside items
    // Lets a lookup by name be a binary search while items and keys stay in document order. Empty
    // for arrays.
    std::vector<std::uint32_t> byKey;  // an object's member positions sorted by name
    std::size_t begin = 0, end = 0;    // its own text: [begin, end) of the parsed text
};

// One JSON value; kind says which of the other fields hold it. The unique_ptr members make it
// move-only, so nodes are moved into the tree and never copied.
struct Node {
    Kind kind = Kind::Null;
    bool flag = false;
    union {
        // Only the union member that matches kind may be read. The library reports integers
        // without a minus sign as unsigned and the others as signed, so 5 and -5 arrive as
        // different kinds.
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue;
        double floatValue;
    };
    std::unique_ptr<std::string> text;     // a string's value; a fractional number as written
    std::unique_ptr<Container> container;  // arrays and objects
};
}  // namespace

// What the handles of one parse share. Containers store offsets into text, so it must stay
// unchanged for as long as the tree is used.
struct JsonNode::Impl {
    std::string text;
    Node root;
};

namespace {
// Handles keep their node as an untyped pointer; this gives the type back. It does not check for
// null, so callers test the pointer first.
const Node& N(const void* p) { return *static_cast<const Node*>(p); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A finite number written in the string, blanks around it allowed ("nan" and "inf" are not
// numbers in JSON and are not taken from strings either).
bool ParseNumber(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && IsBlank(*b)) ++b;
    while (e > b && IsBlank(e[-1])) --e;
    // One leading plus is skipped by hand, since JSON-style number parsers commonly refuse it:
    // "+5" reads as 5.
    if (b < e && *b == '+') ++b;
    auto [ptr, ec] = FromChars(b, e, out);
    // Requiring ptr to reach the end refuses trailing characters, so "12px" is not taken as 12.
    return ec == std::errc() && ptr == e && std::isfinite(out);
}

/// "line L, column C" of the last of the first `count` bytes of `text`.
std::string Where(std::string_view text, std::size_t count) {
    // The count may be one past the text, because the parser counts the end of input as a read as
    // well; clamping keeps the arithmetic in range.
    const std::size_t read = std::min(count, text.size() + 1);
    const std::string_view before = text.substr(0, read > 0 ? read - 1 : 0);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(read - lineStart);
}

// The library's reason without its prefix and position, and without the "last read" part that
// quotes the text: a file's contents never go into a message.
std::string Reason(const nlohmann::detail::exception& e) {
    // The library's message for this error quotes the number itself, so a fixed text replaces it.
    if (e.id == 406) return "a number out of range";
    std::string text = e.what();
    const std::size_t column = text.find(", column ");
    const std::size_t start = column == std::string::npos ? std::string::npos : text.find(": ", column);
    // The prefix ends at the first ": " after ", column ". A message without that pattern keeps
    // its beginning.
    if (start != std::string::npos) text.erase(0, start + 2);
    const std::size_t quoted = text.find("; last read:");
    if (quoted != std::string::npos) text.erase(quoted);
    return text;
}

// Points at the bytes being parsed and keeps, in a cell the tree builder sees, how far the
// library has read: an object's or array's own text then runs from its "{" to its "}".
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    // Points to a variable outside the iterator, so copies the library makes all report progress
    // to the same place.
    const char** furthest = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        *furthest = ++at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
};

using Library = nlohmann::json;

// Builds the tree from the parser's events; stops the parse at the first error or at a
// container nested deeper than the limit.
class TreeBuilder final : public nlohmann::json_sax<Library> {
public:
    // Keeps references to furthest and root and a view of the text, so all three must outlive the
    // builder. The text must be the very buffer the iterators walk, or the offsets from Read would
    // be meaningless.
    TreeBuilder(std::string_view text, const char* const& furthest, Node& root)
        : text_(text), furthest_(furthest), root_(root) {}

    std::string error;

    bool null() override { return Add(Node{}); }
    bool boolean(bool value) override {
        Node node;
        node.kind = Kind::Bool;
        node.flag = value;
        return Add(std::move(node));
    }
    bool number_integer(number_integer_t value) override {
        Node node;
        node.kind = Kind::Signed;
        node.signedValue = value;
        return Add(std::move(node));
    }
    bool number_unsigned(number_unsigned_t value) override {
        Node node;
        node.kind = Kind::Unsigned;
        node.unsignedValue = value;
        return Add(std::move(node));
    }
    bool number_float(number_float_t value, const string_t& written) override {
        Node node;
        node.kind = Kind::Float;
        node.floatValue = value;
        // The written form is kept so that Dump and AsString give the number back unchanged: 1.10
        // stays 1.10. An integer too large for 64 bits also arrives here and keeps its digits.
        node.text = std::make_unique<std::string>(written);
        return Add(std::move(node));
    }
    bool string(string_t& value) override {
        Node node;
        node.kind = Kind::String;
        node.text = std::make_unique<std::string>(std::move(value));
        return Add(std::move(node));
    }
    bool binary(binary_t&) override { return false; }  // JSON text has none
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool key(string_t& name) override {
        // The value event that follows appends to items, so keys[i] and items[i] describe the same
        // member.
        open_.back()->container->keys.push_back(std::move(name));
        return true;
    }
    bool end_object() override {
        // Must run before Close, which takes the object off the open stack.
        IndexKeys(*open_.back()->container);
        return Close();
    }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error = "parse error at " + Where(text_, position) + ": " + Reason(e);
        return false;
    }

private:
    std::size_t Read() const { return static_cast<std::size_t>(furthest_ - text_.data()); }

    // Stores a finished value: as the root when nothing is open, else at the end of the innermost
    // container.
    bool Add(Node node) {
        if (open_.empty()) {
            root_ = std::move(node);
            return true;
        }
        open_.back()->container->items.push_back(std::move(node));
        return true;
    }
    bool Open(Kind kind) {
        // Checked before pushing, so exactly kMaxDepth levels are accepted and the next one is
        // refused. Append and the destruction of the tree recurse once per level and depend on
        // this limit.
        if (open_.size() >= JsonNode::kMaxDepth) {
            error = "parse error at " + Where(text_, Read()) + ": nested deeper than " +
                    std::to_string(JsonNode::kMaxDepth) + " levels";
            return false;
        }
        Node node;
        node.kind = kind;
        node.container = std::make_unique<Container>();
        node.container->begin = Read() - 1;  // the "{" or "[" was the last byte read
        if (open_.empty()) {
            root_ = std::move(node);
            open_.push_back(&root_);
        } else {
            std::vector<Node>& siblings = open_.back()->container->items;
            siblings.push_back(std::move(node));
            // The pointer stays valid although siblings is a vector: it can grow again only after
            // this child has closed and its pointer has left the stack.
            open_.push_back(&siblings.back());
        }
        return true;
    }
    bool Close() {
        // The closing bracket has just been read, so Read is the offset one past it.
        open_.back()->container->end = Read();
        open_.pop_back();
        return true;
    }
    // A name given twice keeps its first place and its last value, as most readers do.
    static void IndexKeys(Container& object) {
        std::vector<std::uint32_t>& order = object.byKey;
        order.resize(object.keys.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        // Stability matters: equal names stay in document order, which puts the first place at the
        // front of each run and the last value at its end.
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return object.keys[a] < object.keys[b]; });
        const auto same = [&](auto a, auto b) { return object.keys[a] == object.keys[b]; };
        if (std::adjacent_find(order.begin(), order.end(), same) == order.end()) return;
        std::vector<bool> dropped(order.size(), false);
        for (std::size_t i = 0; i + 1 < order.size(); ++i)
            if (same(order[i], order[i + 1])) {
                // With {"a":1,"b":2,"a":3} the order is 0, 2, 1. Item 2 moves into item 0 and
                // position 2 is dropped, leaving a:3, b:2.
                object.items[order[i]] = std::move(object.items[order[i + 1]]);
                dropped[order[i + 1]] = true;
                order[i + 1] = order[i];  // the first place carries on through the run of equals
            }
        std::vector<Node> items;
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < dropped.size(); ++i)
            if (!dropped[i]) {
                items.push_back(std::move(object.items[i]));
                keys.push_back(std::move(object.keys[i]));
            }
        object.items = std::move(items);
        object.keys = std::move(keys);
        // Dropping members shifted the positions, so the index is built again. The names are now
        // distinct, so this second call returns at the duplicate check.
        IndexKeys(object);
    }

    std::string_view text_;
    // A reference to the pointer rather than a copy, so that Read sees the iterator's progress
    // during the parse.
    const char* const& furthest_;
    Node& root_;
    // The path from the root to the innermost open container; its size is the current depth.
    std::vector<Node*> open_;
};

// Writes a JSON string literal. Bytes from 0x20 up, other than the quote and backslash, pass
// through as they are, so UTF-8 text is kept.
void AppendQuoted(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Where char is signed, bytes above 0x7f would be negative and pass the control character
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Gives an empty string for null, strings and containers; Append handles those kinds itself.
std::string ScalarText(const Node& node) {
    switch (node.kind) {
        case Kind::Bool: return node.flag ? "true" : "false";
        case Kind::Signed: return std::to_string(node.signedValue);
        case Kind::Unsigned: return std::to_string(node.unsignedValue);
        case Kind::Float: return *node.text;
        default: return {};
    }
}

// Recursion is bounded: no parsed tree is deeper than kMaxDepth.
void Append(std::string& out, const Node& node) {
    switch (node.kind) {
        case Kind::Null: out += "null"; return;
        case Kind::String: AppendQuoted(out, *node.text); return;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < node.container->items.size(); ++i) {
                if (i) out += ',';
                Append(out, node.container->items[i]);
            }
            out += ']';
            return;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < node.container->items.size(); ++i) {
                if (i) out += ',';
                AppendQuoted(out, node.container->keys[i]);
                out += ':';
                Append(out, node.container->items[i]);
            }
            out += '}';
            return;
        default: out += ScalarText(node);
    }
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
}  // namespace

JsonNode::JsonNode() = default;
JsonNode::~JsonNode() = default;
JsonNode::JsonNode(const JsonNode&) = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;
// Holding the document alongside the node keeps the whole tree alive, even when only a handle to a
// small part of it remains.
JsonNode::JsonNode(std::shared_ptr<const Impl> doc, const void* node) : doc_(std::move(doc)), node_(node) {}

JsonNode JsonNode::Parse(std::string_view text, std::string* error) {
    auto impl = std::make_shared<Impl>();
    // Copied before any pointer into it is taken; the caller's text is not needed after Parse
    // returns.
    impl->text.assign(text);
    const char* furthest = impl->text.data();
    TreeBuilder builder(impl->text, furthest, impl->root);
    const char* begin = impl->text.data();
    const bool parsed = Library::sax_parse(CountingIterator{begin, &furthest}, CountingIterator{begin + impl->text.size(), &furthest},
                                           &builder);
    if (!parsed) {
        // The error string is written only on failure; after a success it holds whatever it held
        // before.
        if (error) *error = builder.error;
        return {};
    }
    if (impl->root.kind != Kind::Object && impl->root.kind != Kind::Array) {
        if (error) *error = "the top level is neither an object nor an array";
        return {};
    }
    // Taken before impl is moved, since the order in which the arguments below are evaluated is
    // not fixed.
    const void* root = &impl->root;
    return JsonNode(std::move(impl), root);
}

bool JsonNode::Exists() const { return node_ != nullptr; }
bool JsonNode::IsObject() const { return node_ && N(node_).kind == Kind::Object; }
bool JsonNode::IsArray() const { return node_ && N(node_).kind == Kind::Array; }
bool JsonNode::IsString() const { return node_ && N(node_).kind == Kind::String; }
bool JsonNode::IsNumber() const {
    return node_ && (N(node_).kind == Kind::Signed || N(node_).kind == Kind::Unsigned || N(node_).kind == Kind::Float);
}
bool JsonNode::IsBool() const { return node_ && N(node_).kind == Kind::Bool; }
bool JsonNode::IsNull() const { return node_ && N(node_).kind == Kind::Null; }

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    const Container& object = *N(node_).container;
    // Depends on byKey being sorted with the same byte order as this comparison. lower_bound finds
    // the first name not less than key, so equality still has to be checked.
    auto found = std::lower_bound(object.byKey.begin(), object.byKey.end(), key,
                                  [&](std::uint32_t i, std::string_view k) { return object.keys[i] < k; });
    if (found == object.byKey.end() || object.keys[*found] != key) return {};
    return JsonNode(doc_, &object.items[*found]);
}

JsonNode JsonNode::operator[](std::size_t index) const {
    if (!IsArray() || index >= N(node_).container->items.size()) return {};
    return JsonNode(doc_, &N(node_).container->items[index]);
}

// True for a member whose value is null too, as that member has a node.
bool JsonNode::HasKey(std::string_view key) const { return (*this)[key].Exists(); }

std::size_t JsonNode::Count() const { return IsArray() || IsObject() ? N(node_).container->items.size() : 0; }

std::vector<std::string> JsonNode::Keys() const { return IsObject() ? N(node_).container->keys : std::vector<std::string>(); }

// For an object these are the member values, in the same order as Keys.
std::vector<JsonNode> JsonNode::Elements() const {
    std::vector<JsonNode> out;
    if (!IsArray() && !IsObject()) return out;
    out.reserve(N(node_).container->items.size());
    for (const Node& element : N(node_).container->items) out.push_back(JsonNode(doc_, &element));
    return out;
}

// Strings holding a number are converted; booleans, null and containers give 0. Integers beyond
// 2^53 may be rounded.
double JsonNode::AsDouble() const {
    if (!node_) return 0;
    const Node& n = N(node_);
    switch (n.kind) {
        case Kind::Signed: return static_cast<double>(n.signedValue);
        case Kind::Unsigned: return static_cast<double>(n.unsignedValue);
        case Kind::Float: return n.floatValue;
        case Kind::String: {
            double v;
            return ParseNumber(*n.text, v) ? v : 0;
        }
        default: return 0;
    }
}

// Takes only numbers written as integers that fit 32 bits. 3.0, "3" and 4000000000 all give
// nothing, where AsInt would give 3, 3 and 2147483647.
std::optional<std::int32_t> JsonNode::ExactInt() const {
    if (!node_) return std::nullopt;
    const Node& n = N(node_);
    if (n.kind == Kind::Unsigned)
        return n.unsignedValue <= static_cast<std::uint64_t>(kIntMax) ? std::optional<std::int32_t>(static_cast<std::int32_t>(n.unsignedValue))
                                                                      : std::nullopt;
    if (n.kind != Kind::Signed || n.signedValue > kIntMax || n.signedValue < kIntMin) return std::nullopt;
    return static_cast<std::int32_t>(n.signedValue);
}

// The lenient counterpart of ExactInt: out-of-range values are clamped to the nearest limit and
// fractions are cut towards zero, so -7.9 gives -7.
std::int32_t JsonNode::AsInt() const {
    if (!node_) return 0;
    const Node& n = N(node_);
    if (n.kind == Kind::Unsigned) return n.unsignedValue > static_cast<std::uint64_t>(kIntMax) ? kIntMax : static_cast<std::int32_t>(n.unsignedValue);
    if (n.kind == Kind::Signed) return static_cast<std::int32_t>(std::clamp<std::int64_t>(n.signedValue, kIntMin, kIntMax));
    if (n.kind != Kind::Float && n.kind != Kind::String) return 0;
    double d = AsDouble();
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined behaviour.
    if (d > kIntMax) return kIntMax;
    if (d < kIntMin) return kIntMin;
    return static_cast<std::int32_t>(d);
}

bool JsonNode::AsBool() const {
    if (!node_) return false;
    const Node& n = N(node_);
    if (n.kind == Kind::Bool) return n.flag;
    // Strings are not interpreted: even "true" or "1" gives false.
    return IsNumber() && AsDouble() != 0;
}

// A string comes back without quotes or escapes, unlike in Dump. Null, arrays and objects give an
// empty string.
std::string JsonNode::AsString() const {
    if (!node_) return {};
    return N(node_).kind == Kind::String ? *N(node_).text : ScalarText(N(node_));
}

std::string JsonNode::Dump() const {
    std::string out;
    // A missing node gives an empty string, while a JSON null gives "null".
    if (node_) Append(out, N(node_));
    return out;
}

std::string_view JsonNode::SourceText() const {
    if (!IsObject() && !IsArray()) return {};
    const Container& c = *N(node_).container;
    // The text as written, with its blanks and any repeated names that the tree has merged. The
    // view points into the shared document and is valid only while some handle keeps that document
    // alive.
    return std::string_view(doc_->text).substr(c.begin, c.end - c.begin);
}

}  // namespace engine
