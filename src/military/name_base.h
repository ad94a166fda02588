#pragma once

// A fixed list of owned names: room for 400, filled in order.
class CQZNameBase {
public:
    static constexpr int kRoom = 400;
    CQZNameBase();
    ~CQZNameBase();
    CQZNameBase(const CQZNameBase&) = delete;
    CQZNameBase& operator=(const CQZNameBase&) = delete;

    // Keeps a copy; false when the list is full.
    bool Add(const char* name);
    // Entry i; entry 0 for an index outside the room.
    const char* Get(int i) const;
    int GetCount() const { return _nCount; }

    char** _pNames;
    int _nCount = 0;
    int _nRoom = kRoom;
    int _nUnused = 0;
};

// The same shape, whose entries are records each holding one owned name.
class CQZCityNameBase {
public:
    static constexpr int kRoom = 400;
    struct Entry {
        char* name;
    };
    CQZCityNameBase();
    ~CQZCityNameBase();
    CQZCityNameBase(const CQZCityNameBase&) = delete;
    CQZCityNameBase& operator=(const CQZCityNameBase&) = delete;

    bool Add(const char* name);
    const char* Get(int i) const;
    int GetCount() const { return _nCount; }

    Entry** _pEntries;
    int _nCount = 0;
    int _nRoom = kRoom;
    int _nUnused = 0;
};
