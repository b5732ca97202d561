/*
 * Builds the JSON of the tables by hand from a few helpers. Quoted escapes a string, Member, Text
 * and Integer make "name":value pairs, and Joined wraps finished items in brackets with commas
 * between them. The per-row functions build one object each from a settings key, figure, input or
 * message row, and FactsJson puts their arrays together in a fixed order. The examples run the
 * calculation itself through Spocitej, so their figures come from the same code the windows use.
 */
#include "model/facts.h"

#include <vector>

#include "model/figures.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/result_text.h"
#include "model/settings.h"

namespace model {

namespace {

// text as a JSON string; the tables hold UTF-8, which JSON takes as it is.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
            quoted.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // By hand rather than with printf, which would make the page's .wasm an
            // eighth larger for this one line.
            constexpr std::string_view kHex = "0123456789abcdef";
            quoted.append("\\u00");
            quoted.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
            quoted.push_back(kHex[static_cast<unsigned char>(c) & 0xf]);
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back('"');
    return quoted;
}

// items between open and close, separated by commas.
std::string Joined(char open, const std::vector<std::string>& items, char close) {
    std::string json(1, open);
    for (const std::string& item : items) {
        // Anything beyond the opening character means an item is already in, so a comma goes
        // before every item but the first. No items gives just the two brackets, such as "[]".
        if (json.size() > 1) {
            json.push_back(',');
        }
        json.append(item);
    }
    json.push_back(close);
    return json;
}

// value must already be JSON (quoted, a number or a nested text), as only name is quoted here.
std::string Member(std::string_view name, std::string value) {
    return Quoted(name).append(":").append(value);
}

std::string Text(std::string_view name, std::string_view text) {
    return Member(name, Quoted(text));
}

std::string Integer(std::string_view name, std::int32_t value) {
    return Member(name, FormatInteger(value));
}

std::string_view ControlName(ControlKind control) {
    switch (control) {
        case ControlKind::List:
            return "list";
        case ControlKind::Radio:
            return "radio";
        case ControlKind::Spin:
            // Spin breaks out to the return below, so Spin, and any value that is not List or
            // Radio, gives "spin".
            break;
    }
    return "spin";
}

std::string SettingJson(const SettingsKey& key) {
    std::vector<std::string> members{Text("key", key.name),
                                     Text("caption", key.caption),
                                     Text("unit", key.unit),
                                     Text("hint", key.hint),
                                     Text("group", key.group),
                                     Text("control", ControlName(key.control)),
                                     Integer("default", key.initial)};
    // A setting has either choices or a range in the JSON, never both. Its numeric min and max are
    // left out when it has choices.
    if (key.choices.empty()) {
        members.push_back(Integer("min", key.min));
        members.push_back(Integer("max", key.max));
    } else {
        std::vector<std::string> choices;
        for (const std::string_view choice : key.choices) {
            choices.push_back(Quoted(choice));
        }
        members.push_back(Member("choices", Joined('[', choices, ']')));
    }
    return Joined('{', members, '}');
}

std::string FigureJson(const FigureRow& figure) {
    return Joined(
        '{', {Text("key", figure.key), Text("caption", figure.caption), Text("unit", figure.unit)},
        '}');
}

std::string InputJson(const InputKey& input) {
    return Joined('{', {Text("key", input.key), Text("caption", input.caption)}, '}');
}

std::string Texts(const std::vector<std::string>& texts) {
    std::vector<std::string> quoted;
    for (const std::string& text : texts) {
        quoted.push_back(Quoted(text));
    }
    return Joined('[', quoted, ']');
}

// A garrison of the manual computed as the program computes it, never typed in.
std::string ExampleJson(const TZadani& input) {
    std::vector<std::string> inputs, lines, figures, commaFigures;
    for (const InputKey& key : kInputKeys) {
        // The member pointer reads TZadani's fields in kInputKeys order: {100, 20, 10, 15} gives
        // [100,20,10,15].
        inputs.push_back(FormatInteger(input.*key.field));
    }
    // The callback is called once for each figure the calculation reports. Each value is pushed to
    // all three arrays at once, so lines, figures and commaFigures keep the same length and order.
    Spocitej({}, input, [&](Figure figure, double value) {
        lines.push_back(ResultLine(figure, value, U'.'));
        figures.push_back(FormatFigure(value, U'.'));
        commaFigures.push_back(FormatFigure(value, U','));
    });
    return Joined('{',
                  {Member("input", Joined('[', inputs, ']')),
                   Text("inputLine", InputLine(input)), Member("lines", Texts(lines)),
                   Member("figures", Texts(figures)), Member("commaFigures", Texts(commaFigures))},
                  '}');
}

}  // namespace

std::string FactsJson(std::string_view version) {
    std::vector<std::string> settings;
    for (const SettingsKey& key : kSettingsKeys) {
        settings.push_back(SettingJson(key));
    }
    std::vector<std::string> figures;
    for (const FigureRow& figure : kFigures) {
        figures.push_back(FigureJson(figure));
    }
    std::vector<std::string> inputs;
    for (const InputKey& input : kInputKeys) {
        inputs.push_back(InputJson(input));
    }
    std::vector<std::string> messages;
    for (const MessageRow& message : kMessages) {
        messages.push_back(
            Joined('{', {Text("key", message.key), Text("text", message.text)}, '}'));
    }
    std::vector<std::string> members;
    // An empty version drops both "version" and "examples" (see below), which keeps the binding's
    // JSON free of computed examples.
    if (!version.empty()) {
        members.push_back(Text("version", version));
    }
    members.push_back(Member("settings", Joined('[', settings, ']')));
    members.push_back(Member("figures", Joined('[', figures, ']')));
    members.push_back(Member("inputs", Joined('[', inputs, ']')));
    members.push_back(Member("messages", Joined('[', messages, ']')));
    if (!version.empty()) {
        std::vector<std::string> examples;
        // One example object for each garrison in kManualGarrisons, in its order.
        for (const TZadani& garrison : kManualGarrisons) {
            examples.push_back(ExampleJson(garrison));
        }
        members.push_back(Member("examples", Joined('[', examples, ']')));
    }
    return Joined('{', members, '}');
}

}  // namespace model
