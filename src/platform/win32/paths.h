#pragma once

// Where the program and its data live, and the conversion between the game's paths (Latin-1,
// backslashes, any letter case) and the file system's (UTF-8, slashes, exact case).

namespace Korva {

// Folder that holds the program, ending in "/" (empty when it cannot be found). The answer is
// a buffer of 1024 characters that every call rewrites.
const char* bundlePath();

// The program's resources folder ("resources" beside it), ending in "/"; computed once.
const char* resourcesPath();

// Creates every missing folder of `path`, outermost first ("~" stands for the home folder);
// stops quietly at the first folder it cannot create.
void CreatePathIfNeeded(const char* path);

} // namespace Korva

namespace Windows {

// Turns every backslash of `text` into "/", in place; null is left alone.
void ConvertBackslashToSlash(char* text);

// The file-system form of a game path: Latin-1 converted to UTF-8, and every component that
// does not exist as written replaced by the entry of its folder that matches it without regard
// to case. The answer stays valid until the next call on the same thread; when the result
// would not fit in 1024 bytes the answer is `gamePath` itself.
const char* GetFileSystemSuitablePath(const char* gamePath);

// The same without the Latin-1 conversion: only the letter case of each component is found
// (the base edition's file opening). The same buffer rules apply.
const char* GetLetterCaseSuitablePath(const char* gamePath);

// The game form of a file-system path: UTF-8 converted to Latin-1. The answer stays valid
// until the next call on the same thread; when the path is not valid UTF-8, holds a character
// Latin-1 lacks or would not fit in 1024 bytes, the answer is `fileSystemPath` itself.
const char* GetGameSuitablePath(const char* fileSystemPath);

} // namespace Windows
