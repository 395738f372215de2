// The save-file tool: prints a save file as JSON, or writes one from JSON, with the game's
// own reader and writer.
//   savetool dump FILE           the record in FILE as JSON on stdout
//   savetool write FILE < JSON   FILE written from the record on stdin
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// Exit status: 0 done, 1 the input could not be used (one line on err), 2 bad usage.
int RunSavetool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace tools
