/*
 * Builds the condition tree of a scripted event and holds the tests that other triggers share.
 * CTrigger::ParseFields looks each keyword up in kTriggerKeywords, makes the child, and lets it
 * read its own block or value; Evaluate then walks the finished tree from the top. The helpers in
 * trigger_reading turn tokens into numbers and countries, and pass the reason for a failed test to
 * the game view.
 */
#include "history/trigger.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/text_helpers.h"
#include "history/trigger_reading.h"
#include "platform/win32/stricmp.h"
#include "script/parser.h"

namespace trigger_reading {

bool IsKey(const CToken& token, const char* key)
{
    return stricmp(token.text, key) == 0;
}

int32_t Tag(const CToken& token)
{
    return CCountryDB::TagToID(token.text);
}

int32_t Integer(const CToken& token)
{
    return ScriptAtoi(token.text);
}

float Number(const CToken& token)
{
    return qsk_atof(token.text);
}

uint8_t YesNo(const CToken& token)
{
    return IsKey(token, "yes") ? 1 : 0;
}

// Null for a number outside the table as well as for an empty slot, so one null check covers both.
CQZCountry* Existing(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Number 0 stands for no name given; a named country that does not exist gives null, not the
// evaluated one.
CQZCountry* Target(int32_t named, CQZCountry* evaluated)
{
    return named != 0 ? Existing(named) : evaluated;
}

void Feedback(const char* format, std::initializer_list<FormatArg> args)
{
    char line[512];
    FormatText(line, format, args);
    GameView().EventFeedBack(line);
}

const char* TagOf(int32_t number)
{
    const char* tag = number >= 0 && number < kCountryCount ? CCountryDB::IDToTag(number) : "";
    return tag != nullptr ? tag : "";
}

} // namespace trigger_reading

using namespace trigger_reading;

// Deleting a child deletes its own children in turn, so the root's destructor frees the whole
// tree.
CTrigger::~CTrigger()
{
    for (CTrigger* child : *this)
        delete child;
    RemoveAll();
}

CTrigger* CTrigger::Create(int keyword)
{
    for (const CTriggerKeyword& entry : kTriggerKeywords) {
        if (entry.keyword == keyword)
            return entry.make();
    }
    return nullptr;
}

int CTrigger::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int keyword, const CToken& value) {
        const CTriggerKeyword* entry = nullptr;
        for (const CTriggerKeyword& candidate : kTriggerKeywords) {
            if (candidate.keyword == keyword)
                entry = &candidate;
        }
        // The entry is dereferenced just below, so ParseError must not return from here.
        if (entry == nullptr)
            parser.ParseError("Unknown Trigger Type");
        const bool opens = value.type == TOK_LBRACE;
        if (opens != entry->block)
            parser.ParseError(opens ? "Unexpected block in trigger" : "No left curly");
        CTrigger* child = entry->make();
        // Set before the child reads anything, because a technology trigger looks up its event
        // while it takes its value.
        child->_nEventID = _nEventID;
        // Appended before its fields are read, so the tree already owns the child if reading is
        // cut short by an exception.
        Append(child);
        if (opens)
            child->ParseFields(parser);
        else
            child->Assign(value);
    });
}

// Stops at the first false child; an empty block is true.
bool CAndTrigger::Evaluate(CQZCountry* country)
{
    for (CTrigger* child : *this) {
        if (!child->Evaluate(country))
            return false;
    }
    return true;
}

// Stops at the first true child; an empty block is false.
bool COrTrigger::Evaluate(CQZCountry* country)
{
    for (CTrigger* child : *this) {
        if (child->Evaluate(country))
            return true;
    }
    return false;
}

// With several children this means none of them, not "not all": one true child is enough to fail
// it.
bool CNotTrigger::Evaluate(CQZCountry* country)
{
    for (CTrigger* child : *this) {
        if (child->Evaluate(country))
            return false;
    }
    return true;
}

int CTwoCountryTrigger::ParseFields(CQZParser& parser)
{
    bool first = true;
    return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
        if (!IsKey(name, "country"))
            return;
        (first ? _nFirst : _nSecond) = Tag(value);
        first = false;
    });
}

bool CTwoCountryTrigger::DoesBothExist()
{
    for (int32_t number : {_nFirst, _nSecond}) {
        if (Existing(number) == nullptr) {
            Feedback("Country %s does not exist.", {TagOf(number)});
            return false;
        }
    }
    return true;
}

int CCountryIntTrigger::ParseFields(CQZParser& parser)
{
    return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
        if (IsKey(name, "country"))
            _nCountry = Tag(value);
        else if (IsKey(name, "value") || IsKey(name, "type"))
            _nValue = Integer(value);
    });
}

int CProvinceTrigger::ParseFields(CQZParser& parser)
{
    return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
        if (IsKey(name, "province")) {
            _nProvince = Integer(value);
        } else if (IsKey(name, "data")) {
            // The text is tried as a tag first and read as a number only when the tag lookup gives
            // 0.
            const int32_t tag = Tag(value);
            _nData = tag != 0 ? tag : Integer(value);
        }
    });
}

int CRevanchismTrigger::ParseFields(CQZParser& parser)
{
    return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
        if (IsKey(name, "country"))
            _nCountry = Tag(value);
        else if (IsKey(name, "data"))
            _vData = Number(value);
    });
}

void CAtWarTrigger::Assign(const CToken& value)
{
    if (IsKey(value, "yes") || IsKey(value, "no"))
        _bValue = YesNo(value);
    else if (IsKey(value, "player"))
        _bPlayer = 1;
    else
        _nCountry = Tag(value);
}

bool CAtWarTrigger::Evaluate(CQZCountry* country)
{
    // A named country must have the property itself; the yes or no applies only to the evaluated
    // country.
    if (_nCountry != 0) {
        const CQZCountry* named = Existing(_nCountry);
        return named != nullptr && Holds(*named);
    }
    return country != nullptr && Holds(*country) == (_bValue != 0);
}

bool CAtWarTrigger::Holds(const CQZCountry& country) const
{
    return country.AmIAtWar();
}
