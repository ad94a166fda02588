#pragma once

#include <cstddef>
#include <cstring>

// A tooltip grown line by line in a fixed buffer: a text that does not fit whole keeps only its
// lines that do, and nothing is appended after it.
class CBoundedText {
public:
    CBoundedText(char* buffer, size_t size) : _pBuffer(buffer), _nSize(size)
    {
        if (_nSize > 0)
            _pBuffer[0] = '\0';
    }

    // False once the buffer is full: the text, or its tail, was left out.
    bool Append(const char* text)
    {
        if (_bFull || _nSize == 0 || text == nullptr)
            return false;
        const size_t length = std::strlen(text);
        if (_nUsed + length < _nSize) {
            std::memcpy(_pBuffer + _nUsed, text, length + 1);
            _nUsed += length;
            return true;
        }
        size_t cut = 0;
        for (size_t i = 0; _nUsed + i + 1 < _nSize; ++i)
            if (text[i] == '\n')
                cut = i + 1;
        std::memcpy(_pBuffer + _nUsed, text, cut);
        _nUsed += cut;
        _pBuffer[_nUsed] = '\0';
        _bFull = true;
        return false;
    }
    bool IsFull() const { return _bFull; }

private:
    char* _pBuffer;
    size_t _nSize;
    size_t _nUsed = 0;
    bool _bFull = false;
};
