#include "cli/run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "cli/exit_status.h"
#include "cli/file_text.h"
#include "cli/plan_output.h"
#include "cli/setting_value.h"
#include "cli/xlsx_sheet.h"
#include "model/decimal_separator.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/plan_svg.h"
#include "model/settings_file.h"
#include "model/settings_text.h"
#include "model/quoted_text.h"

namespace cli {

namespace {

constexpr std::string_view kHelpHead =
    "Použití: talvoran-calc [PŘEPÍNAČE] LIDI KONE DOBA PODIL\n"
    "         talvoran-calc --batch [PŘEPÍNAČE] [SOUBOR…]\n"
    "Spočítá rozlohy budov hradu pro posádku, stejně jako tlačítko Spočítej\n"
    "v programu Talvoran, a vypíše je tak, jak je ukazuje jeho okno.\n"
    "\n"
    "  LIDI, KONE, DOBA    počet lidí, počet koní a doba pobytu v týdnech: celá\n"
    "                      čísla, i záporná nebo šestnáctková ($FA0, 0xFA0)\n"
    "  PODIL               kolik procent plochy hradu budovy zabírají, 1 až 100\n"
    "\n"
    "  --batch             posádky ze souborů po řadě (- nebo žádný soubor:\n"
    "                      standardní vstup), jedna na řádek (LIDI KONE DOBA PODIL\n"
    "                      oddělené mezerami, čárkou nebo středníkem); výsledky po\n"
    "                      řádcích, bez --text a --json jako CSV s hlavičkou;\n"
    "                      zprávy uvádějí soubor a číslo řádku v něm\n"
    "  --csv               hlavička a řádek CSV, jaké pro posádku píše --batch\n"
    "  --decimal-comma     CSV se středníky mezi poli a desetinnou čárkou, které\n"
    "                      tabulkové procesory v češtině otevřou jako čísla\n"
    "  --xlsx SOUBOR       místo výstupu sešit XLSX (i s --batch): zadání a rozlohy\n"
    "                      jako čísla v každém tabulkovém procesoru, zpráva chyby\n"
    "                      ve sloupci chyba\n"
    "  --text              s --batch text jako v okně, za posádkou prázdný řádek\n"
    "  --json              jeden objekt JSON: zadání, nastavení a deset rozloh\n"
    "                      jako čísla i jako texty; s --batch objekt JSON na řádek\n"
    "                      na vstupu i na výstupu\n"
    "  --plan json|svg     místo rozloh plán hradu na šestiúhelníkové mřížce: hexy\n"
    "                      budov, nádvoří a brány jako JSON, nebo obrázek SVG\n"
    "  --settings SOUBOR   nastavení posádky z tohoto souboru místo souboru\n"
    "                      programu (soubor se nikdy nezapisuje)\n"
    "  --defaults          výchozí nastavení; žádný soubor se nečte\n";
// Then --set with the settings' keys, and:
constexpr std::string_view kHelpTail =
    "  -h, --help          vypíše tuto nápovědu\n"
    "  -V, --version       vypíše verzi\n"
    "\n"
    "CSV v tabulkovém procesoru: LibreOffice v češtině otevře CSV\n"
    "s --decimal-comma jako čísla s volbami importu středník, UTF-8\n"
    "(soffice --infilter=CSV:59,34,76,1 --convert-to ods rozlohy.csv), CSV\n"
    "s tečkou s jazykem Angličtina (USA) (--infilter=CSV:44,34,76,1,,1033);\n"
    "sešit z --xlsx otevře jako čísla bez voleb.\n"
    "\n"
    "Desetinný oddělovač textů se řídí národním prostředím (LC_ALL, LC_NUMERIC,\n"
    "LANG). Návratový kód: 0 spočítáno, 1 výpočet nebo řádek dávky selhal\n"
    "(vypíše se, co se spočítat stihlo), 2 chybné argumenty, 3 soubor nelze číst\n"
    "nebo výstup zapsat.\n";

// The help's width in characters, and where the options' descriptions begin.
constexpr std::size_t kHelpWidth = 78;
constexpr std::string_view kOptionIndent = "                      ";

// An option and its description, broken between words to the help's width.
std::string OptionHelp(std::string_view option, std::string_view description) {
    std::string text(option);
    std::size_t width = model::CharacterCount(option);
    bool first = true;
    while (!description.empty()) {
        const std::size_t end = std::min(description.find(' '), description.size());
        const std::string_view word = description.substr(0, end);
        description.remove_prefix(std::min(end + 1, description.size()));
        if (!first && width + 1 + model::CharacterCount(word) > kHelpWidth) {
            text.append("\n").append(kOptionIndent);
            width = kOptionIndent.size();
        } else if (!first) {
            text.push_back(' ');
            ++width;
        }
        text.append(word);
        width += model::CharacterCount(word);
        first = false;
    }
    return text + "\n";
}

std::string HelpText() {
    return std::string(kHelpHead) +
           OptionHelp("  --set KLÍČ=HODNOTA  ", "jedno nastavení navrch, lze opakovat; klíče " +
                                                    SettingKeyList() + " (man talvoran-calc)") +
           std::string(kHelpTail);
}

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void Say(std::FILE* err, const std::string& message) {
    Print(err, "talvoran-calc: " + message + "\n");
}

// The text of a settings file, or nothing after saying why it cannot be read.
// A missing file is only allowed to the program's own (missingAllowed), and
// gives an empty text, which reads as the defaults.
std::optional<std::string> SettingsText(const std::filesystem::path& file, bool missingAllowed,
                                        std::FILE* err) {
    auto text = ReadFileOnce(file.string());
    if (const FileError* error = std::get_if<FileError>(&text)) {
        if (missingAllowed && error->missing) {
            return std::string();
        }
        Say(err, model::MessageText(model::Message::kSettingsUnreadable,
                                    {{"file", file.native()}, {"reason", error->reason}}));
        return std::nullopt;
    }
    return std::move(std::get<std::string>(text));
}

// One line for each key a line of the file speaks of but whose value could not be
// read, so that a hand edit the program does not understand is not taken silently.
void WarnOfUnreadSettings(std::string_view shownName, std::string_view text, std::FILE* err) {
    const model::TNastaveni defaults;
    for (const model::UnreadSetting& unread : model::UnreadSettings(text)) {
        Say(err, model::MessageText(model::Message::kUnreadSetting,
                                    {{"file", shownName},
                                     {"line", unread.line.number},
                                     {"text", unread.line.text},
                                     {"default", defaults.*unread.key->field}}));
    }
}

// One line for each key of section Data that names no setting, with the key it was
// most likely meant to be, so that a typing error does not leave a default silently.
void WarnOfUnknownSettings(std::string_view shownName, std::string_view text, std::FILE* err) {
    for (const model::UnknownSetting& unknown : model::UnknownSettings(text)) {
        Say(err, unknown.nearest != nullptr
                     ? model::MessageText(model::Message::kUnknownSettingNearest,
                                          {{"file", shownName},
                                           {"line", unknown.line.number},
                                           {"key", unknown.name},
                                           {"nearest", unknown.nearest->name}})
                     : model::MessageText(model::Message::kUnknownSettingUnread,
                                          {{"file", shownName},
                                           {"line", unknown.line.number},
                                           {"key", unknown.name}}));
    }
}

// One line for a file the reader cannot take as text at all, whose settings all
// take their defaults or read what little it can.
void WarnOfUnreadableText(std::string_view shownName, std::string_view text, std::FILE* err) {
    if (model::IsUtf16Text(text)) {
        Say(err, model::MessageText(model::Message::kSettingsUtf16, {{"file", shownName}}));
    } else if (model::IsBinaryText(text)) {
        Say(err, model::MessageText(model::Message::kSettingsBinary, {{"file", shownName}}));
    }
}

// The settings the request asks for, or nothing after saying why not.
std::optional<model::TNastaveni> LoadSettings(const Request& request, std::FILE* err) {
    model::TNastaveni settings;
    if (!request.defaults) {
        std::filesystem::path file;
        std::string shownName;
        if (request.settingsFile) {
            file = *request.settingsFile;
            shownName = *request.settingsFile;
        } else {
            file = model::DefaultSettingsPath();
            shownName = file.filename().string();
        }
        if (file.empty() && !request.settingsFile) {
            Say(err, model::MessageText(model::Message::kNoSettingsPlace, {}));
        } else {
            // The program's own file follows the rule of --settings, except that
            // it may be missing: only a file that was read gives figures.
            const std::optional<std::string> text =
                SettingsText(file, !request.settingsFile, err);
            if (!text) {
                return std::nullopt;
            }
            settings = model::ReadSettingsText(*text);
            WarnOfUnreadableText(shownName, *text, err);
            WarnOfUnreadSettings(shownName, *text, err);
            WarnOfUnknownSettings(shownName, *text, err);
        }
    }
    ApplySettings(settings, request.overrides);
    return settings;
}

// The workbook's status, after saying why it cannot be written.
int Written(XlsxSheet& sheet, int status, std::FILE* err) {
    if (status != kFileError && !sheet.Close()) {
        Say(err, sheet.error());
        return kFileError;
    }
    return status;
}

// The castle's plan of a calculation; a failed calculation or a castle that has
// no plan gives its message and the calculation's failure status.
int Plan(const Request& request, const Calculation& calculation, char32_t separator,
         const Streams& streams) {
    if (!calculation.failure.empty()) {
        Say(streams.err, calculation.failure);
        return kCalculationFailed;
    }
    const std::span<const double> figures(calculation.figures.data(), calculation.computed);
    const auto plan = model::PlanHradu(figures);
    if (const auto* refusal = std::get_if<model::PlanRefusal>(&plan)) {
        Say(streams.err, refusal->message);
        return kCalculationFailed;
    }
    const model::CastlePlan& castle = std::get<model::CastlePlan>(plan);
    Print(streams.out, request.plan == Request::Plan::kJson
                           ? PlanJson(castle)
                           : model::PlanSvg(castle, figures, request.input, separator));
    return kComputed;
}

int Calculate(const Request& request, const model::TNastaveni& settings, char32_t separator,
              const Streams& streams) {
    const Calculation calculation = cli::Calculate(settings, request.input);
    if (request.plan != Request::Plan::kNone) {
        return Plan(request, calculation, separator, streams);
    }
    if (request.xlsxFile) {
        XlsxSheet sheet(*request.xlsxFile);
        if (!sheet.Add(calculation)) {
            Say(streams.err, sheet.error());
            return kFileError;
        }
        if (!calculation.failure.empty()) {
            Say(streams.err, calculation.failure);
        }
        return Written(sheet, calculation.failure.empty() ? kComputed : kCalculationFailed,
                       streams.err);
    }
    const CsvDialect dialect = request.decimalComma ? kCsvComma : kCsvPoint;
    std::string out = FormatCalculation(calculation, request.format, separator, dialect);
    if (request.format == Format::kCsv) {
        // What batch mode writes for the same garrison.
        out.insert(0, CsvHeader(dialect));
    }
    Print(streams.out, out);
    if (calculation.failure.empty()) {
        return kComputed;
    }
    std::fflush(streams.out);
    Say(streams.err, calculation.failure);
    return kCalculationFailed;
}

// Writes what is still buffered; output that could not be written is a failure.
int Finish(int status, std::FILE* out, std::FILE* err) {
    if (std::fflush(out) != 0 || std::ferror(out)) {
        Say(err, model::MessageText(model::Message::kOutputUnwritable,
                                    {{"reason", std::strerror(errno)}}));
        return kFileError;
    }
    return status;
}

}  // namespace

int Run(const Request& request, const Streams& streams) {
    switch (request.action) {
        case Request::Action::kHelp:
            Print(streams.out, HelpText());
            return Finish(kComputed, streams.out, streams.err);
        case Request::Action::kVersion:
            Print(streams.out, "talvoran-calc " TALVORAN_VERSION "\n");
            return Finish(kComputed, streams.out, streams.err);
        case Request::Action::kCalculate:
        case Request::Action::kBatch:
            break;
    }
    const std::optional<model::TNastaveni> settings = LoadSettings(request, streams.err);
    if (!settings) {
        return kFileError;
    }
    const char32_t separator = model::SeparatorOfLocale(model::NumericLocaleName());
    if (request.action == Request::Action::kBatch) {
        Batch batch(request.format, *settings, separator, request.decimalComma);
        if (!request.xlsxFile) {
            return RunBatch(batch, request.batchFiles, streams.input, streams.out, streams.err);
        }
        XlsxSheet sheet(*request.xlsxFile);
        if (!sheet.error().empty()) {
            Say(streams.err, sheet.error());
            return kFileError;
        }
        batch.WriteTo(sheet);
        return Written(sheet, RunBatch(batch, request.batchFiles, streams.input, streams.out, streams.err),
                       streams.err);
    }
    return Finish(Calculate(request, *settings, separator, streams), streams.out, streams.err);
}

}  // namespace cli
