#pragma once

// A binary tree of named texts with numbers, keyed without regard to letter case; the script's
// keyword tree is one. It is not balanced: its shape follows the order of insertion.
class CText {
public:
    // An empty tree: a root node without a key.
    CText() = default;
    virtual ~CText();

    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    // Stores copies of key and text with the id. A key that is already present (letter case
    // ignored) is a fatal error.
    void Insert(const char* key, const char* text, int id);

    // The id stored with the key, or -1 when there is none.
    int GetID(const char* key) const;

    // The text stored with the id, or "UNKNOWN STRING WANTED\n". The walk goes by id, so it
    // finds only ids that grow with the keys (as the keyword table's do).
    virtual const char* GetString(int id) const;

private:
    char* m_pKey = nullptr;
    char* m_pText = nullptr;
    CText* m_pLeft = nullptr;
    CText* m_pRight = nullptr;
    int m_nID = -1;
};
