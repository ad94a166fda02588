/*
 * Turns a country's tag into made-up names of people and places that suit its culture. A tag is
 * looked up in a table to find its culture group, the group picks lists of name parts, and random
 * draws from those lists are joined until a name comes out that was not given before. People and
 * places draw from one random stream and register in one set of given names, so the names a seed
 * yields depend on the order of the calls. The adjective and ordinal helpers touch neither the
 * stream nor the set.
 */
#include "culture_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string_view>
#include <vector>

namespace worldgen {

namespace {

using Parts = std::vector<const char*>;

// The rows in Cultures() fill these fields by position, so a field moved or added here shifts the
// lists of every row, mostly without a compile error. Each list needs at least one entry, because
// Pick divides by its size.
struct Culture {
    Parts given;      // whole given names
    Parts familyStem; // a family name is a stem and an ending
    // An ending may be the empty string: the Chinese row has only that one, so there the stem
    // alone is the family name.
    Parts familyEnd;
    Parts placeStem; // so is a place name
    Parts placeEnd;
    // Not consulted for the Ottoman row, whose names Person puts together in a way of its own.
    bool familyFirst; // the family name comes before the given name
};

// The values are indexes into Cultures(), so they must stand in the order of its rows. kGroups is
// their count and sizes the array, which is why it has to stay last.
enum Group {
    kEnglish,
    kFrench,
    kGerman,
    kNordic,
    kSpanish,
    kItalian,
    kRussian,
    kOttoman,
    kChinese,
    kJapanese,
    kGroups
};

// Returns the same array at each call, so the address of an entry identifies its culture. Person
// relies on that to recognise the Ottoman row.
const std::array<Culture, kGroups>& Cultures()
{
    // A row too many fails to compile, but a missing one does not: the last entry would be left
    // with empty lists, and Pick would then divide by zero.
    static const std::array<Culture, kGroups> cultures = {{
        {{"Arthur", "Henry", "George", "William", "Edward", "Charles", "Thomas", "Richard",
          "Frederick", "Hugh", "Robert", "James"},
         {"Ash", "Brad", "Carr", "Dal", "Fair", "Hart", "Mor", "Stan", "Thorn", "Wel", "Whit",
          "Har"},
         {"ford", "ley", "ton", "wood", "ham", "by", "field", "worth", "ridge"},
         {"Ash", "Brack", "Chel", "Dun", "Elm", "Glou", "Hal", "Kes", "Lang", "North", "Wim",
          "Stow"},
         {"shire", "ford", "bury", "ham", "wick", "leigh", "mouth", "caster"},
         false},
        {{"Louis", "Jean", "Pierre", "Henri", "Charles", "Jacques", "Etienne", "Auguste", "Armand",
          "Honore", "Michel", "Francois"},
         {"Beau", "Mont", "Ville", "Roche", "Dur", "Belle", "Chat", "Mar", "Ber", "Lan", "Cler",
          "Sau"},
         {"mont", "ville", "fort", "lac", "rand", "court", "mar", "val", "bois"},
         {"Beau", "Mont", "Val", "Roche", "Cler", "Char", "Aur", "Ver", "Bri", "Sau", "Cha", "Ly"},
         {"mont", "ville", "bourg", "lieu", "mar", "lon", "gny", "sac"},
         false},
        {{"Friedrich", "Wilhelm", "Karl", "Otto", "Heinrich", "Ludwig", "Johann", "Ernst",
          "Albrecht", "Georg", "August", "Moritz"},
         {"Stein", "Berg", "Hoch", "Alt", "Lichten", "Schwarz", "Eich", "Wald", "Rosen", "Falk",
          "Blum", "Linden"},
         {"berg", "feld", "hausen", "mann", "bach", "hof", "stein", "dorf", "thal"},
         {"Alt", "Brand", "Eisen", "Frei", "Hohen", "Kron", "Lands", "Mar", "Neu", "Ros", "Schon",
          "Wei"},
         {"burg", "heim", "feld", "bach", "au", "dorf", "stadt", "berg"},
         false},
        {{"Gustav", "Erik", "Karl", "Olof", "Johan", "Magnus", "Axel", "Nils", "Sven", "Anders",
          "Fredrik", "Carl"},
         {"Berg", "Lind", "Sjo", "Ek", "Strom", "Dahl", "Holm", "Nord", "Ros", "Ahl", "Wall",
          "Lil"},
         {"gren", "strom", "berg", "qvist", "lund", "dahl", "holm", "man", "hielm"},
         {"Upp", "Norr", "Vas", "Kal", "Ost", "Hal", "Sund", "Lin", "Ny", "Ar", "Skel", "Ore"},
         {"sala", "land", "by", "stad", "koping", "holm", "vik", "borg"},
         false},
        {{"Juan", "Carlos", "Fernando", "Miguel", "Diego", "Alonso", "Pedro", "Francisco", "Luis",
          "Antonio", "Rafael", "Manuel"},
         {"Gar", "Fer", "Mor", "Val", "Cas", "Ro", "San", "Men", "Al", "Her", "Ba", "Quin"},
         {"cia", "nandez", "ales", "des", "tillo", "drigo", "doza", "varez", "rera"},
         {"Val", "San", "Al", "Mon", "Gua", "Tor", "Cas", "Sal", "Bur", "Za", "Ler", "Ta"},
         {"ladolid", "tiago", "cala", "tejo", "dalajara", "rejon", "tilla", "amanca"},
         false},
        {{"Giuseppe", "Carlo", "Vittorio", "Camillo", "Luigi", "Giovanni", "Alessandro", "Enrico",
          "Federico", "Paolo", "Marco", "Giacomo"},
         {"Ros", "Bel", "Fer", "Gal", "Mar", "Col", "Con", "Bar", "Vis", "Pel", "Sal", "Tor"},
         {"si", "lini", "rari", "ardi", "etti", "onna", "ti", "aldi", "conti"},
         {"Mon", "Val", "Cas", "Ter", "Ro", "Pa", "Ver", "Ca", "Bel", "Fos", "Lu", "Sa"},
         {"terra", "lino", "vento", "ona", "enza", "ano", "ella", "rino"},
         false},
        {{"Ivan", "Pyotr", "Nikolai", "Aleksandr", "Mikhail", "Dmitri", "Sergei", "Pavel", "Fyodor",
          "Vasili", "Andrei", "Grigori"},
         {"Vor", "Gor", "Bel", "Tol", "Ras", "Ob", "Kut", "Bar", "Sok", "Lev", "Dol", "Pan"},
         {"onov", "ov", "sky", "in", "enko", "ichev", "atov", "ev", "shin"},
         {"Nov", "Yar", "Vlad", "Smol", "Tver", "Kur", "Or", "Kal", "Ryaz", "Vol", "Tam", "Ust"},
         {"gorod", "oslavl", "imir", "ensk", "sk", "ovo", "insk", "ograd"},
         false},
        {{"Mehmed", "Ahmed", "Mustafa", "Selim", "Osman", "Ali", "Hasan", "Ibrahim", "Murad",
          "Yusuf", "Halil", "Omer"},
         {"Kara", "Koca", "Topal", "Deli", "Hafiz", "Kilic", "Tahir", "Giritli", "Boslu"},
         {"Pasha", "Bey", "Aga", "Efendi"},
         {"Kar", "Ak", "Es", "Bur", "Kon", "Sam", "Ed", "Siv", "Tok", "Bal", "Mar", "Ay"},
         {"ahisar", "saray", "kisehir", "sa", "ya", "sun", "ova", "abad"},
         false},
        {{"Guofan", "Hongzhang", "Zongtang", "Zexu", "Wenxiang", "Yuanming", "Dequan", "Shichang",
          "Kaitai", "Zhidong", "Baozhen", "Rongguang"},
         {"Zeng", "Li", "Zuo", "Hu", "Lin", "Zhang", "Wang", "Liu", "Chen", "Yang", "Zhao", "Sun"},
         {""},
         {"Guang", "Shan", "He", "Jiang", "Hu", "Fu", "Yun", "Si", "Gan", "Zhe", "Qing", "An"},
         {"dong", "xi", "nan", "su", "bei", "jian", "zhou", "chuan"},
         true},
        {{"Takamori", "Toshimichi", "Aritomo", "Yoshinobu", "Kaishu", "Nariaki", "Tadashi",
          "Masahiro", "Hisamitsu", "Iwao", "Shigenobu", "Kiyotaka"},
         {"Yama", "Taka", "Matsu", "Fuji", "Ishi", "Kawa", "Saka", "Naka", "Hoso", "Kuro", "Mori",
          "Ota"},
         {"moto", "da", "mura", "shima", "kawa", "no", "hara", "gawa", "zaki"},
         {"Sa", "Na", "Ka", "Mi", "To", "Ku", "Hi", "O", "Wa", "Se", "Ya", "Chi"},
         {"tsuma", "gano", "ga", "no", "saka", "mamoto", "roshima", "kayama"},
         true},
    }};
    return cultures;
}

// One row of the tag table. The group decides only which name parts are used; the adjective is the
// tag's own, so SWI draws German parts and is still "Swiss".
struct TagCulture {
    std::string_view tag;
    Group group;
    const char* adjective;
};

// The rows may stand in any order as long as each tag occurs once; of two rows with one tag, Find
// would only ever see the first.
constexpr TagCulture kTags[] = {
    {"ENG", kEnglish, "British"},     {"SCO", kEnglish, "Scottish"},
    {"IRE", kEnglish, "Irish"},       {"WAL", kEnglish, "Welsh"},
    {"USA", kEnglish, "American"},    {"CSA", kEnglish, "Confederate"},
    {"AST", kEnglish, "Australian"},  {"NWZ", kEnglish, "New Zealand"},
    {"CAN", kEnglish, "Canadian"},    {"TEX", kEnglish, "Texan"},
    {"NEN", kEnglish, "New England"}, {"CAL", kEnglish, "Californian"},
    {"SAF", kEnglish, "Cape"},        {"FRA", kFrench, "French"},
    {"BEL", kFrench, "Belgian"},      {"WLL", kFrench, "Walloon"},
    {"QUE", kFrench, "Quebec"},       {"HAI", kFrench, "Haitian"},
    {"LUX", kFrench, "Luxembourg"},   {"SWI", kGerman, "Swiss"},
    {"GER", kGerman, "German"},       {"PRU", kGerman, "Prussian"},
    {"AUS", kGerman, "Austrian"},     {"BAY", kGerman, "Bavarian"},
    {"SAX", kGerman, "Saxon"},        {"HAN", kGerman, "Hanoverian"},
    {"WUR", kGerman, "Wurttemberg"},  {"BAD", kGerman, "Baden"},
    {"BRE", kGerman, "Bremen"},       {"HAM", kGerman, "Hamburg"},
    {"LUB", kGerman, "Lubeck"},       {"OLD", kGerman, "Oldenburg"},
    {"MEC", kGerman, "Mecklenburg"},  {"HOL", kGerman, "Dutch"},
    {"FLA", kGerman, "Flemish"},      {"NGF", kGerman, "North German"},
    {"SGF", kGerman, "South German"}, {"HES", kGerman, "Hessian"},
    {"SWE", kNordic, "Swedish"},      {"DAN", kNordic, "Danish"},
    {"NOR", kNordic, "Norwegian"},    {"FIN", kNordic, "Finnish"},
    {"SCA", kNordic, "Scandinavian"}, {"SPA", kSpanish, "Spanish"},
    {"POR", kSpanish, "Portuguese"},  {"CAT", kSpanish, "Catalan"},
    {"MEX", kSpanish, "Mexican"},     {"ARG", kSpanish, "Argentine"},
    {"CHL", kSpanish, "Chilean"},     {"PEU", kSpanish, "Peruvian"},
    {"BOL", kSpanish, "Bolivian"},    {"CLM", kSpanish, "Colombian"},
    {"VNZ", kSpanish, "Venezuelan"},  {"ECU", kSpanish, "Ecuadorian"},
    {"URU", kSpanish, "Uruguayan"},   {"PRG", kSpanish, "Paraguayan"},
    {"CUB", kSpanish, "Cuban"},       {"BRZ", kSpanish, "Brazilian"},
    {"ITA", kItalian, "Italian"},     {"SAR", kItalian, "Sardinian"},
    {"SIC", kItalian, "Sicilian"},    {"TUS", kItalian, "Tuscan"},
    {"PAP", kItalian, "Papal"},       {"VEN", kItalian, "Venetian"},
    {"LOM", kItalian, "Lombard"},     {"PAR", kItalian, "Parman"},
    {"MOD", kItalian, "Modenese"},    {"RUS", kRussian, "Russian"},
    {"UKR", kRussian, "Ukrainian"},   {"POL", kRussian, "Polish"},
    {"SER", kRussian, "Serbian"},     {"BUL", kRussian, "Bulgarian"},
    {"MON", kRussian, "Montenegrin"}, {"BOH", kRussian, "Bohemian"},
    {"TUR", kOttoman, "Ottoman"},     {"EGY", kOttoman, "Egyptian"},
    {"MOR", kOttoman, "Moroccan"},    {"TUN", kOttoman, "Tunisian"},
    {"TRI", kOttoman, "Tripolitan"},  {"ALD", kOttoman, "Algerian"},
    {"PER", kOttoman, "Persian"},     {"OMA", kOttoman, "Omani"},
    {"HEJ", kOttoman, "Hejazi"},      {"NEJ", kOttoman, "Nejdi"},
    {"AFG", kOttoman, "Afghan"},      {"CHI", kChinese, "Chinese"},
    {"TIB", kChinese, "Tibetan"},     {"KOR", kChinese, "Korean"},
    {"ANN", kChinese, "Annamese"},    {"NIP", kJapanese, "Japanese"},
};

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
// The match is exact, including upper and lower case.
const TagCulture* Find(const std::string& tag)
{
    for (const TagCulture& entry : kTags)
        if (entry.tag == tag)
            return &entry;
    // Both callers have to handle null: CultureOf falls back to a group, Adjective to an empty
    // string.
    return nullptr;
}

// A country of no listed culture still gets a name that reads as one.
const Culture& CultureOf(const std::string& tag)
{
    // An unlisted tag gets English name parts here, while Adjective leaves the same tag empty, so
    // the two disagree on purpose-built tags outside the table.
    const TagCulture* entry = Find(tag);
    return Cultures()[size_t(entry != nullptr ? entry->group : kEnglish)];
}

// A stem and an ending that say the same ("Dahl" and "dahl") make no name.
bool Echoes(const std::string& stem, const std::string& end)
{
    // An empty ending is ruled out first because an empty range compares equal, which would reject
    // every Chinese family name. The size test keeps the start of the comparison inside the stem.
    // "Holm" with "holm" matches in all four letters and is refused; "Stein" with "mann" compares
    // "tein" to "mann" and passes.
    return !end.empty() && stem.size() >= end.size() &&
           std::equal(end.begin(), end.end(), stem.end() - std::ptrdiff_t(end.size()),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

// Takes one number from the stream at each call, even for a list of one entry, so changing how
// often it is called changes the names that follow. With twelve parts, a draw of 29 picks index 5.
std::string CultureNames::Pick(const std::vector<const char*>& parts)
{
    return parts[random_() % parts.size()];
}

// Registers the name it returns, so it must be called once for each name handed out, and for no
// name that is then thrown away.
std::string CultureNames::Unique(std::string name)
{
    // The parts give hundreds of names a culture; past a clash a second of the name is told
    // apart the way a reader would expect.
    static const char* const kNumerals[] = {"", " II", " III", " IV", " V", " VI", " VII"};
    // The first numeral is empty, so a fresh name comes back unchanged. The insert both tests and
    // records: its second value is false when the form is already there, and the loop goes on to
    // the next. With "Dunham" taken, the result is "Dunham II".
    for (const char* numeral : kNumerals)
        if (given_.insert(name + numeral).second)
            return name + numeral;
    // Reached once all seven forms are taken. Each name handed out adds an entry and none is
    // removed, so the size is larger at each later call and the number cannot repeat for the same
    // name.
    const std::string numbered = name + " " + std::to_string(given_.size());
    given_.insert(numbered);
    return numbered;
}

// Draws a given name, a stem and an ending, and joins them in one of three ways: "Hugh Ashford" by
// default, "Ishida Iwao" where the family name leads, and "Kara Murad Pasha" for the Ottomans.
std::string CultureNames::Person(const std::string& tag)
{
    // This has to be a reference. The Ottoman test below compares addresses, and a copy would
    // never match, giving "Murad KaraPasha" instead.
    const Culture& c = CultureOf(tag);
    std::string name;
    // The limit ends the search when a culture's names are nearly used up. The last candidate is
    // then one already given, and Unique tells it apart with a numeral.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The three draws happen in the order written, so swapping them would change the names a
        // seed gives.
        const std::string given = Pick(c.given), stem = Pick(c.familyStem), end = Pick(c.familyEnd);
        // An echo uses up one of the fifty attempts and leaves the candidate of an earlier attempt
        // in place.
        if (Echoes(stem, end))
            continue;
        // An Ottoman of the age has no family name: a byname comes before, a title after.
        if (&c == &Cultures()[kOttoman])
            name = stem + " " + given + " " + end;
        else
            name = c.familyFirst ? stem + end + " " + given : given + " " + stem + end;
        // Only looks the name up; recording it here as well would make Unique find it taken and
        // add a numeral.
        if (given_.count(name) == 0)
            break;
    }
    // After a break the name is new and passes through unchanged.
    return Unique(name);
}

// Works as Person does, with two draws an attempt. Twelve stems and eight endings give at most 96
// plain names a culture, so numerals turn up here far sooner than among people.
std::string CultureNames::Place(const std::string& tag)
{
    const Culture& c = CultureOf(tag);
    std::string name;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The stem is drawn before the ending, and a seed's names depend on that order.
        const std::string stem = Pick(c.placeStem), end = Pick(c.placeEnd);
        if (Echoes(stem, end))
            continue;
        name = stem + end;
        // The set also holds the names of people, so a place never repeats one of those either.
        if (given_.count(name) == 0)
            break;
    }
    return Unique(name);
}

// Gives no English fallback, so the caller can tell an unlisted tag by the empty result.
std::string CultureNames::Adjective(const std::string& tag)
{
    const TagCulture* entry = Find(tag);
    return entry != nullptr ? entry->adjective : "";
}

// Picks the ending by the last digit, except where the last two digits are 11, 12 or 13.
std::string CultureNames::Ordinal(int number)
{
    // The last two digits decide the exception, so it holds in each hundred: 111 leaves 11 and
    // becomes "111th", while 121 leaves 21 and becomes "121st".
    const int tens = number % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (number % 10 == 1)
            suffix = "st";
        else if (number % 10 == 2)
            suffix = "nd";
        else if (number % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(number) + suffix;
}

} // namespace worldgen
