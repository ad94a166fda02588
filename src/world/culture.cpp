/*
 * Translates culture numbers to script tags, text keys and display names, and keeps a country's
 * list of accepted cultures. The generated tags and keys are built once, at first use, and shared.
 * The list holds the accepted cultures in order; IsAccepted answers from a set of bits derived
 * from it. ParseFields turns tags into numbers through Which, and GetScript turns them back
 * through GetTag.
 */
#include "world/culture.h"

#include "engine/log.h"
#include "engine/reset.h"
#include "engine/text_copy.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "world/area_names.h"

#include <algorithm>
#include <cstdio>
#include <string>

int CQZCulture::_SortedList[kCultureCount];

namespace {

constexpr int kFirstExtra = 229;

// Fixed buffers in one static object, so the pointers that GetTag and GetKey hand out stay valid
// while the program runs.
struct CultureNames {
    char tags[kCultureCount - kFirstExtra][32];
    char keys[kCultureCount][40];
    CultureNames()
    {
        for (int i = 0; i < kCultureCount - kFirstExtra; ++i)
            std::snprintf(tags[i], sizeof tags[i], "culture_extra_%d", i);
        std::snprintf(keys[0], sizeof keys[0], "CULTURE_NONE");
        for (int c = 1; c <= kNamedCultures; ++c) {
            std::string key = std::string("CULTURE_") + kCultureTags[c - 1];
            for (char& ch : key)
                ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
            // Compared after the upper-casing above, so the test has to be in capitals. This one
            // key becomes "CULTURE_GALLA_".
            if (key == "CULTURE_GALLA")
                key += '_';
            CopyText(keys[c], key.c_str());
        }
        // Culture 234 is extra number 5 and gets "_CULTURE_EXTRA_5_".
        for (int i = 0; i < kCultureCount - kFirstExtra; ++i)
            std::snprintf(keys[kFirstExtra + i], sizeof keys[0], "_CULTURE_EXTRA_%d_", i);
    }
};

const CultureNames& Names()
{
    static const CultureNames names;
    return names;
}

const CResetRegistration kResetCultures(ResetStage::kValues, "cultures", [] {
    for (int& culture : CQZCulture::_SortedList)
        culture = 0;
});

} // namespace

// Each number below kCultureCount must have a tag, because stricmp gets the result of GetTag
// unchecked. The named cultures therefore have to reach right up to kFirstExtra.
int CQZCulture::Which(const char* name)
{
    if (name == nullptr)
        return 0;
    for (int c = 0; c < kCultureCount; ++c) {
        if (stricmp(GetTag(c), name) == 0)
            return c;
    }
    return 0;
}

const char* CQZCulture::GetTag(int culture)
{
    if (culture == 0)
        return "none";
    if (culture >= 1 && culture <= kNamedCultures)
        return kCultureTags[culture - 1];
    if (culture >= kFirstExtra && culture < kCultureCount)
        return Names().tags[culture - kFirstExtra];
    return nullptr;
}

const char* CQZCulture::GetKey(int culture)
{
    return culture >= 0 && culture < kCultureCount ? Names().keys[culture] : nullptr;
}

const char* CQZCulture::GetName(int culture)
{
    const char* key = GetKey(culture);
    return key != nullptr ? TextStrings.GetString(key) : nullptr;
}

// The last range covers the first 25 extra cultures, "culture_extra_0" to "culture_extra_24".
bool CQZCulture::MayEmigrate(int c)
{
    return (c >= 1 && c <= 40) || (c >= 50 && c <= 52) || (c >= 88 && c <= 106) || c == 219 ||
           c == 220 || (c >= 229 && c <= 253);
}

void CQZCulture::SortNames()
{
    // Refilled in number order each time, so the result depends on the names alone and not on an
    // earlier sort.
    for (int c = 0; c < kCultureCount; ++c)
        _SortedList[c] = c;
    // Stable, so that equal names keep their number order on every machine.
    std::stable_sort(std::begin(_SortedList), std::end(_SortedList),
                     [](int a, int b) { return stricmp(GetName(a), GetName(b)) < 0; });
}

int CQZCulture::GetPrimary() const
{
    return _Cultures.IsEmpty() ? 0 : *_Cultures.Head();
}

bool CQZCulture::IsAccepted(int culture) const
{
    // Such a number has no bit, and indexing with it could leave the array, so the list itself is
    // searched.
    if (culture < 0 || culture >= kCultureCount)
        return _Cultures.Contains(culture);
    // A differing stamp means the list has changed since the bits were made. They are cleared
    // first, or removed cultures would still count as accepted.
    if (acceptedStamp_ != _Cultures.GetStamp()) {
        std::fill(std::begin(acceptedBits_), std::end(acceptedBits_), 0);
        // Culture 130 sets bit 2 of word 2, as 130 / 64 is 2 with 2 left over. The 1 must be 64
        // bits wide for shifts up to 63.
        for (int accepted : _Cultures)
            if (accepted >= 0 && accepted < kCultureCount)
                acceptedBits_[accepted / 64] |= uint64_t{1} << (accepted % 64);
        acceptedStamp_ = _Cultures.GetStamp();
    }
    return (acceptedBits_[culture / 64] >> (culture % 64) & 1) != 0;
}

const char* CQZCulture::GetCultures() const
{
    static std::string text;
    text.clear();
    for (int culture : _Cultures) {
        if (!text.empty())
            text += ", ";
        text += GetName(culture);
    }
    // A country without cultures shows the name of culture 0.
    if (_Cultures.IsEmpty())
        text = GetName(0);
    return text.c_str();
}

CLScript* CQZCulture::GetScript() const
{
    auto* list = new CLSList;
    for (int culture : _Cultures) {
        const char* tag = GetTag(culture);
        // A number without a tag is written as "none", which reads back as 0.
        list->Append(new CLSymbol("type", new CLString(tag != nullptr ? tag : "none")));
    }
    return list;
}

int CQZCulture::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        // The key repeats, once per culture, and the order is kept: the first one read into an
        // empty list becomes the primary culture.
        if (stricmp(parser.GetNameToken().text, "type") != 0)
            parser.ParseError("unknown lhs in culture");
        const int culture = Which(value.text);
        // Which gives 0 both for "none" and for an unknown name, so the text decides whether to
        // complain.
        if (culture == 0 && stricmp(value.text, "none") != 0)
            AssertRelease("Unknown culture '%s'", value.text);
        _Cultures.Append(culture);
    });
}
