// talvoran-calc: the building sizes of one garrison, from the command line.

#include "cli/json_writer.h"
#include "model/calculation.h"
#include "model/decimal_separator.h"
#include "model/error_text.h"
#include "model/number_text.h"
#include "model/result_text.h"
#include "model/safe_replace.h"
#include "model/settings.h"
#include "model/settings_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageError = 2;
constexpr int kCalculationFailed = 1;

constexpr std::string_view kProgram = "talvoran-calc";

constexpr std::string_view kHelp =
    "Použití: talvoran-calc [--json] [--settings SOUBOR] LIDI KONE DOBA PODIL\n"
    "Spočítá rozlohy budov hradu pro posádku, stejně jako tlačítko Spočítej v programu\n"
    "Talvoran, a vypíše je tak, jak je ukazuje jeho okno.\n"
    "\n"
    "  LIDI, KONE, DOBA  počet lidí, počet koní a doba pobytu v týdnech: celá čísla,\n"
    "                    i záporná nebo šestnáctková ($FA0, 0xFA0)\n"
    "  PODIL             kolik procent plochy hradu budovy zabírají, 1 až 100\n"
    "\n"
    "  --settings SOUBOR  nastavení posádky z tohoto souboru místo souboru programu\n"
    "                     (soubor se nikdy nezapisuje)\n"
    "  --json             jeden objekt JSON: zadání, nastavení a deset rozloh\n"
    "                     jako čísla i jako texty\n"
    "  --help             vypíše tuto nápovědu\n"
    "  --version          vypíše verzi\n"
    "\n"
    "Desetinný oddělovač se řídí národním prostředím (LC_ALL, LC_NUMERIC, LANG).\n"
    "Návratový kód: 0 spočítáno, 1 výpočet selhal (vypíše se, co se spočítat\n"
    "stihlo), 2 chybné argumenty.\n";

// The names of the four numbers, as the help and the messages call them.
constexpr std::array<std::string_view, 4> kNumberNames{"LIDI", "KONE", "DOBA", "PODIL"};

struct Request {
    std::vector<std::string_view> numbers;
    std::optional<std::string> settingsFile;
    bool json = false;
};

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A usage error: one line on stderr naming what is wrong, and exit status 2.
int Refuse(const std::string& message) {
    Print(stderr, std::string(kProgram) + ": " + message + "\n");
    return kUsageError;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Writes what is still buffered; a failed write of the results is a failure.
int Finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Print(stderr, std::string(kProgram) + ": výstup nelze zapsat\n");
        return status == 0 ? kCalculationFailed : status;
    }
    return status;
}

void WriteJson(const model::TZadani& input, const model::TNastaveni& settings,
               const std::vector<double>& figures, char32_t separator, const std::string& failure) {
    cli::JsonWriter json;
    json.BeginObject();
    json.Key("zadani");
    json.BeginObject();
    const std::array<std::pair<const char*, std::int32_t>, 4> inputs{
        {{"Lidi", input.Lidi}, {"Kone", input.Kone}, {"Doba", input.Doba}, {"Podil", input.Podil}}};
    for (const auto& [name, value] : inputs) {
        json.Key(name);
        json.Integer(value);
    }
    json.EndObject();
    json.Key("nastaveni");
    json.BeginObject();
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        json.Key(key.name);
        json.Integer(settings.*key.field);
    }
    json.EndObject();
    json.Key("rozlohy");
    json.BeginObject();
    for (std::size_t row = 0; row < figures.size(); ++row) {
        const auto figure = model::Figure(row);
        json.Key(model::FigureName(figure));
        json.BeginObject();
        json.Key("hodnota");
        json.Number(figures[row]);
        json.Key("text");
        json.String(model::ResultLine(figure, figures[row], separator));
        json.EndObject();
    }
    json.EndObject();
    if (!failure.empty()) {
        json.Key("chyba");
        json.String(failure);
    }
    json.EndObject();
    Print(stdout, json.Text() + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // --help and --version answer alone, wherever they stand before "--"; help first.
    bool help = false;
    bool version = false;
    for (const std::string_view argument : arguments) {
        if (argument == "--") {
            break;
        }
        help = help || argument == "--help" || argument == "-h";
        version = version || argument == "--version";
    }
    if (help) {
        Print(stdout, kHelp);
        return Finish(0);
    }
    if (version) {
        Print(stdout, std::string(kProgram) + " " TALVORAN_VERSION "\n");
        return Finish(0);
    }

    Request request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A single "-" starts a negative number, never an option.
        if (optionsEnded || !argument.starts_with("--")) {
            request.numbers.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            request.json = true;
        } else if (argument == "--settings") {
            if (i + 1 == arguments.size()) {
                return Refuse("přepínač --settings čeká jméno souboru");
            }
            request.settingsFile = std::string(arguments[++i]);
        } else if (argument.starts_with("--settings=")) {
            request.settingsFile =
                std::string(argument.substr(std::string_view("--settings=").size()));
        } else {
            return Refuse("neznámý přepínač " + Quoted(argument) +
                          " (nápověda: talvoran-calc --help)");
        }
    }

    if (request.numbers.size() > kNumberNames.size()) {
        return Refuse("argument " + Quoted(request.numbers[kNumberNames.size()]) +
                      " je navíc; čekám jen LIDI KONE DOBA PODIL");
    }
    if (request.numbers.size() < kNumberNames.size()) {
        return Refuse("chybí argument " + std::string(kNumberNames[request.numbers.size()]) +
                      " (použití: talvoran-calc LIDI KONE DOBA PODIL)");
    }
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<std::int32_t> value = model::ParseInteger(request.numbers[i]);
        if (!value) {
            return Refuse(std::string(kNumberNames[i]) + " " + Quoted(request.numbers[i]) +
                          " není celé číslo");
        }
        values[i] = *value;
    }
    const model::TZadani input{
        .Lidi = values[0], .Kone = values[1], .Doba = values[2], .Podil = values[3]};
    if (input.Podil < 1 || input.Podil > 100) {
        return Refuse("PODIL musí být od 1 do 100, ne " + model::FormatInteger(input.Podil));
    }

    // The program's own file may be missing (its defaults apply then), but a file
    // named on purpose that cannot be read is a mistake worth saying.
    std::filesystem::path settingsPath = model::DefaultSettingsPath();
    if (request.settingsFile) {
        settingsPath = *request.settingsFile;
        if (request.settingsFile->empty() || !model::ReadFileText(settingsPath)) {
            return Refuse("soubor nastavení " + Quoted(*request.settingsFile) + " nelze číst");
        }
    }
    model::TNastaveni settings;
    model::NactiNastaveni(settings, settingsPath);

    const char32_t separator = model::SeparatorOfLocale(model::NumericLocaleName());
    std::vector<double> figures;
    std::string failure;
    try {
        model::Spocitej(settings, input,
                        [&](model::Figure, double value) { figures.push_back(value); });
    } catch (const model::ECalculationError& error) {
        failure = model::ErrorBoxText(error.what());
    }

    if (request.json) {
        WriteJson(input, settings, figures, separator, failure);
    } else {
        Print(stdout, model::ResultText(input, figures, separator));
    }
    if (!failure.empty()) {
        std::fflush(stdout);
        Print(stderr, std::string(kProgram) + ": " + failure + "\n");
        return Finish(kCalculationFailed);
    }
    return Finish(0);
}
