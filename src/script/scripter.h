#pragma once

class CLScript;

// The interface of every saved object: GetScript builds a new value tree of the object's block
// (the caller binds it to a symbol, writes it and frees it); SetScript is a hook that no class
// uses. Most saved classes add ParseFields(CQZParser&), which reads their block, as their next
// virtual operation.
class CLScripter {
public:
    CLScripter() = default;
    CLScripter(const CLScripter&) = default;
    CLScripter& operator=(const CLScripter&) = default;
    virtual ~CLScripter() = default;

    // A new value tree of the object's block; null from an object that writes nothing.
    virtual CLScript* GetScript() const { return nullptr; }
    virtual void SetScript(CLScript*) {}
};
