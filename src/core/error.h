// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace lettora {

// Every failure the core reports carries a message meant for the user; the front ends show
// what().
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened or read as far as its format requires, or that is no regular
// file.
class FileError : public Error {
 public:
  using Error::Error;
};

}  // namespace lettora
