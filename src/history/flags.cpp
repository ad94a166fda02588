/*
 * Keeps one owner's named 16-bit flags in a tree, reads them from a script block and writes them
 * back in sorted order. Reading locks the tree, so new flags wait in pending_ until Unlock settles
 * repeated names and lets the base class build. Setters and the yes/no questions go through
 * FindOrMake and so can add a flag, while GetFlag leaves the set as it is.
 */
#include "history/flags.h"

#include "engine/text_copy.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

CFlags::~CFlags()
{
    // A block left unfinished still owns what it added.
    Unlock();
    DeleteAll();
}

void CFlags::Unlock()
{
    // The tree keeps whichever of two equal names it inserts last, and replaces a name's data
    // without deleting it: so only the latest of each name goes in, and what it displaces is
    // freed here.
    std::vector<LockData*> records;
    for (LockData* record : pending_)
        records.push_back(record);
    // cmpLockData takes pointers to key pointers, as a qsort comparison does, hence the two
    // locals.
    auto compare = [](const LockData* a, const LockData* b) {
        const CTernaryLockKey* left = a;
        const CTernaryLockKey* right = b;
        return cmpLockData(&left, &right);
    };
    // The sort has to be stable: equal names keep their pending order, so the last of each run is
    // the latest.
    std::stable_sort(records.begin(), records.end(),
                     [&](const LockData* a, const LockData* b) { return compare(a, b) < 0; });
    std::vector<CFlag*> displaced;
    for (size_t i = 0; i < records.size(); ++i) {
        LockData* record = records[i];
        // With a, a, b pending, the first a is dropped here; the second a and b stay.
        if (i + 1 < records.size() && compare(record, records[i + 1]) == 0) {
            pending_.Remove(record);
            displaced.push_back(record->data);
            free(record->key);
            delete record;
        } else if (CFlag* old = Get(record->key)) {
            // Looked up before the base Unlock, after which this name leads to the new flag and
            // the old one could no longer be reached.
            displaced.push_back(old);
        }
    }
    CTernary<CFlag*>::Unlock();
    // Deleted last, when the tree no longer points to any of them.
    for (CFlag* flag : displaced)
        delete flag;
}

CFlag* CFlags::NewFlag(const char* name, int16_t value)
{
    auto* flag = new CFlag;
    // The cut copy is also the key, so two names with the same first 255 characters are one flag.
    CopyText(flag->_szName, name);
    flag->_nValue = value;
    if (flag->_szName[0] == '\0') {
        _pUnnamed.reset(flag);
        return flag;
    }
    // While locked, the flag being replaced is left alone; Unlock finds and frees it.
    if (IsLocked()) {
        Add(flag->_szName, flag);
        return flag;
    }
    // Fetched before Add overwrites the pointer, and deleted after it, so the tree never holds a
    // freed flag.
    CFlag* old = Get(flag->_szName);
    Add(flag->_szName, flag);
    delete old;
    return flag;
}

CFlag* CFlags::FindOrMake(const char* name)
{
    char key[CFlag::kNameSize];
    CopyText(key, name);
    if (key[0] == '\0')
        return _pUnnamed != nullptr ? _pUnnamed.get() : NewFlag(key, 0);
    CFlag* flag = Get(key);
    return flag != nullptr ? flag : NewFlag(key, 0);
}

void CFlags::SetFlag(const char* name, int16_t value)
{
    FindOrMake(name)->_nValue = value;
}

void CFlags::IncFlag(const char* name, int16_t amount)
{
    CFlag* flag = FindOrMake(name);
    // Added as unsigned, so the sum wraps: 0 plus -1 is 0 + 65535, which casts back to -1.
    flag->_nValue =
        static_cast<int16_t>(static_cast<uint16_t>(flag->_nValue) + static_cast<uint16_t>(amount));
}

bool CFlags::IsFlagSet(const char* name)
{
    return FindOrMake(name)->_nValue > 0;
}

bool CFlags::IsGreaterThan(const char* name, int16_t n)
{
    char key[CFlag::kNameSize];
    CopyText(key, name);
    // Must be asked before FindOrMake, which would make the flag: a missing flag answers false
    // even for n = 0. An equal value counts as greater, so 5 against 5 is true.
    const bool known = key[0] != '\0' ? Get(key) != nullptr : _pUnnamed != nullptr;
    CFlag* flag = FindOrMake(key);
    return known && flag->_nValue >= n;
}

int16_t CFlags::GetFlag(const char* name) const
{
    char key[CFlag::kNameSize];
    CopyText(key, name);
    if (key[0] == '\0')
        return _pUnnamed != nullptr ? _pUnnamed->_nValue : 0;
    const CFlag* flag = Find(&root_, key);
    return flag != nullptr ? flag->_nValue : 0;
}

int CFlags::ParseFields(CQZParser& parser)
{
    Lock();
    const int result = parser.ParseStatements([&](int, const CToken&) {
        const CToken& value = parser.GetValueToken();
        if (value.type == TOK_LBRACE)
            parser.ParseError("flags : Unexpected block");
        // Numbers are cut to 16 bits: 65537 is kept as 1.
        int16_t number;
        if (stricmp(value.text, "yes") == 0)
            number = 1;
        else if (stricmp(value.text, "no") == 0)
            number = 0;
        else
            number = static_cast<int16_t>(ScriptAtoi(value.text));
        // A name that would not read back as one word is dropped.
        const char* name = parser.GetNameToken().text;
        bool word = name[0] != '\0';
        for (const char* c = name; *c != '\0' && word; ++c)
            word = std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' || *c == '.';
        if (word)
            NewFlag(name, number);
    });
    Unlock();
    return result;
}

CLScript* CFlags::GetScript() const
{
    auto* list = new CLSList;
    // In order: the lower names, the one ending here, the longer ones, the higher names.
    std::vector<std::pair<const Node*, bool>> stack{{root_, false}};
    while (!stack.empty()) {
        auto [node, lowerDone] = stack.back();
        stack.pop_back();
        if (node == nullptr)
            continue;
        if (!lowerDone) {
            // A node is met twice. The first time it goes back marked, with its lower branch on
            // top; the second time it is written. The names b, a, ba come out as a, b, ba.
            stack.emplace_back(node, true);
            stack.emplace_back(node->lower, false);
            continue;
        }
        if (node->data != nullptr)
            list->Append(new CLSymbol(node->data->_szName, new CLInteger(node->data->_nValue)));
        // Pushed first so that it is popped last, after the longer names under equal.
        stack.emplace_back(node->higher, false);
        stack.emplace_back(node->equal, false);
    }
    return list;
}
