#pragma once

// A binary tree of named texts, keyed without regard to letter case; the script's keyword tree
// is one. It is not balanced: its shape follows the order of insertion.
//
// (The interface toolkit's named-text tree; it lives here until the toolkit lands.)
class CText {
public:
    // An empty tree: a root node without a key.
    CText() = default;
    ~CText();

    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    // Stores copies of key and text with the id. A key that is already present (letter case
    // ignored) is a fatal error.
    void Insert(const char* key, const char* text, int id);

    // The id stored with the key, or -1 when there is none.
    int GetID(const char* key) const;

private:
    char* m_pKey = nullptr;
    char* m_pText = nullptr;
    CText* m_pLeft = nullptr;
    CText* m_pRight = nullptr;
    int m_nID = -1;
};
