#pragma once

// Base of buildings: a level of at most 6.
class CQZLevelBase {
public:
    virtual ~CQZLevelBase() = default;

    // Stores the level, but at most 6.
    virtual CQZLevelBase& SetLevel(float level);

    float _fLevel = 1.0f;
};
