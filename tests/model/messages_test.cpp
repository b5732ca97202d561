/*
 * Tests the message table and the helpers that fill it. MessageText fills named parameters,
 * ChoiceListText joins choices, and ReadInteger and FailureText wrap their texts in the table's
 * rows. The first test checks that every row of kMessages has a unique key that MessageOf finds,
 * and braces that never nest. Each expected text is built by Filled from the row's raw text, so a
 * change of wording in the table needs no change here; only the rules for filling are pinned down.
 */
#include "model/messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <variant>

#include "model/calculation.h"
#include "model/error_text.h"
#include "model/figures.h"
#include "model/integer_reading.h"
#include "model/settings.h"

namespace {

using model::Message;
using model::MessageText;

// row's text with each {name} replaced by hand, for the cases below.
std::string Filled(Message message, std::initializer_list<std::pair<std::string, std::string>> values) {
    // Indexes kMessages by the enum's numeric value, so the expectation is right only while row i
    // of the table is message i.
    std::string text(model::kMessages[std::size_t(message)].text);
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        // Searches from the start after each replacement, so a value that contains its own
        // placeholder would never finish. Values are applied in list order, so a value containing
        // a later name's placeholder would be filled too. A placeholder whose name is not listed
        // stays as literal braces.
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

std::string Caption(model::Figure figure) {
    std::string caption(model::RowOf(figure).caption);
    // Drops one byte, which works only while the caption ends in a one-byte character.
    caption.pop_back();  // the colon after it in the window
    return caption;
}

TEST(Messages, EveryRowHasAUniqueAsciiKeyAndClosedParameters) {
    std::set<std::string_view> keys;
    for (const model::MessageRow& row : model::kMessages) {
        // insert returns false in .second for a key already seen, and the key is printed with the
        // failure.
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        for (const char c : row.key) {
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << row.key;
        }
        // MessageOf must return the address of the row inside the table, not a look-alike.
        EXPECT_EQ(model::MessageOf(row.key), &row);
        int depth = 0;
        for (const char c : row.text) {
            // Depth goes up on '{' and down on '}'. Staying at 0 or 1 rules out nesting and stray
            // closers: "{a{b}}" reaches 2 and "}x" reaches −1.
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            EXPECT_TRUE(depth == 0 || depth == 1) << row.key;
        }
        // Ending at zero rules out an unclosed '{'.
        EXPECT_EQ(depth, 0) << row.key;
        // A row containing "{}" would yield an empty parameter name and fail here.
        for (const std::string_view name : model::MessageParameters(row.id)) {
            EXPECT_FALSE(name.empty()) << row.key;
        }
    }
    EXPECT_EQ(model::MessageOf("no such message"), nullptr);
}

TEST(Messages, FillsParametersByNameAndEscapesOnlyQuotedOnes) {
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    // ESC followed by "[2J". The expected form "a\\x1B[2J" shows that only the control byte
    // becomes \x with two uppercase hex digits.
    const std::string control = "a\x1b[2J";
    // Argument order does not matter, and integers are written with an ASCII hyphen. A parameter
    // not given becomes empty. Seventy nines are cut to sixty plus an ellipsis. Whole keeps a path
    // over seventy characters uncut but still escapes its trailing ESC. The row for kNamed passes
    // the same control text unescaped.
    const Case cases[] = {
        {"a quoted text", MessageText(Message::kNotInteger, {{"text", "12abc"}}),
         Filled(Message::kNotInteger, {{"text", "12abc"}})},
        {"in any order",
         MessageText(Message::kOutOfRange, {{"max", "9"}, {"text", "x"}, {"min", "1"}}),
         Filled(Message::kOutOfRange, {{"text", "x"}, {"min", "1"}, {"max", "9"}})},
        {"an integer", MessageText(Message::kLineTooLong, {{"bytes", std::int64_t(-5)}}),
         Filled(Message::kLineTooLong, {{"bytes", "-5"}})},
        {"a missing one is empty", MessageText(Message::kNotInteger, {}),
         Filled(Message::kNotInteger, {{"text", ""}})},
        {"a control character in quotes", MessageText(Message::kNotInteger, {{"text", control}}),
         Filled(Message::kNotInteger, {{"text", "a\\x1B[2J"}})},
        {"a long text in quotes", MessageText(Message::kNotInteger, {{"text", std::string(70, '9')}}),
         Filled(Message::kNotInteger, {{"text", std::string(60, '9') + "…"}})},
        {"a path in quotes is escaped but whole",
         MessageText(Message::kSaveReadOnly, {model::Whole("file", "/" + std::string(70, 'd') + "\x1b")}),
         Filled(Message::kSaveReadOnly, {{"file", "/" + std::string(70, 'd') + "\\x1B"}})},
        {"unquoted is as given", MessageText(Message::kNamed, {{"name", control}, {"message", "m"}}),
         Filled(Message::kNamed, {{"name", control}, {"message", "m"}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
}

TEST(Messages, ListsChoicesInOneWay) {
    // Three choices put the first two, joined by ", ", into {list} and the last into {last}.
    const std::string last = Filled(Message::kChoiceList, {{"list", "A, B"}, {"last", "C"}});
    EXPECT_EQ(model::ChoiceListText({"A", "B", "C"}), last);
    EXPECT_EQ(model::ChoiceListText({"A", "B"}), Filled(Message::kChoiceList, {{"list", "A"}, {"last", "B"}}));
    // A single choice stands bare without the row, and no choices give an empty text.
    EXPECT_EQ(model::ChoiceListText({"A"}), "A");
    EXPECT_EQ(model::ChoiceListText({}), "");
    // The size classes' names are the table's.
    const model::SettingsKey& vel1 = model::RowOf(&model::TNastaveni::vel1);
    // Copies the table's choices into strings so ChoicesText can be compared with the generic
    // joiner.
    std::vector<std::string> names(vel1.choices.begin(), vel1.choices.end());
    EXPECT_EQ(model::ChoicesText(vel1, false), model::ChoiceListText(names));
}

TEST(Messages, ReadIntegerSaysWhyATextIsNoIntegerInItsRange) {
    struct Case {
        const char* name;
        model::InputText text;
        std::int32_t min, max;
        std::variant<std::int32_t, std::string> expected;
    };
    // "2147483648" is a well-formed number, so it reports out of range rather than not an integer,
    // and the bounds use the minus sign U+2212. A value beyond 32 bits is judged against the
    // narrower range it was given. With an InputText of two strings, the message quotes the
    // second, as written, and not the value.
    const Case cases[] = {
        {"an integer", "42", INT32_MIN, INT32_MAX, 42},
        {"hexadecimal at the top", "$7FFFFFFF", INT32_MIN, INT32_MAX, INT32_MAX},
        {"letters", "12abc", INT32_MIN, INT32_MAX,
         Filled(Message::kNotInteger, {{"text", "12abc"}})},
        {"beyond 32 bits, with true minus signs", "2147483648", INT32_MIN, INT32_MAX,
         Filled(Message::kOutOfRange,
                {{"text", "2147483648"}, {"min", "−2147483648"}, {"max", "2147483647"}})},
        {"outside a narrower range", "11", 0, 10,
         Filled(Message::kOutOfRange, {{"text", "11"}, {"min", "0"}, {"max", "10"}})},
        {"beyond 32 bits and a narrower range", "-$100000000", -5, 10,
         Filled(Message::kOutOfRange, {{"text", "-$100000000"}, {"min", "−5"}, {"max", "10"}})},
        {"quoted as written", {"1\"2", "\"1\"\"2\""}, INT32_MIN, INT32_MAX,
         Filled(Message::kNotInteger, {{"text", "\"1\"\"2\""}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::ReadInteger("", c.text, c.min, c.max), c.expected) << c.name;
    }
    EXPECT_EQ(model::ReadInteger("LIDI", "x"),
              (std::variant<std::int32_t, std::string>(Filled(
                  Message::kNamed,
                  {{"name", "LIDI"}, {"message", Filled(Message::kNotInteger, {{"text", "x"}})}}))));
}

// A calculation's failure in talvoran-calc's and the page's words: the row, what
// failed and what to change; the desktop keeps its own text.
TEST(Messages, FailureTextNamesTheRowAndWhatToChange) {
    // Gives the page's text and the desktop's what() for the ModelError thrown. If Spocitej
    // returns normally it gives two empty strings, so the comparisons fail instead of the test
    // stopping.
    const auto failure = [](const model::TNastaveni& settings, const model::TZadani& input) {
        try {
            model::Spocitej(settings, input);
        } catch (const model::ECalculationError& error) {
            return std::pair(model::FailureText(error), std::string(error.what()));
        }
        return std::pair(std::string(), std::string());
    };
    model::TNastaveni huge;
    // With every field set here at its extreme, the failure comes at the castle row. The page
    // names the row and kTooLarge, while the desktop text is that of a default EInvalidOperation.
    huge.spo1 = huge.spo2 = huge.cep1 = huge.cep2 = 1;
    huge.z1 = huge.z2 = huge.z3 = huge.z4 = INT32_MAX;
    const auto [castle, castleBox] = failure(huge, {INT32_MAX, INT32_MAX, INT32_MAX, 1});
    EXPECT_EQ(castle, Filled(Message::kRowFailed, {{"row", Caption(model::Figure::Hrad)},
                                                   {"reason", Filled(Message::kTooLarge, {})}}));
    EXPECT_EQ(castleBox, model::EInvalidOperation().what());

    model::TNastaveni soldiers;
    // A size of 7 is refused at the barracks row. The page and desktop texts share
    // kInvalidSoldierSize and differ only in {where}.
    soldiers.vel1 = 7;
    const model::SettingsKey& vel1 = model::RowOf(&model::TNastaveni::vel1);
    const std::string choices = model::ChoicesText(vel1, false);
    const auto [barracks, barracksBox] = failure(soldiers, {100, 20, 10, 15});
    EXPECT_EQ(barracks,
              Filled(Message::kRowFailed,
                     {{"row", Caption(model::Figure::Kasarna)},
                      {"reason", Filled(Message::kInvalidSoldierSize,
                                        {{"value", "7"},
                                         {"choices", choices},
                                         {"where", Filled(Message::kWherePage, {})}})}}));
    EXPECT_EQ(barracksBox, Filled(Message::kInvalidSoldierSize,
                                  {{"value", "7"},
                                   {"choices", choices},
                                   {"where", Filled(Message::kWhereDesktop, {})}}));

    model::TNastaveni season;
    // A season of −2 is refused at the row named by Caption(Figure::Drevnik), listing the season's
    // choices from the settings table.
    season.obd = -2;
    EXPECT_EQ(failure(season, {100, 20, 10, 15}).first,
              Filled(Message::kRowFailed,
                     {{"row", Caption(model::Figure::Drevnik)},
                      {"reason", Filled(Message::kInvalidSeason,
                                        {{"value", "-2"},
                                         {"choices", model::ChoicesText(
                                                         model::RowOf(&model::TNastaveni::obd), false)},
                                         {"where", Filled(Message::kWherePage, {})}})}}));
}

}  // namespace
