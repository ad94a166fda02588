/*
 * Turns country numbers into tags and names by table index, and tags into numbers by a linear
 * search that answers 0 when nothing matches.
 */
#include "script/country_db_seam.h"

#include "ui/new_text.h"
#include "platform/win32/stricmp.h"

CQZCountryID CCountryDB::TagToID(const char* tag)
{
    if (tag == nullptr)
        return 0;
    for (int number = 0; number < kCountryCount; ++number) {
        if (stricmp(tag, kCountryTags[number]) == 0)
            return number;
    }
    return 0;
}

const char* CCountryDB::IDToTag(CQZCountryID number)
{
    if (number < 0 || number >= kCountryCount)
        return "MIN";
    return kCountryTags[number];
}

const char* CCountryDB::IDToName(CQZCountryID number)
{
    // The text table is asked by tag; a number out of range asks for country 0's tag.
    return TextStrings.GetString(IDToTag(number < 0 || number >= kCountryCount ? 0 : number));
}
