#pragma once

#include "script/cl_script.h"
#include "script/scripter.h"

#include <string>

class CQZParser;

// A block the model keeps for an owner outside it (a report page of an unattended game), exactly
// as it was read and written back unchanged, so that a whole saved game survives a load and a save. The lexer gives quoted strings and bare
// words the same token type and numbers lose their spelling once converted, so the block keeps
// its raw text.
class CRawBlock : public CLScripter {
public:
    // Reads up to and including the block's closing brace, the opening brace having been read.
    // When the caller has already started the lexer's capture (to keep a first statement it
    // read itself), the capture goes on from there.
    int ParseFields(CQZParser& parser);

    // A node that writes "{", the kept text and "}"; an empty list when nothing was read.
    CLScript* GetScript() const override;

    bool IsSet() const { return m_bSet; }
    const std::string& GetText() const { return m_Text; }
    void Clear();
    // Keeps the text as the block's body.
    void SetText(std::string text)
    {
        m_Text = std::move(text);
        m_bSet = true;
    }

private:
    std::string m_Text; // everything between the braces
    bool m_bSet = false;
};

// The value-tree node of a kept block.
class CLRawBlock : public CLScript {
public:
    static constexpr CLType kType = 100;

    explicit CLRawBlock(std::string text) : CLScript(kType), m_Text(std::move(text)) {}
    int Write(CQZParser& parser, int depth) override;
    CLScript* Copy() const override { return new CLRawBlock(m_Text); }

private:
    std::string m_Text;
};
