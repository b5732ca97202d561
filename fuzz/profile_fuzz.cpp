// Feeds arbitrary bytes to the INI reader and writer and to ParseInteger, and checks
// what must hold for any file a user or another program may leave: reading ends,
// values are bounded, writing one key changes no other, and any name or value the
// writer takes reads back unchanged.

#include <array>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/ini_text.h"
#include "model/number_text.h"

namespace {

constexpr const char* kKeys[] = {"vel1", "vel2", "spo1", "spo2", "cep1", "cep2",
                                 "obd",  "z1",   "z2",   "z3",   "z4"};
constexpr const char* kSections[] = {"Data", "Jinde"};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckParseInteger(std::string_view text) {
    if (const std::optional<std::int32_t> value = model::ParseInteger(text)) {
        Check(model::ParseInteger(model::FormatInteger(*value)) == value);
    }
}

using Values = std::array<std::array<std::string, std::size(kKeys)>, std::size(kSections)>;

Values ReadAll(std::string_view text) {
    Values values;
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            values[s][k] = model::ReadIniValue(text, kSections[s], kKeys[k]);
        }
    }
    return values;
}

// Sets one key and checks that it reads back and that every other key reads as before.
void CheckWrite(std::string_view text, const Values& before, const char* section, const char* key) {
    const std::optional<std::string> after = model::SetIniValue(text, section, key, "-123");
    Check(after.has_value());
    Check(model::ReadIniValue(*after, section, key) == "-123");
    const Values now = ReadAll(*after);
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            const bool changed =
                std::string_view(kSections[s]) == section && std::string_view(kKeys[k]) == key;
            Check(changed || now[s][k] == before[s][k]);
        }
    }
}

// Names and values the writer takes read back unchanged; the ones it refuses,
// IsWritableIniEntry refuses too.
void CheckEntry(std::string_view section, std::string_view key, std::string_view value) {
    const std::optional<std::string> after = model::SetIniValue("", section, key, value);
    Check(after.has_value() == model::IsWritableIniEntry(section, key, value));
    Check(!after || model::ReadIniValue(*after, section, key) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParseInteger(text);
    const Values before = ReadAll(text);
    for (const std::string& value : before[0]) {
        Check(value.size() <= model::kMaxIniValue);
        CheckParseInteger(value);
    }
    CheckWrite(text, before, "Data", "z4");
    CheckWrite(text, before, "Data", "new");
    CheckWrite(text, before, "Nova", "z4");
    CheckEntry("Data", "z4", text);
    CheckEntry("Data", text, "1");
    CheckEntry(text, "z4", "1");
    return 0;
}
