/*
 * Runs the command-line driver on the process's own arguments and standard streams.
 */
#include <csignal>
#include <iostream>

#include "cli/cli_driver.h"

int main(int argc, char** argv) {
  // With the signal ignored, writing to a closed pipe returns an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vellicor::cli_main(args, std::cin, std::cout, std::cerr);
}
