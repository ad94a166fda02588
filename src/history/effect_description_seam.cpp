#include "history/command.h"

#include "engine/text_copy.h"

// The effect text of a command: for now its keyword.
void CQZCommand::BuildEffectString(char* text, size_t size) const
{
    if (text != nullptr && size > 0)
        CopyText(text, size, GetKeyword(_nType));
}
