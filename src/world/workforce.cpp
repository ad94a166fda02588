/*
 * Holds the fixed facts about each pop type and the cost tables that the economy files fill. The
 * type number ties it together: it indexes the constant table and the three static cost arrays
 * alike. InitPriceDB runs both files through ReadTypes, which turns a statement's name into a type
 * number and hands the block to a small reader that writes that type's slot. The lookups by number
 * check the range first and fall back to a neutral answer.
 */
#include "world/workforce.h"

#include "engine/file.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "script/token.h"

#include <cstdio>

CPrice CQZWorkforce::_Price[kWorkforceTypes];
float CQZWorkforce::_vSocialCost[kWorkforceTypes];
float CQZWorkforce::_vEducationCost[kWorkforceTypes] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

struct Workforce {
    const char* token;
    const char* key;
    uint8_t red, green, blue;
    float startingCash;
};

// Rows stand in the order of QZWorkforceType, because the row index is the type number: moving a
// row would give its type another's colour, cash and costs.
const Workforce kWorkforces[kWorkforceTypes] = {{"aristocrats", "WF_ARISTOCRATS", 0, 0, 128, 200},
                                                {"officers", "WF_OFFICERS", 0, 0, 0, 1200},
                                                {"clergymen", "WF_CLERGYMEN", 0, 0, 255, 100},
                                                {"capitalists", "WF_CAPITALISTS", 255, 255, 0, 300},
                                                {"clerks", "WF_CLERKS", 255, 255, 255, 50},
                                                {"craftsmen", "WF_CRAFTSMEN", 255, 0, 0, 30},
                                                {"soldiers", "WF_SOLDIERS", 192, 192, 192, 30},
                                                {"farmers", "WF_FARMERS", 0, 240, 0, 20},
                                                {"labourers", "WF_LABOURERS", 128, 0, 0, 20},
                                                {"slaves", "WF_SLAVES", 190, 160, 100, 0}};

// WF_NONE is 10, equal to kWorkforceTypes, so a failed FindType fails here too and its result can
// go straight into the lookups.
bool Valid(int type)
{
    return type >= 0 && type < kWorkforceTypes;
}

const CResetRegistration kResetWorkforce(ResetStage::kValues, "workforce tables",
                                         [] { CQZWorkforce::Reset(); });

// True when the file can be read; the parser's own opener would stop the program.
bool Present(const char* name)
{
    FILE* file = fopen_fixed(name, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// Hands each top-level statement naming a workforce type to the reader, with the type; skips
// the others.
template <typename Reader>
void ReadTypes(const char* name, Reader&& read)
{
    if (!Present(name))
        return;
    CQZParser parser(name, "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        if (result == 0) {
            // No statement was read: one token is taken so that the loop moves on.
            parser.lexer->getTok();
            continue;
        }
        const bool block = parser.GetValueToken().type == TOK_LBRACE;
        const int type = CQZWorkforce::FindType(parser.GetNameToken());
        if (!Valid(type) || !block) {
            // Skipped whole, or the statements inside would be read as top-level ones.
            if (block)
                parser.SkipBlock();
            continue;
        }
        // The reader starts inside the block and must consume its closing brace before it returns.
        read(parser, type);
    }
}

} // namespace

int CQZWorkforce::FindType(const char* token)
{
    if (token == nullptr)
        return WF_NONE;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        // Case is ignored: "Farmers" matches row 7.
        if (stricmp(token, kWorkforces[type].token) == 0)
            return type;
    }
    return WF_NONE;
}

int CQZWorkforce::FindType(const CToken& token)
{
    return FindType(token.text);
}

const char* CQZWorkforce::GetToken(int type)
{
    return Valid(type) ? kWorkforces[type].token : "none";
}

const char* CQZWorkforce::GetName(int type)
{
    return Valid(type) ? TextStrings.GetString(kWorkforces[type].key) : nullptr;
}

void CQZWorkforce::GetRGB(int type, int& r, int& g, int& b)
{
    r = g = b = 0;
    if (!Valid(type))
        return;
    const Workforce& w = kWorkforces[type];
    r = w.red;
    g = w.green;
    b = w.blue;
}

float CQZWorkforce::StartingCash(int workforce)
{
    // The slaves' own figure is 0 too, so a 0 does not prove the type invalid.
    return Valid(workforce) ? kWorkforces[workforce].startingCash : 0;
}

void CQZWorkforce::Reset()
{
    for (int type = 0; type < kWorkforceTypes; ++type) {
        _Price[type].Clear();
        _vSocialCost[type] = 0;
        _vEducationCost[type] = 1.0f;
    }
}

void CQZWorkforce::InitPriceDB()
{
    // Set back first, so a type without a literacy line does not keep an earlier call's value.
    for (float& cost : _vEducationCost)
        cost = 1.0f;
    ReadTypes("db\\economy\\conversion-costs.txt",
              [](CQZParser& parser, int type) { _Price[type].ParseFields(parser); });
    ReadTypes("db\\economy\\pops.txt", [](CQZParser& parser, int type) {
        for (;;) {
            const int result = parser.ParseSimpleStatement();
            if (result == -1)
                return;
            // Here 0 ends the type's block: the token taken is its closing brace, and control
            // returns to ReadTypes for the next type.
            if (result == 0) {
                parser.lexer->getTok();
                return;
            }
            // Keys in nested blocks do not count for the type.
            if (parser.GetValueToken().type == TOK_LBRACE) {
                parser.SkipBlock();
                continue;
            }
            const char* key = parser.GetNameToken().text;
            // In the farmers block, a reform of 0.5 sets _vSocialCost[7] to 0.5; if a key is
            // repeated, the last one wins.
            if (stricmp(key, "reform") == 0)
                _vSocialCost[type] = qsk_atof(parser.GetValueToken().text);
            else if (stricmp(key, "literacy") == 0)
                _vEducationCost[type] = qsk_atof(parser.GetValueToken().text);
        }
    });
}
