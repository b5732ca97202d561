/*
 * Holds every user-facing message in one compile-time table of rows, each pairing a Message with a
 * key and a text that has {name} parameters. The enum's values are the table's indices, and
 * static_asserts check both the count and the order, so MessageText can index the table directly.
 * MessageParameter carries a name and a text value, with integers converted to text, and Whole
 * lifts the length limit for a quoted value. MessageText fills a row's parameters and escapes only
 * those the row writes in „…“.
 */
#pragma once

// Every Czech sentence that the model, talvoran-calc and the page show, in one
// table: each row's text names its parameters in braces, and MessageText fills
// them. The command line and the page's binding both build their messages here,
// so that one check says one thing in the same words everywhere.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/quoted_text.h"

namespace model {

// The messages, in table order.
enum class Message {
    // Reading an integer.
    kNotInteger,
    // Its row quotes {text} but not {min} and {max}, so the bounds reach the message unescaped and
    // uncut, as ReadInteger's bounds with a true minus sign need.
    kOutOfRange,
    // Neither {name} nor {message} is quoted, so a message already built goes in whole: "LIDI" and
    // "„abc“ není celé číslo" give "LIDI „abc“ není celé číslo".
    kNamed,
    // {value} is not quoted here, so it is copied as given, without escaping or cutting.
    kMustBeFromTo,
    kFromTo,
    // ChoiceListText fills {list} with all names but the last, joined by ", ", and {last} with the
    // last name.
    kChoiceList,
    // Example: number 2 and name "B" give "2 (B)".
    kNumberedChoice,
    kChooseOne,
    // A calculation that fails.
    kRowFailed,
    kTooLarge,
    // {value} stands in parentheses, not in „…“, so it is copied unescaped. kWhereDesktop,
    // kWherePage and kWhereWindow hold phrases that read as the end of these sentences after
    // {choices}.
    kInvalidSoldierSize,
    kInvalidHorseSize,
    kInvalidSeason,
    kWhereDesktop,
    kWherePage,
    kWhereWindow,
    // talvoran-calc's arguments.
    kUnknownOption,
    kSetNeedsAssignment,
    kSetNotAssignment,
    kSettingsNeedsFile,
    kXlsxNeedsFile,
    kXlsxWith,
    kPlanNeedsKind,
    kPlanWith,
    // {message} is unquoted, so a full text such as kXlsxNotBuilt's can follow the colon as it is.
    kXlsxUnavailable,
    kXlsxNotBuilt,
    kXlsxUnwritable,
    kXlsxNoMemory,
    kXlsxTooManyRows,
    kOneFormatOnly,
    kSettingsOrDefaults,
    kDecimalCommaCsvOnly,
    kExtraArgument,
    kMissingArgument,
    // Settings named on the command line or in a batch line.
    kUnknownSettingKey,
    kSettingName,
    kSettingMustBe,
    // Files and streams.
    kSettingsUnreadable,
    // A row without parameters: MessageText gives its text unchanged, and MessageParameters gives
    // an empty list.
    kNoSettingsPlace,
    // {file}, {line} and {default} are not quoted here; only {text} is escaped.
    kUnreadSetting,
    kUnknownSettingNearest,
    kUnknownSettingUnread,
    kSettingsUtf16,
    kSettingsBinary,
    kFileUnreadable,
    kInputUnreadable,
    kOutputUnwritable,
    // Why a settings file cannot be read or saved.
    kLockUnknown,
    kLockProcess,
    kLockProcessHere,
    kLockStopped,
    kLockOtherMachine,
    // {deletable} follows "je" without quotes, so kLockDeletable's fragment, which starts with ";
    // ", goes in whole. An empty {deletable}, which MessageText gives when no such parameter is
    // passed, ends the sentence at "je".
    kLockUnnamed,
    kLockNotAFile,
    kLockUnreadable,
    // A sentence fragment rather than a message of its own: it starts with "; " and no capital
    // letter, so it can follow another row's text directly.
    kLockDeletable,
    kLockHeld,
    // {program} is unquoted, so a process name goes in as given; kProcessUnnamed is the same text
    // without the name.
    kProcessNamed,
    kProcessUnnamed,
    // Example: count 2 gives "2 MiB".
    kMebibytes,
    kReadNotRegularFile,
    // {limit} is unquoted, so a filled kMebibytes text can go in as it is.
    kReadTooLarge,
    kReadFolder,
    kReadLinkLoop,
    kReadNoPermission,
    // Its text holds two line feeds of its own, which are copied unchanged; only quoted parameters
    // are escaped.
    kUnreadSettingsNotice,
    kSaveNoFolder,
    kSaveFolderNotWritable,
    kSaveReadOnly,
    kSaveNotRegularFile,
    kSaveTooLarge,
    kSaveLinkLoop,
    // {holder} is unquoted: a lock sentence such as kLockHeld's text goes in whole, without
    // escaping.
    kSaveLocked,
    kSaveDiskFull,
    kSaveUtf16,
    kSaveSystemError,
    kSaveUnknownError,
    // {why} is unquoted and comes first: a full sentence such as kSaveReadOnly's text is followed
    // by "Soubor zůstal, jak byl."
    kSaveUnchanged,
    kSaveNoPlace,
    // Batch lines.
    kLineAt,
    kFileLineAt,
    kLineTooLong,
    kFieldCount,
    // There is one row for each of the two field separators; {line} is quoted in both and so
    // escaped and cut.
    kEmptyFieldCommas,
    kEmptyFieldSemicolons,
    kUnclosedQuotes,
    kFieldAfterQuotes,
    kJsonTooDeep,
    kNotJson,
    kNotJsonObject,
    kOutOfMemory,
    kKeyTwice,
    kSettingKeyTwice,
    kSettingsNotObject,
    kUnknownKey,
    kMissingKey,
    // A garrison in words.
    kGarrison,
    // kPeopleOne, kPeopleFew and kPeopleMany hold three Czech forms of the noun: singular, the
    // form for a few and the form for many. The horse and week rows follow the same pattern.
    kPeopleOne,
    kPeopleFew,
    kPeopleMany,
    kHorsesOne,
    kHorsesFew,
    kHorsesMany,
    kWeeksOne,
    kWeeksFew,
    kWeeksMany,
    // The page.
    kPageFieldsOne,
    kPageFieldsMany,
    kPageModelFailed,
    kPageCopied,
    kPageLinkCopied,
    kPageTableCopied,
    kPageNotStored,
    // {key}, {message} and {default} are all unquoted.
    kPageSettingDefaulted,
    kPageExported,
    kPageUnchanged,
    kPageFileTooLarge,
    kPageNotIniFile,
    // Only {file} is quoted; {key}, {value}, {caption} and {choices} are copied as given, so
    // {value} is neither escaped nor cut here.
    kPageChoiceRefused,
    kPageImported,
    kPageImportDefaulted,
    kPageLinkUnusable,
    kPageLinkSettings,
    kPageLinkSaved,
    kPageCompareOther,
    kPageCompareHas,
    kPageCompareAdded,
    kPageCompareNotStored,
    kPageCompareRemoved,
    kPagePrinted,
    kPageGarrison,
    kPageDiffering,
    kPageDefaultSettings,
    // The castle's plan.
    kPlanNoCastle,
    kPlanNoArea,
    kPlanTooLarge,
    // Not a message but the number of messages, which the static_asserts below compare with the
    // table. A new message goes before it, with its row at the same position in kMessages.
    kCount
};

// A message: its key (the binding's and the facts file's name) and its text, where
// {name} stands for a parameter. A parameter written in Czech quotes, „{name}“,
// is a text from outside the program and is filled as Quoted fills it.
struct MessageRow {
    // The row's own message; the order check below requires it to equal the row's position.
    Message id;
    // The name MessageOf looks up; nothing here checks that keys differ, and the first row with a
    // given key wins.
    std::string_view key;
    // Braces mark parameters; a name runs from '{' to the next '}'.
    std::string_view text;
};

// An inline constexpr array, so every file that includes this header shares one definition.
// MessageText and MessageParameters index it by the enum's value, which the two static_asserts
// below make valid.
inline constexpr MessageRow kMessages[] = {
    {Message::kNotInteger, "neni_cele_cislo", "„{text}“ není celé číslo"},
    {Message::kOutOfRange, "mimo_rozsah", "„{text}“ je mimo rozsah {min} až {max}"},
    {Message::kNamed, "pojmenovane", "{name} {message}"},
    {Message::kMustBeFromTo, "musi_byt_od_do", "{name} musí být od {min} do {max}, ne {value}"},
    {Message::kFromTo, "od_do", "od {min} do {max}"},
    {Message::kChoiceList, "vycet", "{list} nebo {last}"},
    {Message::kNumberedChoice, "cislovana_volba", "{number} ({name})"},
    {Message::kChooseOne, "zvolte", "Zvolte {choices}."},

    {Message::kRowFailed, "radek_nelze_spocitat", "Řádek „{row}“ nelze spočítat: {reason}"},
    {Message::kTooLarge, "prilis_velke",
     "číslo vychází příliš velké. Zadejte menší počty nebo dobu, větší podíl z plochy hradu "
     "nebo menší hodnoty v Nastavení."},
    {Message::kInvalidSoldierSize, "neplatna_velikost_vojaku",
     "Neplatná velikost vojáků ({value}). Zvolte {choices} {where}."},
    {Message::kInvalidHorseSize, "neplatna_velikost_koni",
     "Neplatná velikost koní ({value}). Zvolte {choices} {where}."},
    {Message::kInvalidSeason, "neplatne_obdobi",
     "Neplatné období ({value}). Zvolte {choices} {where}."},
    {Message::kWhereDesktop, "v_menu_nastaveni", "v menu Hlavní -> Nastavení"},
    {Message::kWherePage, "v_nastaveni", "v Nastavení"},
    {Message::kWhereWindow, "v_okne_nastaveni", "v okně Nastavení"},

    {Message::kUnknownOption, "neznamy_prepinac",
     "neznámý přepínač „{option}“ (nápověda: talvoran-calc --help)"},
    {Message::kSetNeedsAssignment, "set_ceka", "přepínač --set čeká KLÍČ=HODNOTA"},
    {Message::kSetNotAssignment, "set_ceka_ne", "přepínač --set čeká KLÍČ=HODNOTA, ne „{text}“"},
    {Message::kSettingsNeedsFile, "settings_ceka", "přepínač --settings čeká jméno souboru"},
    {Message::kXlsxNeedsFile, "xlsx_ceka", "přepínač --xlsx čeká jméno souboru"},
    {Message::kXlsxWith, "xlsx_nelze_s", "přepínač --xlsx nelze použít s {option}"},
    {Message::kPlanNeedsKind, "plan_ceka", "přepínač --plan čeká json nebo svg"},
    {Message::kPlanWith, "plan_nelze_s", "přepínač --plan nelze použít s {option}"},
    {Message::kXlsxUnavailable, "xlsx_prepinac_nepise", "přepínač --xlsx: {message}"},
    {Message::kXlsxNotBuilt, "xlsx_nepise", "toto sestavení talvoran-calc soubory XLSX nepíše"},
    {Message::kXlsxUnwritable, "xlsx_nelze_zapsat", "soubor XLSX „{file}“ nelze zapsat: {reason}"},
    {Message::kXlsxNoMemory, "xlsx_nedostatek_pameti",
     "soubor XLSX „{file}“ nelze připravit: nedostatek paměti"},
    {Message::kXlsxTooManyRows, "xlsx_pojme_nejvyse",
     "soubor XLSX „{file}“ pojme nejvýše {rows} řádků výsledků"},
    {Message::kOneFormatOnly, "jeden_format",
     "z přepínačů --text, --json a --csv lze použít jen jeden"},
    {Message::kSettingsOrDefaults, "settings_nebo_defaults",
     "přepínače --settings a --defaults nelze použít zároveň"},
    {Message::kDecimalCommaCsvOnly, "decimal_comma_jen_csv",
     "přepínač --decimal-comma platí jen pro výstup CSV (--csv, --batch)"},
    {Message::kExtraArgument, "argument_navic",
     "argument „{argument}“ je navíc; čekám jen {names}"},
    {Message::kMissingArgument, "chybi_argument",
     "chybí argument {name} (použití: talvoran-calc {names})"},

    {Message::kUnknownSettingKey, "neznamy_klic_nastaveni",
     "neznámý klíč nastavení „{key}“ (klíče: {keys})"},
    {Message::kSettingName, "nastaveni_klic", "nastavení {key}"},
    {Message::kSettingMustBe, "nastaveni_musi_byt", "{name} ({caption}) musí být {accepted}, ne {value}"},

    {Message::kSettingsUnreadable, "soubor_nastaveni_nelze_cist",
     "soubor nastavení „{file}“ nelze číst: {reason}"},
    {Message::kNoSettingsPlace, "soubor_nastaveni_nema_kde_byt",
     "soubor nastavení programu nemá kde být (chybí domovská složka i XDG_CONFIG_HOME): platí "
     "výchozí nastavení"},
    {Message::kUnreadSetting, "nastaveni_nelze_precist",
     "{file}, řádek {line}: „{text}“ nelze přečíst, platí výchozí hodnota {default}"},
    {Message::kUnknownSettingNearest, "neznamy_klic_myslen",
     "{file}, řádek {line}: neznámý klíč „{key}“ – myšleno {nearest}?"},
    {Message::kUnknownSettingUnread, "neznamy_klic_necte",
     "{file}, řádek {line}: neznámý klíč „{key}“, program ho nečte"},
    {Message::kSettingsUtf16, "soubor_utf16",
     "{file}: soubor je v kódování UTF-16, které program nečte; platí výchozí nastavení"},
    {Message::kSettingsBinary, "soubor_binarni",
     "{file}: soubor není text (obsahuje nulové bajty); co z něj nelze přečíst, má výchozí "
     "hodnotu"},
    {Message::kFileUnreadable, "soubor_nelze_cist", "soubor „{file}“ nelze číst: {reason}"},
    {Message::kInputUnreadable, "vstup_nelze_cist", "vstup nelze číst: {reason}"},
    {Message::kOutputUnwritable, "vystup_nelze_zapsat", "výstup nelze zapsat: {reason}"},

    {Message::kLockUnknown, "zamek_neznamy", "jeho zámek drží jiný program, zřejmě na jiném počítači"},
    {Message::kLockProcess, "zamek_proces", "jeho zámek drží jiný program: {process}"},
    {Message::kLockProcessHere, "zamek_proces_zde",
     "jeho zámek „{lock}“ drží jiný program na tomto počítači: {process}"},
    {Message::kLockStopped, "zamek_zastaveny",
     "jeho zámek „{lock}“ drží zastavený program {process} na tomto počítači; zámek nemažte, "
     "uvolní se sám, až program skončí"},
    {Message::kLockOtherMachine, "zamek_jiny_pocitac",
     "jeho zámek „{lock}“ patří programu na počítači „{host}“ (proces {pid}) nebo zůstal z doby "
     "před restartem; smazat ho lze, až na tom počítači neběží žádný Talvoran"},
    {Message::kLockUnnamed, "zamek_bez_jmena",
     "zůstal po něm soubor zámku „{lock}“, který neříká, čí je{deletable}"},
    {Message::kLockNotAFile, "zamek_neni_soubor",
     "místo souboru zámku je „{lock}“ složka nebo odkaz{deletable}"},
    {Message::kLockUnreadable, "zamek_nelze_cist", "jeho zámek „{lock}“ nelze přečíst{deletable}"},
    {Message::kLockDeletable, "zamek_lze_smazat",
     "; smazat ho lze, až s tímto souborem nastavení nepracuje žádný Talvoran"},
    {Message::kLockHeld, "zamek_drzi", "jeho zámek drží jiný program"},
    {Message::kProcessNamed, "proces_jmenem", "{program} (proces {pid})"},
    {Message::kProcessUnnamed, "proces", "(proces {pid})"},
    {Message::kMebibytes, "mib", "{count} MiB"},
    {Message::kReadNotRegularFile, "neni_obycejny_soubor", "není obyčejný soubor"},
    {Message::kReadTooLarge, "soubor_je_vetsi", "soubor je větší než {limit}"},
    {Message::kReadFolder, "je_slozka", "je to složka, ne soubor"},
    {Message::kReadLinkLoop, "odkazy_v_kruhu", "odkazy na něj vedou v kruhu"},
    {Message::kReadNoPermission, "chybi_pravo_cist", "chybí právo ho číst"},
    {Message::kUnreadSettingsNotice, "nastaveni_neprecteno",
     "Soubor s nastavením „{file}“ nelze přečíst: {reason}.\n\nProgram proto počítá s výchozím "
     "nastavením. Uložení v okně Nastavení zapíše jen to, co v něm změníte; ostatní hodnoty "
     "v souboru zůstanou, jak jsou."},
    {Message::kSaveNoFolder, "slozka_nelze_vytvorit",
     "Složka „{folder}“ neexistuje a nelze ji vytvořit."},
    {Message::kSaveFolderNotWritable, "slozka_nelze_zapisovat",
     "Do složky „{folder}“ nelze zapisovat (chybí právo, nebo je jen pro čtení)."},
    {Message::kSaveReadOnly, "jen_pro_cteni", "Soubor „{file}“ je jen pro čtení."},
    {Message::kSaveNotRegularFile, "neni_soubor_ale",
     "„{file}“ není obyčejný soubor, ale složka nebo zařízení."},
    {Message::kSaveTooLarge, "by_byl_vetsi", "Soubor „{file}“ by byl větší než {limit}."},
    {Message::kSaveLinkLoop, "odkazy_na_soubor_v_kruhu", "Odkazy na soubor „{file}“ vedou v kruhu."},
    {Message::kSaveLocked, "soubor_zamceny",
     "Soubor „{file}“: {holder}. Zkuste to znovu, až ho uvolní."},
    {Message::kSaveDiskFull, "disk_plny",
     "Na disku se složkou „{folder}“ není místo (nebo je vyčerpána kvóta)."},
    {Message::kSaveUtf16, "nezapisuje_utf16",
     "Soubor „{file}“ je v kódování UTF-16, které program nezapisuje."},
    {Message::kSaveSystemError, "chyba_systemu", "Chyba systému: {reason}."},
    {Message::kSaveUnknownError, "neznama", "neznámá"},
    {Message::kSaveUnchanged, "soubor_zustal", "{why} Soubor zůstal, jak byl."},
    {Message::kSaveNoPlace, "nema_kde_mit",
     "Program nemá kde mít soubor s nastavením: chybí domovská složka i XDG_CONFIG_HOME."},

    {Message::kLineAt, "radek", "řádek {line}: {message}"},
    {Message::kFileLineAt, "soubor_radek", "soubor „{file}“, řádek {line}: {message}"},
    {Message::kLineTooLong, "radek_je_delsi", "řádek je delší než {bytes} bajtů"},
    {Message::kFieldCount, "pocet_poli", "počet polí je {count}, čekám {expected}: {names}"},
    {Message::kEmptyFieldCommas, "prazdne_pole_carky",
     "prázdné pole mezi čárkami nebo na kraji řádku „{line}“"},
    {Message::kEmptyFieldSemicolons, "prazdne_pole_stredniky",
     "prázdné pole mezi středníky nebo na kraji řádku „{line}“"},
    {Message::kUnclosedQuotes, "neuzavrene_uvozovky", "neuzavřené uvozovky v řádku „{line}“"},
    {Message::kFieldAfterQuotes, "pole_za_uvozovkami",
     "za uvozovkami pokračuje pole v řádku „{line}“"},
    {Message::kJsonTooDeep, "json_vnoreny", "řádek JSON je vnořený hlouběji než {depth} úrovně"},
    {Message::kNotJson, "neni_json", "řádek není platný JSON"},
    {Message::kNotJsonObject, "neni_objekt_json", "řádek není objekt JSON"},
    {Message::kOutOfMemory, "nedostatek_pameti", "řádek nelze přečíst: nedostatek paměti"},
    {Message::kKeyTwice, "klic_dvakrat", "klíč „{key}“ je v řádku dvakrát"},
    {Message::kSettingKeyTwice, "klic_nastaveni_dvakrat",
     "klíč nastavení „{key}“ je v řádku dvakrát"},
    {Message::kSettingsNotObject, "nastaveni_neni_objekt", "{key} není objekt JSON"},
    {Message::kUnknownKey, "neznamy_klic", "neznámý klíč „{key}“ (klíče: {keys})"},
    {Message::kMissingKey, "chybi_klic", "chybí klíč {key}"},

    {Message::kGarrison, "posadka_slovy", "{lidi}, {kone}, {doba}, {podil} %"},
    {Message::kPeopleOne, "clovek", "{count} člověk"},
    {Message::kPeopleFew, "lide", "{count} lidé"},
    {Message::kPeopleMany, "lidi", "{count} lidí"},
    {Message::kHorsesOne, "kun", "{count} kůň"},
    {Message::kHorsesFew, "kone", "{count} koně"},
    {Message::kHorsesMany, "koni", "{count} koní"},
    {Message::kWeeksOne, "tyden", "{count} týden"},
    {Message::kWeeksFew, "tydny", "{count} týdny"},
    {Message::kWeeksMany, "tydnu", "{count} týdnů"},

    {Message::kPageFieldsOne, "opravte_pole", "Opravte zadání v tomto poli:"},
    {Message::kPageFieldsMany, "opravte_pole_vice", "Opravte zadání v těchto polích:"},
    {Message::kPageModelFailed, "vypocet_nenacten", "Výpočet se nepodařilo načíst. Obnovte stránku."},
    {Message::kPageCopied, "vysledky_ve_schrance", "Výsledky jsou ve schránce."},
    {Message::kPageLinkCopied, "odkaz_ve_schrance", "Odkaz je ve schránce."},
    {Message::kPageTableCopied, "tabulka_ve_schrance", "Tabulka je ve schránce."},
    {Message::kPageNotStored, "nelze_ulozit", "Nastavení nelze uložit: prohlížeč nedovolil zápis."},
    {Message::kPageSettingDefaulted, "plati_vychozi", "{key}: {message}, platí výchozí {default}"},
    {Message::kPageExported, "exportovano", "Soubor Talvoran.ini obsahuje nastavení z tohoto okna."},
    {Message::kPageUnchanged, "beze_zmeny", "{message} Nastavení zůstává beze změny."},
    {Message::kPageFileTooLarge, "soubor_prilis_velky",
     "Soubor „{file}“ je na soubor s nastavením příliš velký."},
    {Message::kPageNotIniFile, "neni_ini", "Soubor „{file}“ není soubor s nastavením (INI)."},
    {Message::kPageChoiceRefused, "volba_nelze",
     "Soubor „{file}“ nelze načíst: {key}={value}, ale {caption} může být jen {choices}."},
    {Message::kPageImported, "nacteno",
     "Nastavení ze souboru „{file}“ je načteno. Platit začne po stisknutí Uložit."},
    {Message::kPageImportDefaulted, "vychozi_dostalo", "{message} Výchozí hodnotu dostalo: {keys}."},
    {Message::kPageLinkUnusable, "odkaz_nelze",
     "Nastavení v odkazu nelze použít. Spočítej počítá s uloženým nastavením."},
    {Message::kPageLinkSettings, "odkaz_jine",
     "Odkaz počítá s jiným nastavením, než máte uložené. Platí jen pro toto zobrazení:"},
    {Message::kPageLinkSaved, "odkaz_ulozen", "Nastavení z odkazu je uloženo."},
    {Message::kPageCompareOther, "jine_nastaveni", "Jiné nastavení než nyní: {settings}"},
    {Message::kPageCompareHas, "uz_v_porovnani", "Posádka {garrison} už v porovnání je."},
    {Message::kPageCompareAdded, "pridana", "Do porovnání přidána posádka {garrison}."},
    {Message::kPageCompareNotStored, "porovnani_neulozeno",
     "{message} Porovnání nelze uložit: prohlížeč nedovolil zápis."},
    {Message::kPageCompareRemoved, "odebrana", "Z porovnání odebrána posádka {garrison}."},
    {Message::kPagePrinted, "vytisteno", "Vytištěno {date}"},
    {Message::kPageGarrison, "posadka", "Posádka: {garrison}"},
    {Message::kPageDiffering, "odchylky", "Odchylky od výchozího nastavení:"},
    {Message::kPageDefaultSettings, "vychozi_nastaveni", "Výchozí nastavení"},

    {Message::kPlanNoCastle, "plan_bez_hradu",
     "Plán hradu nelze nakreslit: rozlohu hradu se nepodařilo spočítat."},
    {Message::kPlanNoArea, "plan_bez_plochy", "Plán hradu nelze nakreslit: rozloha hradu není větší než 0 hex."},
    {Message::kPlanTooLarge, "plan_prilis_velky",
     "Plán hradu nelze nakreslit: hrad by měl víc než 100 000 hexů."},
};
// Fails to compile when a message lacks its row or the table has an extra row.
static_assert(std::size(kMessages) == std::size_t(Message::kCount), "a row for each message");

namespace detail {
// Evaluated at compile time by the static_assert below: row i must carry Message(i), so
// kMessages[size_t(m)] is always m's row.
constexpr bool MessagesInOrder() {
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        if (kMessages[i].id != Message(i)) {
            return false;
        }
    }
    return true;
}
}  // namespace detail
// A row out of place, e.g. kOutOfRange's row at position 0, stops the build here.
static_assert(detail::MessagesInOrder(), "kMessages in the order of Message");

// One parameter of a message: its name in the row's text and its value. A quoted
// one is cut after maxCharacters characters; a path or host name is given whole
// (Whole).
struct MessageParameter {
    // The string constructors copy the value into the owned string. name stays a view, so the
    // name's text must outlive the parameter, as a string literal does.
    MessageParameter(std::string_view name, std::string_view value) : name(name), value(value) {}
    MessageParameter(std::string_view name, const std::string& value) : name(name), value(value) {}
    MessageParameter(std::string_view name, const char* value) : name(name), value(value) {}
    // An integer as FormatInteger writes it.
    MessageParameter(std::string_view name, std::int64_t value);
    // Exact overloads for int32_t and size_t let an int or size_t argument pick one constructor
    // instead of being ambiguous between integer types. Both go through the int64_t constructor,
    // which writes with std::to_string: -5 gives "-5".
    MessageParameter(std::string_view name, std::int32_t value)
        : MessageParameter(name, std::int64_t(value)) {}
    MessageParameter(std::string_view name, std::size_t value)
        : MessageParameter(name, std::int64_t(value)) {}

    std::string_view name;
    std::string value;
    // The limit passed to Escaped for a quoted value; an unquoted value ignores it.
    std::size_t maxCharacters = kMaxQuotedCharacters;
};

// A parameter that a quotation shows whole, escaped but never cut: a path.
inline MessageParameter Whole(std::string_view name, std::string value) {
    // std::size_t(-1) is the largest size_t, so no count of characters reaches it.
    MessageParameter parameter(name, value);
    parameter.maxCharacters = static_cast<std::size_t>(-1);
    return parameter;
}

// The text of message with each {name} replaced by the parameter of that name
// (empty when none is given); inside „…“ the value is escaped as Quoted escapes it.
// MessageText(Message::kNotInteger, {{"text", "12abc"}}) -> "„12abc“ není celé číslo"
std::string MessageText(Message message, std::span<const MessageParameter> parameters);
// Lets callers write a brace list. The span views the list's array, which lives until the end of
// the calling expression, so the call finishes before the array goes away.
inline std::string MessageText(Message message,
                               std::initializer_list<MessageParameter> parameters) {
    return MessageText(message, std::span<const MessageParameter>(parameters.begin(),
                                                                   parameters.size()));
}

// The row of a key, or nullptr. MessageOf("neni_cele_cislo")->id -> Message::kNotInteger
const MessageRow* MessageOf(std::string_view key);

// The parameters a row's text names, in their order in the text.
// MessageParameters(Message::kOutOfRange) -> {"text", "min", "max"}
std::vector<std::string_view> MessageParameters(Message message);

// Names joined as a Czech list of alternatives: "A", "A nebo B", "A, B nebo C".
std::string ChoiceListText(const std::vector<std::string>& names);

}  // namespace model
