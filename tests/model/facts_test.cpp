#include "model/facts.h"

#include "model/figures.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The facts file's names of the kinds of control, in ControlKind's order.
constexpr std::string_view kControls[] = {"list", "spin", "radio"};

// text as a JSON string, a line break as JSON's \u000a (the messages hold some).
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        json += c == '\n' ? std::string("\\u000a") : std::string(1, c);
    }
    return json + "\"";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Each row of each table stands in the facts file with its own words, in order, so
// that what the build makes from the file (the page, the manual pages, the tests in
// other languages) says what the tables say.
TEST(FactsJson, HoldsEveryRowOfTheTablesInOrder) {
    const std::string withVersion = model::FactsJson("9.8.7");
    EXPECT_TRUE(withVersion.starts_with(R"({"version":"9.8.7","settings":[)")) << withVersion;
    // The build's file ends in the manual's examples; the binding's has none.
    EXPECT_NE(withVersion.find(R"(}],"examples":[{"input":[)"), std::string::npos);
    const std::string json = model::FactsJson();
    EXPECT_EQ(json.find("version"), std::string::npos);
    EXPECT_EQ(json.find("examples"), std::string::npos);
    std::size_t at = 0;
    const auto next = [&](const std::string& part) {
        const std::size_t found = json.find(part, at);
        EXPECT_NE(found, std::string::npos) << part;
        at = found == std::string::npos ? at : found + part.size();
    };
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        SCOPED_TRACE(key.name);
        next("{\"key\":" + Quoted(key.name) + ",\"caption\":" + Quoted(key.caption) +
             ",\"unit\":" + Quoted(key.unit) + ",\"hint\":" + Quoted(key.hint) +
             ",\"group\":" + Quoted(key.group) + ",\"control\":" + Quoted(kControls[int(key.control)]) +
             ",\"default\":" + model::FormatInteger(key.initial));
        if (key.choices.empty()) {
            next(",\"min\":" + model::FormatInteger(key.min) +
                 ",\"max\":" + model::FormatInteger(key.max) + "}");
        } else {
            std::string choices;
            for (const std::string_view choice : key.choices) {
                choices += (choices.empty() ? "" : ",") + Quoted(choice);
            }
            next(",\"choices\":[" + choices + "]}");
        }
    }
    next("],\"figures\":[");
    for (const model::FigureRow& row : model::kFigures) {
        next("{\"key\":" + Quoted(row.key) + ",\"caption\":" + Quoted(row.caption) +
             ",\"unit\":" + Quoted(row.unit) + "}");
    }
    next("],\"inputs\":[");
    for (const model::InputKey& input : model::kInputKeys) {
        next("{\"key\":" + Quoted(input.key) + ",\"caption\":" + Quoted(input.caption) + "}");
    }
    next("],\"messages\":[");
    for (const model::MessageRow& message : model::kMessages) {
        next(std::string("{\"key\":")
                 .append(Quoted(message.key))
                 .append(",\"text\":")
                 .append(JsonString(message.text))
                 .append("}"));
    }
    EXPECT_EQ(json.substr(at), "]}");
}

}  // namespace
