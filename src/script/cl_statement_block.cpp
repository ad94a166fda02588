/*
 * Collects a block's statements as plain entries in one vector and writes them as name = value
 * pairs between braces. The typed adders all go through Add, which sets the entry's kind, and that
 * kind alone tells which value may be read later. Write walks the entries in the order they were
 * added and stops at the first failure. Only node entries own anything: one reference each, taken
 * when added and given back by the destructor.
 */
#include "script/cl_statement_block.h"

#include "script/cl_literals.h"
#include "script/parser.h"

CLStatementBlock::~CLStatementBlock()
{
    for (const Entry& entry : m_Entries) {
        // In other kinds the same union bytes may hold a number, a flag or a word, which must not
        // be released as a pointer.
        if (entry.kind == Kind::node)
            CLScript::Release(entry.node);
    }
}

CLStatementBlock::Entry& CLStatementBlock::Add(const char* name, Kind kind)
{
    // Most blocks hold a dozen statements or more: one allocation instead of five.
    if (m_Entries.capacity() == 0)
        m_Entries.reserve(16);
    Entry& entry = m_Entries.emplace_back();
    entry.name = name != nullptr ? name : "";
    entry.keyword = 0;
    entry.kind = kind;
    entry.node = nullptr;
    // The reference is good only until the next Add, which may move the entries.
    return entry;
}

void CLStatementBlock::Integer(const char* name, int value)
{
    Add(name, Kind::integer).integer = value;
}

void CLStatementBlock::Float(const char* name, float value)
{
    Add(name, Kind::number).number = value;
}

void CLStatementBlock::Flag(const char* name, bool value)
{
    Add(name, Kind::flag).flag = value;
}

void CLStatementBlock::Word(const char* name, const char* word)
{
    Add(name, Kind::word).word = word != nullptr ? word : "none";
}

void CLStatementBlock::ID(const char* name, const CQZID& id)
{
    Add(name, Kind::id).id = id;
}

void CLStatementBlock::Node(const char* name, CLScript* value)
{
    Add(name, Kind::node).node = CLScript::AddRef(value);
}

void CLStatementBlock::Node(CQZTokenType keyword, CLScript* value)
{
    // A keyword without a text is written as a keyword identifier's own name.
    Entry& entry = Add("identifier", Kind::node);
    entry.keyword = keyword;
    entry.node = CLScript::AddRef(value);
}

int CLStatementBlock::WriteEntry(CQZParser& parser, const Entry& entry, int depth)
{
    if (int result = CLIdentifier::WriteName(parser, entry.keyword, entry.name); result != 0)
        return result;
    if (int result = parser.Write(TOK_EQUALS); result != 0)
        return result;
    switch (entry.kind) {
    case Kind::integer:
        return CLInteger::WriteValue(parser, entry.integer);
    case Kind::number:
        return CLFloat::WriteValue(parser, entry.number);
    case Kind::flag:
        return CLBool::WriteValue(parser, entry.flag);
    case Kind::word:
        return CLIdentifier::WriteName(parser, 0, entry.word);
    case Kind::id:
        return CLID::WriteValue(parser, entry.id);
    case Kind::node:
        return entry.node != nullptr ? entry.node->Write(parser, depth) : 0;
    }
    return 0;
}

// Each statement gets its own line only up to depth 2 and with more than three statements: four at
// depth 1 stand on lines with two indents, while three stay on one line. The newline after the
// last statement indents the closing brace just as far.
int CLStatementBlock::Write(CQZParser& parser, int depth)
{
    // A list of symbols: its first item is never a literal.
    const bool lines = depth <= 2 && m_Entries.size() > 3;
    if (int result = parser.Write(TOK_LBRACE); result != 0)
        return result;
    auto newline = [&]() {
        int result = parser.Write(TOK_NEWLINE);
        return result != 0 ? result : parser.WriteMany(TOK_INDENT, depth + 1);
    };
    if (lines) {
        if (int result = newline(); result != 0)
            return result;
    }
    for (const Entry& entry : m_Entries) {
        if (int result = WriteEntry(parser, entry, depth + 1); result != 0)
            return result;
        if (lines) {
            if (int result = newline(); result != 0)
                return result;
        }
    }
    return parser.Write(TOK_RBRACE);
}

CLScript* CLStatementBlock::Copy() const
{
    auto* copy = new CLStatementBlock;
    // This copies the node pointers without counting them; the loop must put a counted copy in
    // place of each, or both blocks would release the same node.
    copy->m_Entries = m_Entries;
    for (Entry& entry : copy->m_Entries) {
        if (entry.kind == Kind::node && entry.node != nullptr)
            entry.node = CLScript::AddRef(entry.node->Copy());
    }
    return copy;
}
