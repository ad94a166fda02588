#pragma once

class CQZID;
class CQZParser;
class CLIdentifier;
class CLList;
class CLSList;
class CLLiteral;
class CLSymbol;
class CLStatement;
class CLObject;

// Node types of the value tree.
using CLType = int;
enum : CLType {
    CL_SCRIPT = 0,
    CL_SLIST = 2,
    CL_INTEGER = 4,
    CL_FLOAT = 5,
    CL_BOOL = 6,
    CL_STRING = 7,
    CL_IDENTIFIER = 10,
    CL_SYMBOL = 13,
    CL_BINARY = 15,
};

// A node of the value tree that a saved object builds to write itself. Nodes are counted: every
// holder (a symbol, an operation, a list) takes one reference, and a node dies with its last
// reference, so deleting the top of a tree frees all of it. A new node has no reference; the
// caller of GetScript binds the root to a symbol and deletes that symbol when done.
class CLScript {
public:
    explicit CLScript(CLType type = CL_SCRIPT) : m_nType(type) {}
    virtual ~CLScript() = default;

    CLScript(const CLScript&) = delete;
    CLScript& operator=(const CLScript&) = delete;

    CLType GetType() const { return m_nType; }
    int GetRefCount() const { return m_nRefCount; }

    // Reference counting; Release deletes the node when no reference is left. Both accept null.
    static CLScript* AddRef(CLScript* node);
    static void Release(CLScript* node);

    virtual int GetTag() const { return 0; }
    virtual int GetInteger() const { return 0; }
    virtual float GetFloat() const { return 0.0f; }
    virtual bool GetBool() const { return false; }
    virtual const char* GetString() const { return ""; }
    virtual CLList* GetList() { return nullptr; }
    virtual CLSList* GetSList() { return nullptr; }
    virtual CLScript* GetQuote() { return nullptr; }
    virtual CLIdentifier* GetIdentifier() { return nullptr; }
    virtual const char* GetName();
    // NOID for every node but an identity.
    virtual const CQZID* GetID() const;
    virtual CLObject* GetObjectA() { return nullptr; }
    virtual void* GetBPtr() { return nullptr; }
    virtual CLScript* GetValue() { return this; }
    virtual CLScript* SetValue(CLScript*) { return nullptr; }
    // Copies the other node's value of this node's own kind; false for nodes that hold none.
    virtual bool Set(CLScript*) { return false; }
    virtual bool IsBuiltIn() const { return false; }
    virtual bool IsLiteral() const { return false; }
    virtual bool IsSymbol() const { return false; }
    virtual bool IsStatement() const { return false; }
    virtual bool IsDeclaration() const { return false; }
    virtual bool IsInterrupted() const { return false; }
    virtual CLLiteral* GetLiteral() { return nullptr; }
    virtual CLSymbol* GetSymbol() { return nullptr; }
    virtual CLStatement* GetStatement() { return nullptr; }
    virtual CLScript* GetDeclaration() { return nullptr; }
    virtual CLSymbol* LookupSymbol(const char*) { return nullptr; }
    // Writes the node through the parser's token output; 0, or the first failure.
    virtual int Write(CQZParser&, int /*depth*/) { return 0; }
    virtual CLScript* Copy() const { return new CLScript(m_nType); }
    virtual CLScript* Eval(CLObject* context);
    virtual CLScript* Execute(CLObject* context) { return Eval(context); }

    // The game's clean-up calls this; there is nothing to clean.
    static void Cleanup() {}

private:
    CLType m_nType;
    int m_nRefCount = 0;
};

// The evaluation context of Eval and Execute; nothing in the game evaluates trees.
class CLObject : public CLScript {};
