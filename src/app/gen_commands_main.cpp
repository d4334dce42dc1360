// Build tool: writes the page's typed command module generated from the
// routing table (see command_module.h).
//
//   vellicor-gen-commands [OUTPUT.ts]
//
// Without an argument the module goes to standard output. Exits 1 with a
// message when the output cannot be written.
#include <fstream>
#include <iostream>

#include "app/command_module.h"

int main(int argc, char** argv) {
  const std::string text = vellicor::command_module_text(vellicor::routing_table());
  if (argc < 2) {
    std::cout << text;
    return std::cout ? 0 : 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "vellicor-gen-commands: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
