/*
 * Keeps a block's raw text by capturing what the lexer passes while SkipBlock runs, and writes
 * that text back between braces.
 */
#include "script/raw_block.h"

#include "script/cl_list.h"
#include "script/parser.h"

int CRawBlock::ParseFields(CQZParser& parser)
{
    CLexer* lexer = parser.lexer;
    if (lexer == nullptr)
        return -2;
    if (!lexer->IsCapturing())
        lexer->BeginCapture();
    parser.SkipBlock();
    std::string text = lexer->EndCapture();
    if (!text.empty())
        text.pop_back(); // the closing brace
    m_Text = std::move(text);
    m_bSet = true;
    return 0;
}

CLScript* CRawBlock::GetScript() const
{
    if (!m_bSet)
        return new CLSList;
    return new CLRawBlock(m_Text);
}

void CRawBlock::Clear()
{
    m_Text.clear();
    m_bSet = false;
}

int CLRawBlock::Write(CQZParser& parser, int)
{
    // Written raw because a brace token would add a blank, which would become part of the text at
    // the next load.
    if (int result = parser.WriteRaw("{", 1); result != 0)
        return result;
    if (int result = parser.WriteRaw(m_Text.data(), m_Text.size()); result != 0)
        return result;
    return parser.Write(TOK_RBRACE);
}
