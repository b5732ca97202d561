/*
 * Builds JSON text in text_ from calls made in document order: BeginObject, then Key and a value
 * for each member, then EndObject. firstInObject_ holds one flag per open object, true until its
 * first member, and afterKey_ marks a value that follows a key; BeforeValue uses both to place
 * commas. Doubles are written as the shortest text that reads back the same, through std::to_chars
 * or a printf-based fallback.
 */
#include "cli/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

#ifndef __cpp_lib_to_chars
// What std::to_chars(first, last, value) writes, for a standard library without it
// for double (libc++ 13 of the WebAssembly build): the fewest significant digits
// that read back as value, found with printf's exact conversion, in plain or
// scientific notation, whichever is shorter, plain on a tie.
std::string ShortestText(double value) {
    std::array<char, 32> text{};
    // Tries 1 to 17 significant digits until strtod gives value back; 17 always suffice for a
    // double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value);
        if (std::strtod(text.data(), nullptr) == value) {
            break;
        }
    }
    // text is [-]d[.ddd]e±dd.
    const std::string_view scientific(text.data());
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    const int exponent = std::atoi(scientific.data() + e + 1);
    const int count = static_cast<int>(digits.size());
    std::string plain = negative ? "-" : "";
    // For 0.001: scientific "1e-03", digits "1", exponent -3, so plain is "0.001"; both have five
    // characters, and the tie keeps plain.
    if (exponent < 0) {
        plain += "0." + std::string(-exponent - 1, '0') + digits;
    } else if (count <= exponent + 1) {
        // An integer in plain notation has all its exact digits, as printf writes them.
        std::array<char, 320> integer{};
        std::snprintf(integer.data(), integer.size(), "%.0f", value);
        plain = integer.data();
    } else {
        plain += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return plain.size() <= scientific.size() ? plain : std::string(scientific);
}
#endif

}  // namespace

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside any object, nothing goes before a value; inside one, every value but the first gets
    // a comma.
    if (!firstInObject_.empty()) {
        if (!firstInObject_.back()) {
            text_ += ',';
        }
        firstInObject_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    firstInObject_.push_back(true);
}

void JsonWriter::EndObject() {
    // A closing brace takes no comma; each EndObject must match a BeginObject, or the pop runs on
    // an empty stack.
    text_ += '}';
    firstInObject_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    // The key gets the comma and escaping of a value, and afterKey_ keeps the value that follows
    // from adding another comma.
    String(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    text_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> escaped{};
                    std::snprintf(escaped.data(), escaped.size(), "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    text_ += escaped.data();
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), end);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    // JSON has no infinity or NaN, so such a value is written as null.
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
#ifdef __cpp_lib_to_chars
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), end);
#else
    text_ += ShortestText(value);
#endif
}

}  // namespace cli
