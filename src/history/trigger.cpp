#include "history/trigger.h"

#include "script/parser.h"

CTrigger::~CTrigger()
{
    for (CTrigger* child : *this)
        delete child;
    RemoveAll();
}

// Until the tests are read, a block holds no children.
int CTrigger::ParseFields(CQZParser& parser)
{
    parser.SkipBlock();
    return 0;
}

bool CAndTrigger::Evaluate(CQZCountry* country)
{
    for (CTrigger* child : *this) {
        if (!child->Evaluate(country))
            return false;
    }
    return true;
}
