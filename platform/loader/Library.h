#pragma once
// Shared libraries loaded at run time by file name, as the programs load
// the hook library and the back ends only some machines need. A Windows file name stands for the
// platform's own: "KRVHOOK.dll" is libKRVHOOK.so. A name without a folder is looked for beside the
// program first, then in the library path (the program's run path, LD_LIBRARY_PATH, the system's
// folders); a library already loaded is answered again and counted once more.

#include <string>

namespace loader {

using TLibraryHandle = void*;

// Null when the library is not found or cannot be loaded.
TLibraryHandle LoadLibrary(const std::string& fileName);
// Why the last LoadLibrary of this thread answered null.
std::string LastLoadError();
// The address of the export `name`, or null.
void* GetProcAddress(TLibraryHandle library, const char* name);
// Each load is freed once; false for a null handle.
bool FreeLibrary(TLibraryHandle library);

} // namespace loader
