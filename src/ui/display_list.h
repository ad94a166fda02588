#pragma once

#include "engine/list.h"
#include "ui/drawable.h"

#include <cstdint>
#include <vector>

// One registration of a drawable.
struct CDrawEntry {
    CDrawable* drawable; // not owned
    CQZDrawType type;
    int32_t priority; // lower is painted earlier, further back
};

// The drawables in painting order (ascending priority; among equals the newest first).
class CDisplayList : public CList<CDrawEntry*> {
public:
    CDisplayList() = default;
    ~CDisplayList() override;

    void Add(CDrawable* drawable, int priority, CQZDrawType type);
    // Every entry of the drawable; the drawable itself is left alone.
    void RemoveThis(CDrawable* drawable);
    // The first entry with that drawable and type: 1 if there was one.
    int RemoveThis(CDrawable* drawable, CQZDrawType type);
    // The same, and the drawable is deleted.
    int Delete(CDrawable* drawable, CQZDrawType type);

    // Offers the event to the drawables of type-0 entries, front-most first; an answer of 1
    // deletes that drawable and ends the walk with 3.
    CQZReturnType Update(CQZEvent* event);
    int Draw();

private:
    // Entries removed during a walk are freed when the walk ends, so the walk never meets a
    // freed one.
    void Discard(CDrawEntry* entry);
    void EndWalk();

    int _nWalking = 0;
    std::vector<CDrawEntry*> _Discarded;
};

extern CDisplayList* gpDisplayList;
