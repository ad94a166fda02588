/*
 * Keeps the counter palette and flag sprite last chosen for each country and hands them out again
 * while what they were chosen by still holds. Both getters fetch the country's record through
 * PicturesOf, compare the stored tag or flag name with the current one, and replace the picture on
 * a mismatch. The unit palette is not stored: it is put together from the country table on each
 * call. The reset empties the records, so pictures obtained before it must be asked for again.
 */
#include "mapscreen/country_view.h"

#include "country/country.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "ui/palette.h"
#include "ui/sprite.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct CountryPictures {
    // The tag the counter palette was chosen for, and the palette's name.
    std::string counterTag;
    std::string counterName;
    CPalette* counter = nullptr;
    // The flag file the sprite shows.
    std::string flagName;
    std::unique_ptr<CSprite> flag;
};

// By country number, the last for a number outside the registry. Never destroyed at the
// program's end: the sprites' images may be gone by then.
CountryPictures* Pictures()
{
    static CountryPictures* const pictures = new CountryPictures[kCountryCount + 1];
    return pictures;
}

// The palettes go at the same stage.
const CResetRegistration kResetCountryPictures(ResetStage::kObjects, "country pictures", [] {
    // The loop runs up to and including kCountryCount, so the spare record for numbers outside the
    // registry is emptied too.
    for (int i = 0; i <= kCountryCount; ++i)
        Pictures()[i] = CountryPictures();
});

CountryPictures& PicturesOf(const CQZCountry& country)
{
    const CQZCountryID number = country.GetNumber();
    // Countries outside the range share the last record; the tag and flag name stored there tell
    // whether its pictures fit the country asking.
    return Pictures()[number >= 0 && number < kCountryCount ? number : kCountryCount];
}

CPalette* CalculatedPalette(const char* name)
{
    CPalette* palette = CPalette::FindPalette((std::string(name) + ".bmp").c_str());
    palette->Calc16BitPalette();
    return palette;
}

} // namespace

CPalette* CCountryView::GetCounterPalette(const CQZCountry& country)
{
    const char* tag = country.GetTag();
    if (tag[0] == '\0')
        return nullptr;
    CountryPictures& pictures = PicturesOf(country);
    // A matching tag is not enough: the database must still give this same palette under the
    // stored name, or the pointer may be one it has since dropped.
    if (pictures.counter != nullptr && pictures.counterTag == tag &&
        CPalette::_DB.Get(pictures.counterName.c_str()) == pictures.counter)
        return pictures.counter;
    pictures.counterTag = tag;
    // The common palette is the fallback, replaced only if the country's own file opens. For a tag
    // "ABC" the file tried is "gfx\palette\counter_ABC.bmp", while FindPalette gets the bare
    // "counter_ABC.bmp".
    pictures.counter = CPalette::FindPalette("counter.bmp");
    char name[64];
    std::snprintf(name, sizeof name, "counter_%s.bmp", tag);
    char path[96];
    std::snprintf(path, sizeof path, "gfx\\palette\\%s", name);
    if (FILE* file = fopen_fixed(path, "rb")) {
        std::fclose(file);
        pictures.counter = CPalette::FindPalette(name);
    }
    pictures.counterName = pictures.counter->_szName;
    return pictures.counter;
}

CSprite& CCountryView::GetFlagSprite(const CQZCountry& country)
{
    CountryPictures& pictures = PicturesOf(country);
    const char* name =
        country.GetTag()[0] != '\0' ? CQZCountry::GetFlagName(country.GetNumber()) : "";
    if (pictures.flag != nullptr && pictures.flagName == name)
        return *pictures.flag;
    pictures.flagName = name;
    // This destroys the previous sprite, so a reference from an earlier call does not outlive a
    // change of flag.
    pictures.flag = std::make_unique<CSprite>();
    if (name[0] != '\0') {
        pictures.flag->SetBitmap(name);
        pictures.flag->SetTotalFrames(kFlagFrames);
        pictures.flag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
    }
    return *pictures.flag;
}

CUnitPalette CCountryView::GetUnitPalette(CQZCountryID number)
{
    CUnitPalette unit;
    const CCountryDB& record = CCountryDB::Get(number);
    if (!record._bHasPalettes)
        return unit;
    CPalette::FindPalette("t-infantry c-min.bmp");
    const CPalette* first = CalculatedPalette(record._szPalette);
    std::memcpy(unit._Normal, first->_Normal, sizeof unit._Normal);
    std::memcpy(unit._Dark, first->_Dark, sizeof unit._Dark);
    std::memcpy(unit._Bright, first->_Bright, sizeof unit._Bright);
    const CPalette* second = CalculatedPalette(record._szPalette2);
    // Both ends are included: entries 224 and 240 stay from the first palette, and the fifteen
    // between them come from the second, in all three tables.
    for (int entry = 225; entry <= 239; ++entry) {
        unit._Normal[entry] = second->_Normal[entry];
        unit._Dark[entry] = second->_Dark[entry];
        unit._Bright[entry] = second->_Bright[entry];
    }
    return unit;
}
