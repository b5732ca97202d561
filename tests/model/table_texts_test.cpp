// The program's own words, written out here and nowhere else among the tests: the
// settings (key, caption, frame, unit, hint, default, accepted values), the figures
// (key, caption, unit), the inputs' captions and the example garrison's lines. Every
// other test reads these from the model's tables or from the facts file made from
// them, so a renamed caption is changed in its table and here.

#include "model/calculation.h"
#include "model/figures.h"
#include "model/number_text.h"
#include "model/result_text.h"
#include "model/settings.h"
#include "tests/support/tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using model::kAnyMax;
using model::kAnyMin;

using model::ControlKind;

struct SettingTexts {
    const char* key;
    ControlKind control;
    std::string_view caption, group, unit, hint;
    std::int32_t initial;
    std::vector<std::string_view> choices;  // empty: any 32-bit integer
};

constexpr std::string_view kFood = "čenů/týden";
constexpr std::string_view kFoodHint = "čen = množství jídla, které sní běžný člověka za den";
constexpr std::string_view kWater = "čepů/týden";
constexpr std::string_view kWaterHint = "čep = množství vody, kterou vypije běžný člověka za den";
constexpr std::string_view kSeasonHint =
    "Pokud začíná pobyt vojska v létě zaškrtněte první možnost, pokud v zimě pak druhou.";
constexpr std::string_view kPerTen = "Na deset vojáků připadá";

// In the settings file's order.
const std::vector<SettingTexts> kSettings{
    {"vel1", ControlKind::List, "Velikost vojáků:", "", "", "", 1, {"A", "B", "C"}},
    {"vel2", ControlKind::List, "Velikost koní:", "", "", "", 2, {"A", "B", "C"}},
    {"spo1", ControlKind::Spin, "Spotřeba jídla vojáků:", "", kFood, kFoodHint, 7, {}},
    {"spo2", ControlKind::Spin, "Spotřeba ovsa koní:", "", kFood, kFoodHint, 7, {}},
    {"cep1", ControlKind::Spin, "Spotřeba vody vojáků:", "", kWater, kWaterHint, 7, {}},
    {"cep2", ControlKind::Spin, "Spotřeba vody koní:", "", kWater, kWaterHint, 7, {}},
    {"obd", ControlKind::Radio, "Období", "", "", kSeasonHint, 0, {"V létě", "V zimě"}},
    {"z1", ControlKind::Spin, "nábojů do trebuchetu", kPerTen, "", "", 30, {}},
    {"z2", ControlKind::Spin, "dávek oleje nebo smůly", kPerTen, "", "", 35, {}},
    {"z3", ControlKind::Spin, "nábojů do malých zbraní", kPerTen, "", "", 120, {}},
    {"z4", ControlKind::Spin, "šípů", kPerTen, "", "", 4000, {}},
};

TEST(TableTexts, EverySettingAsTheSettingsWindowShowsIt) {
    ASSERT_EQ(std::size(model::kSettingsKeys), kSettings.size());
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        const SettingTexts& want = kSettings[i];
        const model::SettingsKey& got = model::kSettingsKeys[i];
        SCOPED_TRACE(want.key);
        EXPECT_STREQ(got.name, want.key);
        EXPECT_EQ(got.control, want.control);
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_EQ(got.group, want.group);
        EXPECT_EQ(got.unit, want.unit);
        EXPECT_EQ(got.hint, want.hint);
        EXPECT_EQ(got.initial, want.initial);
        EXPECT_EQ(std::vector<std::string_view>(got.choices.begin(), got.choices.end()),
                  want.choices);
        if (want.choices.empty()) {
            EXPECT_EQ(got.min, kAnyMin);
            EXPECT_EQ(got.max, kAnyMax);
        }
    }
    // The defaults are also what a record starts with.
    const model::TNastaveni defaults;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        EXPECT_EQ(defaults.*key.field, key.initial) << key.name;
    }
}

struct FigureTexts {
    std::string_view key, caption, unit;
};

TEST(TableTexts, EveryFigureRow) {
    const std::vector<FigureTexts> figures{
        {"sypka", "Sýpka:", "hex"},         {"kuchyn", "Kuchyň:", "hex"},
        {"drevnik", "Dřevník:", "hex"},     {"cisterna", "Cisterna:", "sáh"},
        {"staj", "Stáj:", "hex"},           {"kasarna", "Kasárna:", "hex"},
        {"zbrojnice", "Zbrojnice:", "hex"}, {"strelivo", "Střelivo:", "hex"},
        {"celkem", "Celkem:", "hex"},       {"hrad", "Hrad:", "hex"},
    };
    // A new figure may follow these; these keep their rows.
    ASSERT_GE(std::size(model::kFigures), figures.size());
    for (std::size_t row = 0; row < figures.size(); ++row) {
        SCOPED_TRACE(figures[row].key);
        EXPECT_EQ(model::kFigures[row].key, figures[row].key);
        EXPECT_EQ(model::kFigures[row].caption, figures[row].caption);
        EXPECT_EQ(model::kFigures[row].unit, figures[row].unit);
    }
}

TEST(TableTexts, TheInputsAndTheShareLabel) {
    const std::vector<std::pair<std::string_view, std::string_view>> inputs{
        {"lidi", "Počet lidí:"},
        {"kone", "Počet koní:"},
        {"doba", "Doba (týdnů):"},
        {"podil", "Zabírá z plochy hradu:"}};
    ASSERT_EQ(std::size(model::kInputKeys), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(model::kInputKeys[i].key, inputs[i].first);
        EXPECT_EQ(model::kInputKeys[i].caption, inputs[i].second);
    }
    EXPECT_EQ(model::ShareText(1), "Zabírá z plochy hradu:   1%");
    EXPECT_EQ(model::ShareText(15), "Zabírá z plochy hradu:   15%");
}

// The example garrison with the default settings and a full stop. The other tests
// build these lines from the tables and tests/data/example.txt; this checks that
// both agree with them, and that the calculation gives them.
TEST(TableTexts, TheExampleGarrisonsLines) {
    const std::vector<std::string> lines{
        "Sýpka:   0.1 hex",    "Kuchyň:   0.7 hex",   "Dřevník:   0.2 hex", "Cisterna:   4.8 sáh",
        "Stáj:   3.3 hex",     "Kasárna:   11.1 hex", "Zbrojnice:   1 hex", "Střelivo:   6.45 hex",
        "Celkem:   27.65 hex", "Hrad:   184.3 hex"};
    const testsupport::Example& example = testsupport::TheExample();
    EXPECT_EQ(testsupport::InputLineOf(example.input),
              "Počet lidí: 100, Počet koní: 20, Doba (týdnů): 10, Zabírá z plochy hradu: 15%");
    std::vector<std::string> built = testsupport::ExampleLines();
    ASSERT_GE(built.size(), lines.size());
    built.resize(lines.size());
    EXPECT_EQ(built, lines);

    std::vector<std::string> computed;
    model::Spocitej({}, example.input, [&](model::Figure figure, double value) {
        computed.push_back(model::ResultLine(figure, value, U'.'));
    });
    ASSERT_GE(computed.size(), lines.size());
    computed.resize(lines.size());
    EXPECT_EQ(computed, lines);
}

}  // namespace
