/*
 * Counts the references that keep value tree nodes alive and gives a plain node's default answers.
 */
#include "script/cl_script.h"

#include "engine/object_id.h"
#include "script/cl_literals.h"

CLScript* CLScript::AddRef(CLScript* node)
{
    if (node != nullptr)
        ++node->m_nRefCount;
    return node;
}

void CLScript::Release(CLScript* node)
{
    // A new node's count is 0, so a Release without an AddRef deletes it too.
    if (node != nullptr && --node->m_nRefCount <= 0)
        delete node;
}

const char* CLScript::GetName()
{
    CLIdentifier* identifier = GetIdentifier();
    return identifier != nullptr ? identifier->GetName() : "";
}

const CQZID* CLScript::GetID() const
{
    return &NOID;
}

CLScript* CLScript::Eval(CLObject* context)
{
    return context;
}
