#pragma once
// `roadmorph progress ...`: reads and edits saved progress from the shell, for QA and support.
//
//   progress list             one "KEY VALUE" line per saved key, sorted by key; backslashes and
//                             control characters in KEY are written \\, \n, \r, \t or \xHH
//   progress get KEY          the value alone; a key never saved prints 0, the default the game
//                             reads progress keys with
//   progress set KEY VALUE    VALUE: decimal, optional sign, fits in 32 bits; prints nothing
//   progress reset            deletes every saved key; prints nothing
//
// Exit status: 0 done, 1 the data directory or the store cannot be used (or a change cannot be
// saved: list and get still work on a full disk or a read-only file), 2 bad usage, an empty key or
// a bad value.
#include <iosfwd>
#include <string>
#include <vector>

namespace rm {

// args are the words after `progress`, e.g. {"set", "Coins", "10"}. dataDir is the --data-dir value
// or an already resolved directory; empty means resolve it from the environment as the game does.
/// Runs one progress subcommand on the store in dataDir, writing to out and err; returns the exit status.
int runProgressCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                       std::ostream& err);

}  // namespace rm
