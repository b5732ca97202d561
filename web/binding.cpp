// The model for the web page: plain JavaScript values in and out, so that the page
// holds no handles to free and computes or formats nothing itself.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/calculation.h"
#include "model/error_text.h"
#include "model/facts.h"
#include "model/figures.h"
#include "model/garrison_text.h"
#include "model/ini_text.h"
#include "model/integer_reading.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/quoted_text.h"
#include "model/result_text.h"
#include "model/safe_replace.h"
#include "model/settings.h"
#include "model/settings_text.h"

namespace {

using emscripten::val;

// A JavaScript number that is an integer of 32 bits, or nothing.
std::optional<std::int32_t> Int32Of(const val& value) {
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const double number = value.as<double>();
    if (!(number >= INT32_MIN && number <= INT32_MAX) || std::trunc(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

// field of object as an int32, or fallback when it is missing or no such integer.
std::int32_t FieldOr(const val& object, const char* field, std::int32_t fallback) {
    if (object.isNull() || object.typeOf().as<std::string>() != "object") {
        return fallback;
    }
    return Int32Of(object[field]).value_or(fallback);
}

val ArrayOf(const std::vector<std::string>& texts) {
    val array = val::array();
    for (const std::string& text : texts) {
        array.call<void>("push", text);
    }
    return array;
}

model::TNastaveni SettingsOf(const val& object) {
    model::TNastaveni settings;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        settings.*key.field = FieldOr(object, key.name, settings.*key.field);
    }
    return settings;
}

// The four inputs from an object with their keys; a missing one takes its default.
model::TZadani InputOf(const val& object) {
    model::TZadani input;
    for (const model::InputKey& key : model::kInputKeys) {
        // The keys are literals, so their text ends in a null.
        input.*key.field = FieldOr(object, key.key.data(), input.*key.field);
    }
    return input;
}

val ObjectOf(const model::TNastaveni& settings) {
    val object = val::object();
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        object.set(key.name, settings.*key.field);
    }
    return object;
}

// The separator's first code point; "." for an empty or missing one.
char32_t SeparatorOf(const val& text) {
    if (!text.isString()) {
        return U'.';
    }
    const val code = text.call<val>("codePointAt", 0);
    return code.isNumber() ? static_cast<char32_t>(code.as<double>()) : U'.';
}

val ParseInteger(const std::string& text) {
    const std::optional<std::int32_t> value = model::ParseInteger(text);
    return value ? val(*value) : val::null();
}

// A field's text read by the model's integer rule, within min to max when they are
// integers (else the 32-bit range): {value} or, when it gives none, {message} in
// talvoran-calc's words without a name ("„abc“ není celé číslo").
val ReadInteger(const std::string& text, const val& min, const val& max) {
    val result = val::object();
    const std::variant<std::int32_t, std::string> read = model::ReadInteger(
        "", text, Int32Of(min).value_or(INT32_MIN), Int32Of(max).value_or(INT32_MAX));
    if (const auto* value = std::get_if<std::int32_t>(&read)) {
        result.set("value", *value);
    } else {
        result.set("message", std::get<std::string>(read));
    }
    return result;
}

// text as the page's messages quote it, without the quotation marks: control
// characters and other unseen ones as \xHH ("100\n5" -> "100\x0A5").
std::string QuotedText(const std::string& text) {
    return model::Escaped(text);
}

std::string ShareText(const val& podil) {
    return model::ShareText(Int32Of(podil).value_or(0));
}

val RowCaptions() {
    std::vector<std::string> captions;
    for (const model::FigureRow& figure : model::kFigures) {
        captions.emplace_back(figure.caption);
    }
    return ArrayOf(captions);
}

// The tables as the build's facts file has them: one writer of their shape.
val Facts(const char* table) {
    return val::global("JSON").call<val>("parse", model::FactsJson())[table];
}

val SettingTable() {
    return Facts("settings");
}

val FigureTable() {
    return Facts("figures");
}

val DefaultSettings() {
    return ObjectOf(model::TNastaveni{});
}

val SettingsKeys() {
    std::vector<std::string> names;
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        names.emplace_back(key.name);
    }
    return ArrayOf(names);
}

val Calculate(const val& settingsObject, const val& inputObject, const val& separatorText) {
    const model::TNastaveni settings = SettingsOf(settingsObject);
    const model::TZadani input = InputOf(inputObject);
    const char32_t separator = SeparatorOf(separatorText);

    std::vector<double> figures;
    std::vector<std::string> lines;
    std::string failure;
    try {
        model::Spocitej(settings, input, [&](model::Figure figure, double value) {
            figures.push_back(value);
            lines.push_back(model::ResultLine(figure, value, separator));
        });
    } catch (const model::ECalculationError& error) {
        failure = model::FailureText(error);
    }

    val numbers = val::array();
    for (const double figure : figures) {
        numbers.call<void>("push", figure);
    }
    val result = val::object();
    result.set("lines", ArrayOf(lines));
    result.set("figures", numbers);
    result.set("error", failure);
    result.set("copyText", model::ResultText(input, figures, separator, failure));
    return result;
}

std::string GarrisonText(const val& inputObject) {
    return model::GarrisonText(InputOf(inputObject));
}

// A figure as the result lines show it, without caption or unit.
std::string FormatFigure(double value, const val& separatorText) {
    return model::FormatFigure(value, SeparatorOf(separatorText));
}

// The bytes of a Uint8Array as they are: a file is read byte for byte, as the desktop
// reads it, whatever its letters' code page.
std::string BytesOf(const val& bytes) {
    std::string text(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(text.size(), reinterpret_cast<unsigned char*>(text.data())))
        .call<void>("set", bytes);
    return text;
}

val ReadIni(const std::string& text) {
    return ObjectOf(model::ReadSettingsText(text));
}

// A settings file's bytes (a Uint8Array) as the desktop reads them, and what the
// reading did: {settings, defaulted}, where defaulted names each key whose text was
// there but no integer ("spo1: „abc“ není celé číslo, platí výchozí 7").
val ImportIni(const val& bytes) {
    const std::string text = BytesOf(bytes);
    const model::TNastaveni settings = model::ReadSettingsText(text);
    const model::TNastaveni defaults;
    std::vector<std::string> defaulted;
    if (!model::IsUtf16Text(text)) {
        for (const model::SettingsKey& key : model::kSettingsKeys) {
            const std::string value = model::ReadIniValue(text, model::kSettingsSection, key.name);
            const auto read = model::ReadInteger("", value);
            if (!value.empty() && std::holds_alternative<std::string>(read)) {
                defaulted.push_back(model::MessageText(model::Message::kPageSettingDefaulted,
                                                       {{"key", key.name},
                                                        {"message", std::get<std::string>(read)},
                                                        {"default", defaults.*key.field}}));
            }
        }
    }
    val result = val::object();
    result.set("settings", ObjectOf(settings));
    result.set("defaulted", ArrayOf(defaulted));
    return result;
}

// A message of the model's table by its key, each parameter taken from the object
// parameters by name as JavaScript writes it as text; "" for an unknown key.
std::string Message(const std::string& key, const val& parameters) {
    const model::MessageRow* row = model::MessageOf(key);
    if (row == nullptr) {
        return {};
    }
    const std::vector<std::string_view> names = model::MessageParameters(row->id);
    std::vector<std::string> values;
    for (const std::string_view name : names) {
        const val value = parameters.isUndefined() || parameters.isNull()
                              ? val::undefined()
                              : parameters[std::string(name)];
        values.push_back(value.isUndefined() ? std::string()
                                             : val::global("String")(value).as<std::string>());
    }
    std::vector<model::MessageParameter> filled;
    for (std::size_t i = 0; i < names.size(); ++i) {
        filled.emplace_back(names[i], values[i]);
    }
    return model::MessageText(row->id, filled);
}

// A choice setting's choices as messages list them: "A, B nebo C", numbered
// "0 (A), 1 (B) nebo 2 (C)"; "" for a setting without choices.
std::string ChoicesText(const std::string& key, bool numbered) {
    for (const model::SettingsKey& row : model::kSettingsKeys) {
        if (row.name == key) {
            return model::ChoicesText(row, numbered);
        }
    }
    return {};
}

// Whether a file's bytes (a Uint8Array) are a settings file's text, within the bounded
// reader's limit (maxIniBytes): the desktop reads no larger file.
bool IsIniText(const val& bytes) {
    return bytes["length"].as<double>() <= model::kMaxReplaceFileSize &&
           model::IsIniText(BytesOf(bytes));
}

std::string WriteIni(const val& settings) {
    return model::WriteSettingsText("", SettingsOf(settings));
}

}  // namespace

EMSCRIPTEN_BINDINGS(talvoran_model) {
    emscripten::function("parseInteger", &ParseInteger);
    emscripten::function("readInteger", &ReadInteger);
    emscripten::function("quotedText", &QuotedText);
    emscripten::function("importIni", &ImportIni);
    emscripten::function("shareText", &ShareText);
    emscripten::function("rowCaptions", &RowCaptions);
    emscripten::function("settingTable", &SettingTable);
    emscripten::function("figureTable", &FigureTable);
    emscripten::function("defaultSettings", &DefaultSettings);
    emscripten::function("settingsKeys", &SettingsKeys);
    emscripten::function("calculate", &Calculate);
    emscripten::function("garrisonText", &GarrisonText);
    emscripten::function("formatFigure", &FormatFigure);
    emscripten::function("readIni", &ReadIni);
    emscripten::function("isIniText", &IsIniText);
    emscripten::constant("maxIniBytes", static_cast<double>(model::kMaxReplaceFileSize));
    emscripten::function("writeIni", &WriteIni);
    emscripten::function("message", &Message);
    emscripten::function("choicesText", &ChoicesText);
}
