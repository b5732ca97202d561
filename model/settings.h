#pragma once

// The garrison settings and the one table that says everything about each of them:
// its settings-file key, what the settings window calls it, its default and the
// values it takes. Every window, command, page and manual reads them from here.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace model {

struct TNastaveni;

// The default of a setting, from kSettingsKeys.
constexpr std::int32_t DefaultOf(std::int32_t TNastaveni::*field);

// The garrison settings. Field order is the order of the settings-file keys; each
// starts at its default, which a missing or malformed key falls back to. Any 32-bit
// value may be held; nothing is clamped.
struct TNastaveni {
    std::int32_t vel1 = DefaultOf(&TNastaveni::vel1);
    std::int32_t vel2 = DefaultOf(&TNastaveni::vel2);
    std::int32_t spo1 = DefaultOf(&TNastaveni::spo1);
    std::int32_t spo2 = DefaultOf(&TNastaveni::spo2);
    std::int32_t cep1 = DefaultOf(&TNastaveni::cep1);
    std::int32_t cep2 = DefaultOf(&TNastaveni::cep2);
    std::int32_t obd = DefaultOf(&TNastaveni::obd);
    std::int32_t z1 = DefaultOf(&TNastaveni::z1);
    std::int32_t z2 = DefaultOf(&TNastaveni::z2);
    std::int32_t z3 = DefaultOf(&TNastaveni::z3);
    std::int32_t z4 = DefaultOf(&TNastaveni::z4);

    friend bool operator==(const TNastaveni&, const TNastaveni&) = default;
};

// How many settings there are: one int32 field each.
inline constexpr std::size_t kSettingCount = sizeof(TNastaveni) / sizeof(std::int32_t);

// The values of a choice setting by name; value 0 is the first.
inline constexpr std::string_view kSizeClasses[] = {"A", "B", "C"};
inline constexpr std::string_view kSeasons[] = {"V létě", "V zimě"};

// The range of a setting that takes any 32-bit integer.
inline constexpr std::int32_t kAnyMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kAnyMax = std::numeric_limits<std::int32_t>::max();

// The kind of control that shows a setting in the settings window and on the page:
// a pick-only list of its choices, an integer spin field, or a group of radio
// buttons (one per choice, the caption as the group's title).
enum class ControlKind { List, Spin, Radio };

// One setting: its settings-file key, the field that holds it, the words of the
// settings window and the values it takes.
struct SettingsKey {
    const char* name;  // the settings-file key
    std::int32_t TNastaveni::*field;
    ControlKind control;                             // its kind of control
    std::string_view caption;                        // as the settings window shows it
    std::string_view group;                          // the frame the window shows it in, or ""
    std::string_view unit;                           // the word after its field, or ""
    std::string_view hint;                           // the tooltip, or ""
    std::int32_t initial;                            // the default
    std::span<const std::string_view> choices = {};  // names of 0, 1, …; empty: a range
    std::int32_t min = kAnyMin;                      // a range only
    std::int32_t max = kAnyMax;
};

namespace detail {
inline constexpr std::string_view kFood = "čenů/týden";
inline constexpr std::string_view kFoodHint =
    "čen = množství jídla, které sní běžný člověka za den";
inline constexpr std::string_view kWater = "čepů/týden";
inline constexpr std::string_view kWaterHint =
    "čep = množství vody, kterou vypije běžný člověka za den";
inline constexpr std::string_view kSeasonHint =
    "Pokud začíná pobyt vojska v létě zaškrtněte první možnost, pokud v zimě pak druhou.";
inline constexpr std::string_view kPerTen = "Na deset vojáků připadá";
}  // namespace detail

// The settings in the order in which the settings file reads and writes them and
// the settings window shows them.
// vel1, vel2: size class of soldiers / mounts; spo1, spo2: food per soldier / oats
// per horse; cep1, cep2: water per soldier / per horse; obd: the season the stay
// begins in; z1..z4: trebuchet rounds, doses of oil or pitch, small-weapon rounds
// and arrows per ten soldiers.
inline constexpr SettingsKey kSettingsKeys[] = {
    {"vel1", &TNastaveni::vel1, ControlKind::List, "Velikost vojáků:", "", "", "", 1, kSizeClasses},
    {"vel2", &TNastaveni::vel2, ControlKind::List, "Velikost koní:", "", "", "", 2, kSizeClasses},
    {"spo1", &TNastaveni::spo1, ControlKind::Spin, "Spotřeba jídla vojáků:", "", detail::kFood, detail::kFoodHint, 7},
    {"spo2", &TNastaveni::spo2, ControlKind::Spin, "Spotřeba ovsa koní:", "", detail::kFood, detail::kFoodHint, 7},
    {"cep1", &TNastaveni::cep1, ControlKind::Spin, "Spotřeba vody vojáků:", "", detail::kWater, detail::kWaterHint, 7},
    {"cep2", &TNastaveni::cep2, ControlKind::Spin, "Spotřeba vody koní:", "", detail::kWater, detail::kWaterHint, 7},
    {"obd", &TNastaveni::obd, ControlKind::Radio, "Období", "", "", detail::kSeasonHint, 0, kSeasons},
    {"z1", &TNastaveni::z1, ControlKind::Spin, "nábojů do trebuchetu", detail::kPerTen, "", "", 30},
    {"z2", &TNastaveni::z2, ControlKind::Spin, "dávek oleje nebo smůly", detail::kPerTen, "", "", 35},
    {"z3", &TNastaveni::z3, ControlKind::Spin, "nábojů do malých zbraní", detail::kPerTen, "", "", 120},
    {"z4", &TNastaveni::z4, ControlKind::Spin, "šípů", detail::kPerTen, "", "", 4000},
};

constexpr std::int32_t DefaultOf(std::int32_t TNastaveni::*field) {
    for (const SettingsKey& key : kSettingsKeys) {
        if (key.field == field) {
            return key.initial;
        }
    }
    return 0;
}

namespace detail {
// Whether every field has exactly one row.
constexpr bool EachFieldOnce() {
    for (std::size_t i = 0; i < std::size(kSettingsKeys); ++i) {
        for (std::size_t j = i + 1; j < std::size(kSettingsKeys); ++j) {
            if (kSettingsKeys[i].field == kSettingsKeys[j].field) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace detail
static_assert(std::size(kSettingsKeys) == kSettingCount, "each setting has its row");
static_assert(detail::EachFieldOnce(), "no setting has two rows");

// The smallest and largest value a setting takes: 0 and the last choice's value for
// a choice, its range otherwise.
constexpr std::int32_t LowestOf(const SettingsKey& key) {
    return key.choices.empty() ? key.min : 0;
}
constexpr std::int32_t HighestOf(const SettingsKey& key) {
    return key.choices.empty() ? key.max : std::int32_t(key.choices.size()) - 1;
}

// Whether the settings window could hold value for key.
constexpr bool Accepts(const SettingsKey& key, std::int32_t value) {
    return value >= LowestOf(key) && value <= HighestOf(key);
}

// A choice setting's choices in Czech: "A, B nebo C"; numbered,
// "0 (A), 1 (B) nebo 2 (C)".
std::string ChoicesText(const SettingsKey& key, bool numbered);

// The row of a field. RowOf(&TNastaveni::obd).name -> "obd"
constexpr const SettingsKey& RowOf(std::int32_t TNastaveni::*field) {
    for (const SettingsKey& key : kSettingsKeys) {
        if (key.field == field) {
            return key;
        }
    }
    return kSettingsKeys[0];
}

}  // namespace model
