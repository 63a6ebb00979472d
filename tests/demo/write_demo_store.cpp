// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo store, one store of each kind with the same five messages:
//   lettora-demo-store DIR
#include <exception>
#include <iostream>

#include "fixtures/demo_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lettora-demo-store DIR\n";
    return 2;
  }
  try {
    for (const auto& store : lettora::fixtures::writeDemoStore(argv[1]))
      std::cout << store.string() << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
