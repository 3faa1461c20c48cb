#pragma once
// The save file's JSON writer: compact text, no whitespace, map keys in insertion order.

#include <string>

#include "persistence/SaveValue.h"

namespace Tarnwick {

/// `data` as JSON text: maps as {"key":value,...} in the map's order, lists as [a,b], strings
/// quoted, booleans as true / false, integers as their digits, other numbers in their shortest
/// exact form (non-finite ones as null). Quotes, backslashes and control characters inside keys
/// and strings are escaped as JSON requires, so any text survives a round trip. With
/// `addQuoteEscapes` the whole text is escaped once more, ready to stand inside a JSON string:
/// every double quote is then preceded by a backslash.
std::string ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes);

}  // namespace Tarnwick
