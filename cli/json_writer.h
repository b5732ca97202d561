#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Writes one JSON value into a string, without white space. The caller pairs
// every Begin with its End and gives each member of an object a Key first.
// JsonWriter json; json.BeginObject(); json.Key("a"); json.Number(0.1); json.EndObject();
// json.Text() -> {"a":0.1}
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    // A member's name; the next value is its value.
    void Key(std::string_view name);
    // A string, escaped: quotes, backslashes and control characters; other
    // bytes, UTF-8 included, pass unchanged.
    void String(std::string_view text);
    void Integer(std::int64_t value);
    // The shortest decimal form that reads back as the same double ("0.1",
    // "1e+16", "-0"); null for an infinity or NaN, which JSON cannot hold.
    void Number(double value);

    const std::string& Text() const { return text_; }

  private:
    // The comma before a value that is not the first in its object.
    void BeforeValue();

    std::string text_;
    std::vector<bool> firstInObject_;
    bool afterKey_ = false;
};

}  // namespace cli
