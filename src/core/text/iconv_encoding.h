// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iconv.h>

#include <mutex>
#include <optional>
#include <vector>

#include "error.h"
#include "text/encoding.h"
#include "text/single_byte_table.h"

namespace lettora::text {

// The error for a code page without a converter: "Invalid codepage (n)".
Error invalidCodePage(int codePage);

// Descriptors for one direction of an iconv conversion. A descriptor carries conversion state,
// so each call leases one of its own instead of sharing it between threads.
class IconvPool {
 public:
  // Opens a first descriptor; throws std::system_error when iconv cannot convert this way (a
  // null name included).
  IconvPool(const char* toName, const char* fromName);
  ~IconvPool();
  IconvPool(const IconvPool&) = delete;
  IconvPool& operator=(const IconvPool&) = delete;

  class Lease {
   public:
    explicit Lease(const IconvPool& pool);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    iconv_t get() const { return m_descriptor; }

   private:
    const IconvPool& m_pool;
    iconv_t m_descriptor;
  };

 private:
  iconv_t take() const;
  void giveBack(iconv_t descriptor) const;

  const char* m_toName;
  const char* m_fromName;
  mutable std::mutex m_mutex;
  mutable std::vector<iconv_t> m_idle;
};

// A code page converted by glibc's iconv. Decoding replaces each rejected sequence by U+FFFD,
// skipping one code unit of `unitSize` bytes; encoding writes "?" in place of each character
// the code page lacks. A code page whose every byte stands alone is decoded through a table
// read from the converter once, which gives the converter's text at a fraction of its cost.
class IconvEncoding : public TextEncoding {
 public:
  // Throws lettora::Error "Invalid codepage (n)" when `converterName` is null or iconv lacks it.
  IconvEncoding(int codePage, const char* converterName, std::size_t unitSize = 1);

  int codePage() const override { return m_codePage; }
  std::string decode(BytesView bytes) const override;
  Bytes encode(std::string_view text) const override;

 private:
  int m_codePage;
  std::size_t m_unitSize;
  IconvPool m_decoders;
  IconvPool m_encoders;
  std::optional<SingleByteTable> m_table;
};

}  // namespace lettora::text
