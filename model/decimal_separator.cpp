/*
 * Finds the decimal separator for a POSIX-style locale name and reads that name from the
 * environment. NumericLocaleName takes the first non-empty of three variables. SeparatorOfLocale
 * strips the codeset and modifier, lower-cases the language and upper-cases the territory, then
 * looks up "language_TERRITORY" in kSymbols and, failing that, the language alone, ending with "."
 * when neither is listed. Every lookup goes through Find, a binary search whose precondition, the
 * table's order, is checked at compile time. The two functions share no state, and the first's
 * result is the kind of name the second accepts.
 */
#include "model/decimal_separator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace model {

namespace {

// A table entry. Keys are spelt exactly as SeparatorOfLocale builds them, because Find compares
// bytes: a lower-case language of two or three letters, optionally followed by "_" and an
// upper-case territory of two letters or three digits, as in "es_419".
struct LocaleSymbol {
    std::string_view name;  // a language, or a language and a territory
    // The decimal symbol as one code point. A territory entry may hold "." to override its
    // language's symbol: "de_CH" gives "." although "de" gives ",".
    char32_t separator;
};

// Every language whose decimal symbol is not ".", and every territory whose
// symbol differs from its language's, from the common locale data as Qt 6.4
// carries it, three-letter language codes included. Sorted by name.
constexpr auto kSymbols = std::to_array<LocaleSymbol>({
    {"af", U','},          {"afr", U','},         {"agq", U','},        {"alb", U','},
    {"ar", U'\u066B'},     {"ar_AE", U'.'},       {"ar_DZ", U','},      {"ar_EH", U'.'},
    {"ar_LY", U','},       {"ar_MA", U','},       {"ar_TN", U','},      {"ara", U'\u066B'},
    {"ara_AE", U'.'},      {"ara_DZ", U','},      {"ara_EH", U'.'},     {"ara_LY", U','},
    {"ara_MA", U','},      {"ara_TN", U','},      {"arm", U','},        {"ast", U','},
    {"az", U','},          {"az_IR", U'.'},       {"aze", U','},        {"aze_IR", U'.'},
    {"baq", U','},         {"bas", U','},         {"be", U','},         {"bel", U','},
    {"bg", U','},          {"bos", U','},         {"br", U','},         {"bre", U','},
    {"bs", U','},          {"bul", U','},         {"ca", U','},         {"cat", U','},
    {"ces", U','},         {"ckb", U'\u066B'},    {"cs", U','},         {"cze", U','},
    {"da", U','},          {"dan", U','},         {"de", U','},         {"de_CH", U'.'},
    {"de_LI", U'.'},       {"deu", U','},         {"deu_CH", U'.'},     {"deu_LI", U'.'},
    {"dsb", U','},         {"dua", U','},         {"dut", U','},        {"dyo", U','},
    {"el", U','},          {"ell", U','},         {"en_AT", U','},      {"en_BE", U','},
    {"en_DE", U','},       {"en_DK", U','},       {"en_FI", U','},      {"en_NL", U','},
    {"en_SE", U','},       {"en_SI", U','},       {"en_ZA", U','},      {"eng_AT", U','},
    {"eng_BE", U','},      {"eng_DE", U','},      {"eng_DK", U','},     {"eng_FI", U','},
    {"eng_NL", U','},      {"eng_SE", U','},      {"eng_SI", U','},     {"eng_ZA", U','},
    {"eo", U','},          {"epo", U','},         {"es", U','},         {"es_419", U'.'},
    {"es_BR", U'.'},       {"es_BZ", U'.'},       {"es_CU", U'.'},      {"es_DO", U'.'},
    {"es_GT", U'.'},       {"es_HN", U'.'},       {"es_MX", U'.'},      {"es_NI", U'.'},
    {"es_PA", U'.'},       {"es_PE", U'.'},       {"es_PR", U'.'},      {"es_SV", U'.'},
    {"es_US", U'.'},       {"est", U','},         {"et", U','},         {"eu", U','},
    {"eus", U','},         {"ewo", U','},         {"fa", U'\u066B'},    {"fao", U','},
    {"fas", U'\u066B'},    {"ff", U','},          {"fi", U','},         {"fin", U','},
    {"fo", U','},          {"fr", U','},          {"fra", U','},        {"fre", U','},
    {"fry", U','},         {"ful", U','},         {"fur", U','},        {"fy", U','},
    {"geo", U','},         {"ger", U','},         {"ger_CH", U'.'},     {"ger_LI", U'.'},
    {"gl", U','},          {"glg", U','},         {"gre", U','},        {"hr", U','},
    {"hrv", U','},         {"hsb", U','},         {"hu", U','},         {"hun", U','},
    {"hy", U','},          {"hye", U','},         {"ia", U','},         {"ice", U','},
    {"id", U','},          {"in", U','},          {"ina", U','},        {"ind", U','},
    {"is", U','},          {"isl", U','},         {"it", U','},         {"it_CH", U'.'},
    {"ita", U','},         {"ita_CH", U'.'},      {"jav", U','},        {"jgo", U','},
    {"jv", U','},          {"ka", U','},          {"kab", U','},        {"kal", U','},
    {"kas", U'\u066B'},    {"kat", U','},         {"kaz", U','},        {"kea", U','},
    {"kgp", U','},         {"khm", U','},         {"kin", U','},        {"kir", U','},
    {"kk", U','},          {"kkj", U','},         {"kl", U','},         {"km", U','},
    {"ks", U'\u066B'},     {"ksf", U','},         {"ksh", U','},        {"ku", U','},
    {"kur", U','},         {"ky", U','},          {"lao", U','},        {"lav", U','},
    {"lb", U','},          {"lin", U','},         {"lit", U','},        {"ln", U','},
    {"lo", U','},          {"lrc", U'\u066B'},    {"lt", U','},         {"ltz", U','},
    {"lu", U','},          {"lub", U','},         {"lv", U','},         {"mac", U','},
    {"may_BN", U','},      {"may_ID", U','},      {"mgh", U','},        {"mk", U','},
    {"mkd", U','},         {"mo", U','},          {"ms_BN", U','},      {"ms_ID", U','},
    {"msa_BN", U','},      {"msa_ID", U','},      {"mua", U','},        {"mzn", U'\u066B'},
    {"nb", U','},          {"nds", U','},         {"nl", U','},         {"nld", U','},
    {"nmg", U','},         {"nn", U','},          {"nnh", U','},        {"nno", U','},
    {"no", U','},          {"nob", U','},         {"os", U','},         {"oss", U','},
    {"pa_PK", U'\u066B'},  {"pan_PK", U'\u066B'}, {"per", U'\u066B'},   {"pl", U','},
    {"pol", U','},         {"por", U','},         {"ps", U'\u066B'},    {"pt", U','},
    {"pus", U'\u066B'},    {"qu_BO", U','},       {"que_BO", U','},     {"rn", U','},
    {"ro", U','},          {"ron", U','},         {"ru", U','},         {"rum", U','},
    {"run", U','},         {"rus", U','},         {"rw", U','},         {"sag", U','},
    {"sah", U','},         {"sc", U','},          {"sd", U'\u066B'},    {"sd_IN", U'.'},
    {"se", U','},          {"seh", U','},         {"sg", U','},         {"sh", U','},
    {"shi", U','},         {"sk", U','},          {"sl", U','},         {"slk", U','},
    {"slo", U','},         {"slv", U','},         {"sme", U','},        {"smn", U','},
    {"snd", U'\u066B'},    {"snd_IN", U'.'},      {"spa", U','},        {"spa_419", U'.'},
    {"spa_BR", U'.'},      {"spa_BZ", U'.'},      {"spa_CU", U'.'},     {"spa_DO", U'.'},
    {"spa_GT", U'.'},      {"spa_HN", U'.'},      {"spa_MX", U'.'},     {"spa_NI", U'.'},
    {"spa_PA", U'.'},      {"spa_PE", U'.'},      {"spa_PR", U'.'},     {"spa_SV", U'.'},
    {"spa_US", U'.'},      {"sq", U','},          {"sqi", U','},        {"sr", U','},
    {"srd", U','},         {"srp", U','},         {"su", U','},         {"sun", U','},
    {"sv", U','},          {"sw_CD", U','},       {"swa_CD", U','},     {"swe", U','},
    {"tat", U','},         {"tg", U','},          {"tgk", U','},        {"tk", U','},
    {"tr", U','},          {"tt", U','},          {"tuk", U','},        {"tur", U','},
    {"tzm", U','},         {"uk", U','},          {"ukr", U','},        {"ur_IN", U'\u066B'},
    {"urd_IN", U'\u066B'}, {"uz", U','},          {"uz_AF", U'\u066B'}, {"uzb", U','},
    {"uzb_AF", U'\u066B'}, {"vi", U','},          {"vie", U','},        {"wae", U','},
    {"wo", U','},          {"wol", U','},         {"yav", U','},        {"yrl", U','},
    {"zgh", U','},
});
// lower_bound in Find only works on keys sorted by the same byte-wise comparison, so an entry
// added out of place fails the build instead of silently never being found. Underscore sorts below
// lower-case letters, which is why "ar_TN" comes before "ara".
static_assert(std::is_sorted(kSymbols.begin(), kSymbols.end(),
                             [](const LocaleSymbol& a, const LocaleSymbol& b) {
                                 return a.name < b.name;
                             }));

// lower_bound yields the first entry not below name. It is a hit only when its key is equal,
// otherwise nullptr, also when name sorts past the last entry. The pointer is into static storage
// and stays valid for the whole run.
const LocaleSymbol* Find(std::string_view name) {
    const auto* found = std::lower_bound(
        kSymbols.begin(), kSymbols.end(), name,
        [](const LocaleSymbol& entry, std::string_view key) { return entry.name < key; });
    return found != kSymbols.end() && found->name == name ? found : nullptr;
}

// True for an empty part, so callers check the length first. The cast to unsigned char keeps bytes
// above 127 from reaching isalpha as negative values, which is undefined.
bool IsAlpha(std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Like IsAlpha, for decimal digits such as the territory "419".
bool IsDigits(std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Copies part and maps each byte through change, here std::tolower or std::toupper: Cased("mx",
// std::toupper) -> "MX".
std::string Cased(std::string_view part, int (*change)(int)) {
    std::string cased(part);
    for (char& c : cased) {
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    }
    return cased;
}

}  // namespace

// LC_ALL overrides LC_NUMERIC, which overrides LANG, and an empty value counts as unset. The value
// is copied into the returned string, so later changes to the environment do not reach it.
std::string NumericLocaleName(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

char32_t SeparatorOfLocale(std::string_view name) {
    // Cuts the modifier, then the codeset: "de_CH.UTF-8@euro" -> "de_CH.UTF-8" -> "de_CH". A name
    // with neither passes through unchanged.
    name = name.substr(0, name.find('@'));
    name = name.substr(0, name.find('.'));
    // Compared after the cuts and with case, so "C.UTF-8" gives "." here, while "c" fails the
    // length check below.
    if (name.empty() || name == "C" || name == "POSIX") {
        return U'.';
    }
    // language[_Script][_TERRITORY]: a script part is passed over.
    const std::size_t first = name.find_first_of("_-");
    const std::string_view languagePart = name.substr(0, first);
    // Names such as "english" or "x1" are not language codes and get ".".
    if (languagePart.size() < 2 || languagePart.size() > 3 || !IsAlpha(languagePart)) {
        return U'.';
    }
    const std::string language = Cased(languagePart, std::tolower);
    if (first != std::string_view::npos) {
        // The territory is the part after the last separator, so a script part is skipped:
        // "sr_Latn_RS" yields "RS", and "uz_Arab_AF" looks up the "uz_AF" entry. In "zh-Hant" the
        // last part has four letters, so no territory lookup happens.
        const std::string_view territory = name.substr(name.find_last_of("_-") + 1);
        if ((territory.size() == 2 && IsAlpha(territory)) ||
            (territory.size() == 3 && IsDigits(territory))) {
            // The key always uses "_", so "de-ch" and "de_CH" both look up "de_CH". A territory
            // without an entry falls through to its language.
            if (const LocaleSymbol* exact = Find(language + '_' + Cased(territory, std::toupper))) {
                return exact->separator;
            }
        }
    }
    // "cs_CZ" has no entry of its own and takes "cs" -> ","; "en_US" finds neither "en_US" nor
    // "en" and gets ".".
    const LocaleSymbol* general = Find(language);
    return general != nullptr ? general->separator : U'.';
}

}  // namespace model
