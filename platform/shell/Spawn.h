#pragma once
// Starting a program without a shell and without waiting for it.

#include <string>
#include <vector>

namespace shell {

// Starts the program file `path` with the argument vector `argv` (argv[0]
// included) and the environment of this process, in a session of its own. A
// middle process starts it and ends at once, so the program is never a child
// of this process and leaves no zombie behind however long it runs. Returns 0
// once the program runs, or the errno of the failed start (ENOENT, EACCES,
// ENOEXEC ...).
int StartDetached(const std::string& path, const std::vector<std::string>& argv);

} // namespace shell
