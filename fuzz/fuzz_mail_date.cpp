// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Date field parser with arbitrary bytes. Every date it reads must be written by the
// formatter in a form that reads back as the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "mime/mail_date.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lettora;
  const BytesView input(reinterpret_cast<const char*>(data), size);
  mime::zoneOffset(input);
  const DateTime date = mime::mailDateToLocal(input);
  // The written offset has whole minutes; local mean time before 1893 does not.
  if (date && date.utcOffsetSeconds() % 60 == 0 &&
      mime::mailDateToLocal(mime::formatMailDate(date)) != date) {
    std::abort();
  }
  return 0;
}
