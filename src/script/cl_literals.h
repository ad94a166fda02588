#pragma once

#include "engine/object_id.h"
#include "script/cl_script.h"
#include "script/token.h"

#include <string>

// Base of the literal values; lists, identifiers and identities are literals too.
class CLLiteral : public CLScript {
public:
    explicit CLLiteral(CLType type) : CLScript(type) {}
    bool IsLiteral() const override { return true; }
    CLLiteral* GetLiteral() override { return this; }
};

class CLInteger : public CLLiteral {
public:
    explicit CLInteger(int value) : CLLiteral(CL_INTEGER), m_nValue(value) {}
    int GetInteger() const override { return m_nValue; }
    bool Set(CLScript* other) override;
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLInteger(m_nValue); }
    // The bytes Write writes for the value.
    static int WriteValue(CQZParser& parser, int value);

private:
    int32_t m_nValue;
};

class CLFloat : public CLLiteral {
public:
    explicit CLFloat(float value) : CLLiteral(CL_FLOAT), m_fValue(value) {}
    float GetFloat() const override { return m_fValue; }
    bool Set(CLScript* other) override;
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLFloat(m_fValue); }
    static int WriteValue(CQZParser& parser, float value);

private:
    float m_fValue;
};

class CLBool : public CLLiteral {
public:
    explicit CLBool(bool value) : CLLiteral(CL_BOOL), m_bValue(value) {}
    bool GetBool() const override { return m_bValue; }
    bool Set(CLScript* other) override;
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLBool(m_bValue); }
    static int WriteValue(CQZParser& parser, bool value);

private:
    bool m_bValue;
};

// A text, written between double quotes. The language has no escapes, so a double quote in
// the text is written as a single quote and control bytes as blanks: a name can never end the
// string early or start a statement of its own.
class CLString : public CLLiteral {
public:
    explicit CLString(const char* text) : CLLiteral(CL_STRING), m_Text(text != nullptr ? text : "")
    {
    }
    const char* GetString() const override { return m_Text.c_str(); }
    virtual void SetString(const char* text) { m_Text = text != nullptr ? text : ""; }
    bool Set(CLScript* other) override;
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLString(m_Text.c_str()); }

private:
    std::string m_Text;
};

// A name: a keyword by number, or any text (keyword number 0).
class CLIdentifier : public CLLiteral {
public:
    explicit CLIdentifier(const char* name);
    explicit CLIdentifier(CQZTokenType keyword);

    int GetTag() const override { return m_nKeyword; }
    CLIdentifier* GetIdentifier() override { return this; }
    const char* GetName() override { return m_Name.c_str(); }
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override;
    // The bytes Write writes for a keyword's name, or for the text when the keyword is 0 or has
    // none.
    static int WriteName(CQZParser& parser, CQZTokenType keyword, const char* text);

private:
    CQZTokenType m_nKeyword;
    std::string m_Name;
};

// An identity: a country's tag for kind 3, otherwise { type = kind id = number }.
class CLID : public CLIdentifier {
public:
    explicit CLID(const CQZID& id);

    const CQZID* GetID() const override { return &m_ID; }
    bool Set(CLScript* other) override;
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLID(m_ID); }
    static int WriteValue(CQZParser& parser, const CQZID& id);

private:
    CQZID m_ID;
};
