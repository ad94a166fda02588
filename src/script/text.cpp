/*
 * Keeps copied strings in a binary search tree and finds them by key or by id. Insert and GetID
 * compare keys to choose a side, while GetString follows the same links by id. A node without a
 * key is unused, so the first Insert fills the root itself.
 */
#include "script/text.h"

#include "engine/log.h"
#include "platform/win32/stricmp.h"

#include <cstring>

namespace {

char* CopyOf(const char* text)
{
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

} // namespace

CText::~CText()
{
    delete[] m_pKey;
    delete[] m_pText;
    // Each node owns its strings and both subtrees, so these deletes recurse through the whole
    // tree.
    delete m_pLeft;
    delete m_pRight;
}

void CText::Insert(const char* key, const char* text, int id)
{
    CText* node = this;
    while (node->m_pKey != nullptr) {
        int order = stricmp(key, node->m_pKey);
        if (order == 0)
            AssertRelease(" Duplicate string in text database %s", key);
        CText*& child = order > 0 ? node->m_pRight : node->m_pLeft;
        if (child == nullptr)
            child = new CText;
        node = child;
    }
    node->m_pKey = CopyOf(key);
    // A null text is stored as an empty string, so GetString never returns null for a stored id.
    node->m_pText = CopyOf(text != nullptr ? text : "");
    node->m_nID = id;
}

int CText::GetID(const char* key) const
{
    const CText* node = this;
    while (node != nullptr && node->m_pKey != nullptr) {
        int order = stricmp(key, node->m_pKey);
        if (order == 0)
            return node->m_nID;
        node = order > 0 ? node->m_pRight : node->m_pLeft;
    }
    return -1;
}

const char* CText::GetString(int id) const
{
    const CText* node = this;
    while (node != nullptr) {
        if (node->m_pKey != nullptr && node->m_nID == id)
            return node->m_pText;
        node = node->m_nID < id ? node->m_pRight : node->m_pLeft;
    }
    mydebug("Unable to find string for id: %d\n", id);
    return "UNKNOWN STRING WANTED\n";
}
