/*
 * Builds and writes single name = value statements, as symbols or as assignments between two
 * nodes. Both hold a counted reference on each part. A symbol made from a keyword or a text keeps
 * its identifier inside itself, in m_Name; one made from an identifier node leaves m_Name empty,
 * and the destructor goes by that. A missing name or value is left out of the output, but the
 * equals sign is still written.
 */
#include "script/cl_symbol.h"

#include "script/parser.h"

CLSymbol::CLSymbol(CQZTokenType keyword, CLScript* value)
    : CLScript(CL_SYMBOL), m_pValue(CLScript::AddRef(value)), m_Name(std::in_place, keyword)
{
    // Set here because m_Name is constructed after the pointer. The symbol keeps this count of 1
    // to the end, so paired AddRef and Release calls elsewhere cannot bring it to 0.
    m_pIdentifier = static_cast<CLIdentifier*>(CLScript::AddRef(&*m_Name));
}

CLSymbol::CLSymbol(const char* name, CLScript* value)
    : CLScript(CL_SYMBOL), m_pValue(CLScript::AddRef(value)), m_Name(std::in_place, name)
{
    m_pIdentifier = static_cast<CLIdentifier*>(CLScript::AddRef(&*m_Name));
}

CLSymbol::CLSymbol(CLIdentifier* identifier, CLScript* value)
    : CLSymbol(CL_SYMBOL, identifier, value)
{
}

CLSymbol::CLSymbol(CLType type, CLIdentifier* identifier, CLScript* value)
    : CLScript(type), m_pIdentifier(identifier), m_pValue(value)
{
    CLScript::AddRef(m_pIdentifier);
    CLScript::AddRef(m_pValue);
}

CLSymbol::~CLSymbol()
{
    // Releasing the inside identifier would take its count from 1 to 0 and delete memory that is
    // part of the symbol.
    if (!m_Name.has_value())
        CLScript::Release(m_pIdentifier);
    CLScript::Release(m_pValue);
}

int CLSymbol::GetTag() const
{
    return m_pIdentifier != nullptr ? m_pIdentifier->GetTag() : 0;
}

const char* CLSymbol::GetName()
{
    return m_pIdentifier != nullptr ? m_pIdentifier->GetName() : "";
}

CLScript* CLSymbol::SetValue(CLScript* value)
{
    if (m_pValue != nullptr && m_pValue->Set(value))
        return m_pValue;
    // The new node is counted first: if it is the one already held, with a count of 1, releasing
    // first would delete it.
    CLScript::AddRef(value);
    CLScript::Release(m_pValue);
    m_pValue = value;
    return m_pValue;
}

int CLSymbol::Write(CQZParser& parser, int depth)
{
    if (m_pIdentifier != nullptr) {
        if (int result = m_pIdentifier->Write(parser, depth); result != 0)
            return result;
    }
    if (int result = parser.Write(TOK_EQUALS); result != 0)
        return result;
    return m_pValue != nullptr ? m_pValue->Write(parser, depth) : 0;
}

CLScript* CLSymbol::Copy() const
{
    auto* identifier =
        m_pIdentifier != nullptr ? static_cast<CLIdentifier*>(m_pIdentifier->Copy()) : nullptr;
    return new CLSymbol(CL_SYMBOL, identifier, m_pValue != nullptr ? m_pValue->Copy() : nullptr);
}

CLScript* CLSymbol::Eval(CLObject* context)
{
    CLScript* result = m_pValue != nullptr ? m_pValue->Eval(context) : nullptr;
    // The value is evaluated in either case, but its result is passed on only for type 9.
    if (m_pValue != nullptr && m_pValue->GetType() == 9)
        return result;
    return this;
}

CLBinaryOperation::CLBinaryOperation(CLScript* left, CLScript* right)
    : CLStatement(CL_BINARY), m_pLeft(left), m_pRight(right)
{
    CLScript::AddRef(m_pLeft);
    CLScript::AddRef(m_pRight);
}

CLBinaryOperation::~CLBinaryOperation()
{
    CLScript::Release(m_pLeft);
    CLScript::Release(m_pRight);
}

int CLAssignment::Write(CQZParser& parser, int depth)
{
    if (m_pLeft != nullptr) {
        if (int result = m_pLeft->Write(parser, depth); result != 0)
            return result;
    }
    if (int result = parser.Write(TOK_EQUALS); result != 0)
        return result;
    return m_pRight != nullptr ? m_pRight->Write(parser, depth) : 0;
}
