// The command-line driver: runs commands through the same dispatcher and
// state as the window, for tests and for trying things by hand.
//
//   vellicor-cli call NAME 'JSON'   prints the reply value as JSON and exits 0,
//                                   or prints the error (AppError object or
//                                   the channel's plain text) and exits 1;
//   vellicor-cli run                reads "NAME JSON" lines from standard
//                                   input and prints one envelope line per
//                                   reply ({"ok":true,"value":...} or
//                                   {"ok":false,"error":...}); events are
//                                   printed as {"event":NAME,"payload":...}.
// In run mode replies are printed in the order the input lines came, each
// after its command has answered; a missing JSON part counts as {}.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vellicor {

int cli_main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vellicor
