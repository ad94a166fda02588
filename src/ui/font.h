#pragma once

#include "engine/rect.h"
#include "engine/ternary.h"
#include "ui/video.h"

#include <cstdint>
#include <string>
#include <string_view>

class CImage;
class CSprite;

// One glyph: runs of up to 16 pixels of one shade, row by row from the top.
class CCharRLE {
public:
    CCharRLE() = default;
    ~CCharRLE() { delete[] _pCodes; }
    CCharRLE(const CCharRLE&) = delete;
    CCharRLE& operator=(const CCharRLE&) = delete;

    void Init(int pitch, int cellWidth, int cellHeight, const unsigned char* pixels);

    uint8_t* _pCodes = nullptr;
    // Wider than the glyph format's 16 bits: a strip of any width encodes without overflow.
    int32_t _nCodes = 0;
    int16_t _nWidth = 0;
};

// A bitmap font made from a strip of character cells.
class CFont : public CVideo {
public:
    CFont() = default;
    virtual ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // A missing or malformed strip is fatal. Returns true.
    int Init(const char* file, int cellHeight, const char* characters);
    // Returns the picture's width, or 0 when the character has no glyph.
    int AddSprite(const char* file, int character);
    void KillSprites();
    // Frees everything loaded.
    void Clear();

    // Returns the pen x after the text.
    int Print(const char* text, int x, int y, CRect* clip, CImage* image, unsigned short colour);
    int Print(const char* text, int x, int y, CImage* image, unsigned short colour,
              CRect* clip = nullptr);
    int PrintDrop(const char* text, int x, int y, CImage* image, unsigned short colour,
                  CRect* clip = nullptr);
    int PrintRight(const char* text, int x, int y, CImage* image, unsigned short colour,
                   CRect* clip = nullptr);
    int PrintDropRight(const char* text, int x, int y, CImage* image, unsigned short colour,
                       CRect* clip = nullptr);
    int PrintCenter(const char* text, int x, int y, CImage* image, unsigned short colour,
                    CRect* clip = nullptr);
    int PrintDropCenter(const char* text, int x, int y, CImage* image, unsigned short colour,
                        CRect* clip = nullptr);

    int Length(const char* text);
    int GetLineBreaks(const char* text, int maxWidth);

    int GetCellHeight() const { return _nCellHeight; }
    int GetCellWidth() const { return _nCellWidth; }
    const CCharRLE* GetGlyph(int character) const { return _pGlyphs[character & 0xFF]; }

    int _nCellWidth = 0;
    CCharRLE* _pGlyphs[256] = {};
    char* _pFileName = nullptr;
    int _nCellHeight = 0;
    CSprite* _pSprites[256] = {};
    bool _bDropShadow = false;

private:
    int SpaceWidth() const;
    int CharWidth(unsigned char c) const;
    void DrawGlyph(const CCharRLE& glyph, int x, int y, const CRect& clip, CImage* image,
                   unsigned short colour);
    int Positioned(const char* text, int x, int y, CImage* image, unsigned short colour,
                   CRect* clip);
};

// A text naming a file, its backslashes shown as slashes: the font and the list boxes read a
// backslash as the start of an escape or a code, which would eat a path's separators.
std::string ShownPath(std::string_view text);

// The fonts by file name; does not own them.
class CFontDB : public CTernary<CFont*> {
public:
    ~CFontDB() override { RemoveAll(); }
    CFont* GetFont(const char* file) { return Get(file); }
    void DeleteData(CFont*) override {}
};

extern CFontDB* gpFontDB;
extern CFont SmallFont;
extern CFont BoldFont;
extern CFont LargeFont;
extern CFont Font20;
extern CFont ExtraTinyFont;

// Start-up's part: the registry and the five fonts with their picture characters.
void InitFonts();
// Shutdown's part: the registry and the picture characters of the first four fonts.
void ShutDownFonts();
