// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "stores/oe_reader.h"

namespace lettora::stores {

// Entry `index` has no text: asking for its text or its header gives "No text found.".
inline void expectNoTextFound(const OeReader& reader, std::size_t index) {
  SCOPED_TRACE(index);
  for (const bool header : {false, true}) {
    try {
      header ? reader.header(index) : reader.msg(index);
      ADD_FAILURE() << "text of entry " << index;
    } catch (const OeReaderError& e) {
      EXPECT_STREQ(e.what(), "No text found.");
    }
  }
}

}  // namespace lettora::stores
