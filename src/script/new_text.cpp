/*
 * Loads the game's localised texts and looks them up by key. Init empties the table, locks it and
 * runs ParseFile over the ten files; rows added under the lock are queued, and Unlock builds the
 * tree from them and frees the texts that lost out to a duplicate key. ParseFile can also run on
 * an unlocked table, where it frees a replaced text itself. The table owns the heap copies it
 * stores, so the pointers GetString gives out last only until the next reload.
 */
#include "script/new_text.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "script/excel_parse.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

CNewText TextStrings;

namespace {

constexpr int kLanguages = 10;
constexpr int kField = 8192;

const char* const kTextFiles[] = {
    "config\\modtext.csv",    "config\\newtext.csv",        "config\\text.csv",
    "config\\event_text.csv", "config\\province_names.csv", "config\\tech_names.csv",
    "config\\unit_names.csv", "config\\world_names.csv",    "config\\scenario_text.csv",
    "config\\extra_txt.csv",
};

// A copy with every backslash-n turned into CR LF.
char* StoredText(const char* text)
{
    const size_t length = std::strlen(text);
    // The doubled length is an upper bound: a backslash-n is two bytes in and two bytes out, and
    // other bytes are copied one for one.
    char* copy = new char[length * 2 + 1];
    char* out = copy;
    for (const char* in = text; *in != '\0'; ++in) {
        if (in[0] == '\\' && in[1] == 'n') {
            *out++ = '\r';
            *out++ = '\n';
            ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
    return copy;
}

void ResetTextTable()
{
    TextStrings.DeleteAll();
    TextStrings.Unlock();
}

const CResetRegistration kReset(ResetStage::kValues, "text table", ResetTextTable);

} // namespace

CNewText::~CNewText()
{
    // Called here because a virtual DeleteData call made from the base destructor would no longer
    // reach this class's delete[].
    DeleteAll();
}

int CNewText::Init(QZLanguageType language)
{
    DeleteAll();
    Lock();
    for (const char* path : kTextFiles)
        ParseFile(path, language);
    Unlock();
    return true;
}

void CNewText::ParseFile(const char* path, QZLanguageType language)
{
    FILE* probe = fopen_fixed(path, "rb");
    if (probe == nullptr)
        return;
    std::fclose(probe);
    if (language < 0 || language >= kLanguages)
        language = 0;

    CExcelParse reader(path);
    // Static, to keep 24 KB off the stack; calls therefore share the buffers and must not nest.
    static char key[kField];
    static char text[kField];
    static char column[kField];
    for (;;) {
        const bool more = reader.parse_string(key, kField);
        if (strcasecmp(key, "#EOF") == 0 || (!more && key[0] == '\0'))
            break;
        if (key[0] != '#' && std::strlen(key) >= 2) {
            if (std::strchr(key, ' ') != nullptr)
                AssertRelease("ERROR in language file, token '%s'\n", key);
            text[0] = '\0';
            bool complete = true;
            // Columns after the wanted one are read too, because only a row with all ten is
            // accepted: for language 2 the third column is kept and seven more are read.
            for (int i = 0; i < kLanguages && complete; ++i) {
                complete = reader.parse_string(column, kField);
                if (i == language)
                    std::memcpy(text, column, kField);
            }
            if (!complete)
                break;
            // The tree replaces a text without freeing it; unlocked, the later row wins.
            char* displaced = IsLocked() ? nullptr : Get(key);
            Add(key, StoredText(text));
            delete[] displaced;
        }
        if (!more || !reader.skip_rows(1))
            break;
    }
}

void CNewText::Unlock()
{
    // Which of two equal keys the tree keeps follows from its order of inserting, so what it
    // kept is asked afterwards: every other text of those keys, and any text they displaced, is
    // freed.
    std::vector<std::string> keys;
    std::vector<char*> texts;
    for (LockData* record : pending_) {
        keys.emplace_back(record->key);
        texts.push_back(record->data);
        if (char* old = Get(record->key))
            texts.push_back(old);
    }
    CTernary<char*>::Unlock();
    std::unordered_set<const char*> kept;
    for (const std::string& key : keys)
        kept.insert(Get(key.c_str()));
    // A text can be listed twice but is deleted once. With old text T0 and two new rows T1 and T2
    // for its key, the list is T1, T0, T2, T0; if the tree keeps T2, then T1 and T0 are freed.
    std::unordered_set<const char*> freed;
    for (char* text : texts) {
        if (text != nullptr && kept.count(text) == 0 && freed.insert(text).second)
            delete[] text;
    }
}

const char* CNewText::GetString(const char* key)
{
    const char* text = Get(key);
    if (text == nullptr) {
        mydebug("Unable to find string for key: %s\n", key);
        return "UNKNOWN STRING WANTED\n";
    }
    return text;
}
