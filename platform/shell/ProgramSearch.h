#pragma once
// Where a name given to the shell operations points: a program to start, a
// document or address for the desktop's opener, or nothing.

#include <string>
#include <string_view>

namespace shell {

struct TProgramLookup {
    std::string Path; // the program file found; empty when none was
    // 0 when found; else ENOENT (no such file), ENOTDIR (its folder is
    // missing) or EACCES (found, but not a program that may run).
    int Error = 0;
};

// Finds a program as the system's exec-with-search does, without its shell
// fallback: a name with a slash is a path, any other is looked for in the
// folders of PATH, in order (empty entries are skipped).
TProgramLookup FindProgram(std::string_view name);

enum class TOpenKind { otMissing, otProgram, otDocument, otAddress };

struct TOpenTarget {
    TOpenKind Kind = TOpenKind::otMissing;
    // The program file, the document's absolute path or the address as given.
    std::string Path;
    int Error = 0; // for otMissing: the errno of the lookup
};

// What "open" on `file` means: a name without a slash that is a program on
// PATH starts it; otherwise an existing file (a name without a slash is looked
// for in the current folder) starts when it is executable and is a document
// when not (folders included); anything else with a scheme ("https://...",
// "mailto:...") is an address.
TOpenTarget LocateOpenTarget(std::string_view file);

} // namespace shell
