#pragma once

#include "engine/object_id.h"
#include "script/cl_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The statements of a block in one node, written as a list of symbols is: a country or a
// preference record would otherwise cost three nodes a value. Names and words must live as
// long as the node (the keys' and tokens' tables); other values are nodes of their own.
class CLStatementBlock : public CLList {
public:
    static constexpr CLType kType = 102;

    CLStatementBlock() : CLList(kType) {}
    // Room for this many statements at once, for a block whose size is known.
    explicit CLStatementBlock(size_t statements) : CLList(kType) { m_Entries.reserve(statements); }
    ~CLStatementBlock() override;

    // name = value; a null name is written as an empty one, as a symbol's would be.
    void Integer(const char* name, int value);
    void Float(const char* name, float value);
    void Flag(const char* name, bool value);
    // The word is written as a name is; null writes "none".
    void Word(const char* name, const char* word);
    void ID(const char* name, const CQZID& id);
    // Takes a reference on the value; a null value writes nothing after the equals sign.
    void Node(const char* name, CLScript* value);
    void Node(CQZTokenType keyword, CLScript* value);

    int GetSize() const { return static_cast<int>(m_Entries.size()); }
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override;

private:
    enum class Kind : uint8_t {
        integer,
        number,
        flag,
        word,
        id,
        node
    };
    struct Entry {
        const char* name;
        CQZTokenType keyword;
        Kind kind;
        union {
            int32_t integer;
            float number;
            bool flag;
            const char* word;
            CLScript* node;
        };
        CQZID id;
    };
    Entry& Add(const char* name, Kind kind);
    static int WriteEntry(CQZParser& parser, const Entry& entry, int depth);

    std::vector<Entry> m_Entries;
};
