#pragma once

#include "script/cl_literals.h"

#include <optional>

// One statement, name = value. It holds a reference on its identifier and on its value; an
// identifier it made from a keyword or a text is its own and lives exactly as long as it.
class CLSymbol : public CLScript {
public:
    CLSymbol(CQZTokenType keyword, CLScript* value);
    CLSymbol(const char* name, CLScript* value);
    CLSymbol(CLIdentifier* identifier, CLScript* value);
    CLSymbol(CLType type, CLIdentifier* identifier, CLScript* value);
    ~CLSymbol() override;

    int GetTag() const override;
    CLIdentifier* GetIdentifier() override { return m_pIdentifier; }
    const char* GetName() override;
    CLScript* GetValue() override { return m_pValue; }
    // The value takes the new one's value when it can; otherwise the new node replaces it.
    CLScript* SetValue(CLScript* value) override;
    bool IsSymbol() const override { return true; }
    CLSymbol* GetSymbol() override { return this; }
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override;
    CLScript* Eval(CLObject* context) override;

private:
    CLIdentifier* m_pIdentifier;
    CLScript* m_pValue;
    // Saves make tens of thousands of symbols: a name inside spares an allocation for each.
    std::optional<CLIdentifier> m_Name;
};

// Base of statements.
class CLStatement : public CLScript {
public:
    explicit CLStatement(CLType type) : CLScript(type) {}
    bool IsStatement() const override { return true; }
    CLStatement* GetStatement() override { return this; }
};

class CLBinaryOperation : public CLStatement {
public:
    CLBinaryOperation(CLScript* left, CLScript* right);
    ~CLBinaryOperation() override;

protected:
    CLScript* m_pLeft;
    CLScript* m_pRight;
};

// left = right
class CLAssignment : public CLBinaryOperation {
public:
    CLAssignment(CLScript* left, CLScript* right) : CLBinaryOperation(left, right) {}
    int Write(CQZParser& parser, int depth) override;
};
