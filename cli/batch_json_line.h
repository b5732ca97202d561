#pragma once

#include <cstddef>
#include <string_view>

#include "cli/batch_line.h"

namespace cli {

// The deepest nesting of objects and arrays a batch line in JSON may have: the line's
// object, and the "nastaveni" object in it. A deeper line is refused before it is
// parsed, so that no input can make the parser or anything after it recurse deeply.
inline constexpr std::size_t kMaxJsonDepth = 2;

// Reads a batch line of JSON (without its "\n"): one object with the integer members
// "lidi", "kone", "doba", "podil" (JSON numbers, or strings read as the arguments
// are) and an optional "nastaveni" object of settings (ReadSetting), nothing else,
// and no member twice. Messages quote a value or key as the line writes it: a
// number by its own digits ("1E2", not 100.0), so that one beyond 64 bits is out of
// range like any other, and a string without its quotes, escapes as written.
// ReadJsonLine(R"({"lidi":1E2,"kone":1,"doba":1,"podil":1})") -> BadLine{"lidi „1E2“ není celé číslo"}
BatchLine ReadJsonLine(std::string_view line);

}  // namespace cli
