// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/iconv_encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "text/utf8.h"

namespace lettora::text {
namespace {

constexpr auto kIconvFailed = static_cast<std::size_t>(-1);
constexpr const char* kUtf8 = "UTF-8";

// Runs `in` through `descriptor`, appending to `out`, and ends with the sequence that returns a
// stateful target (ISO-2022-JP, UTF-7, EBCDIC DBCS) to its initial state. At a sequence the
// converter rejects, `replace(out, offset)` appends a stand-in and returns how many input bytes
// it covers; at least one byte is skipped, so damaged input cannot stall the loop.
template <typename Replace>
void convert(iconv_t descriptor, BytesView in, std::string& out, Replace replace) {
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  std::size_t used = out.size();
  out.resize(used + in.size() * 2 + 16);
  bool flushing = false;
  for (;;) {
    char* dst = out.data() + used;
    std::size_t dstLeft = out.size() - used;
    const std::size_t result = flushing ? iconv(descriptor, nullptr, nullptr, &dst, &dstLeft)
                                        : iconv(descriptor, &src, &srcLeft, &dst, &dstLeft);
    used = static_cast<std::size_t>(dst - out.data());
    if (result != kIconvFailed) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (flushing || srcLeft == 0) break;
    // EILSEQ (invalid), EINVAL (cut off at the end) or anything unexpected.
    out.resize(used);
    const std::size_t skip = std::clamp<std::size_t>(replace(out, in.size() - srcLeft), 1, srcLeft);
    src += skip;
    srcLeft -= skip;
    used = out.size();
    out.resize(used + srcLeft * 2 + 16);
  }
  out.resize(used);
}

// The converter's character for each byte, when every byte converts alone to one character
// (or is rejected) and the text of a byte never depends on its neighbours; nothing otherwise.
// Multi-byte and stateful converters leave a lone byte incomplete or give nothing for it.
// glibc's CP1255 and CP1258 also compose a letter with the combining marks after it.
std::optional<SingleByteTable> singleByteTable(const IconvPool& decoders, const char* name) {
  if (std::string_view(name) == "CP1255" || std::string_view(name) == "CP1258") return {};
  const IconvPool::Lease decoder(decoders);
  std::array<char32_t, 256> codePoints{};
  for (std::size_t b = 0; b < codePoints.size(); ++b) {
    iconv(decoder.get(), nullptr, nullptr, nullptr, nullptr);
    char byte = static_cast<char>(b);
    char* src = &byte;
    std::size_t srcLeft = 1;
    std::array<char, 16> text{};
    char* dst = text.data();
    std::size_t dstLeft = text.size();
    if (iconv(decoder.get(), &src, &srcLeft, &dst, &dstLeft) == kIconvFailed) {
      if (errno != EILSEQ) return {};
      codePoints[b] = kReplacementCharacter;
      continue;
    }
    if (iconv(decoder.get(), nullptr, nullptr, &dst, &dstLeft) == kIconvFailed) return {};
    const std::string_view converted(text.data(), static_cast<std::size_t>(dst - text.data()));
    if (converted.empty()) return {};
    std::size_t pos = 0;
    codePoints[b] = nextCodePoint(converted, pos);
    if (pos != converted.size()) return {};
  }
  return SingleByteTable(codePoints);
}

}  // namespace

Error invalidCodePage(int codePage) {
  return Error("Invalid codepage (" + std::to_string(codePage) + ")");
}

IconvPool::IconvPool(const char* toName, const char* fromName)
    : m_toName(toName), m_fromName(fromName) {
  giveBack(take());
}

IconvPool::~IconvPool() {
  for (const iconv_t descriptor : m_idle) iconv_close(descriptor);
}

iconv_t IconvPool::take() const {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_idle.empty()) {
      const iconv_t descriptor = m_idle.back();
      m_idle.pop_back();
      iconv(descriptor, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      return descriptor;
    }
  }
  if (m_toName == nullptr || m_fromName == nullptr) {
    throw std::system_error(EINVAL, std::generic_category(), "iconv_open");
  }
  const iconv_t descriptor = iconv_open(m_toName, m_fromName);
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    throw std::system_error(errno, std::generic_category(), "iconv_open");
  }
  return descriptor;
}

void IconvPool::giveBack(iconv_t descriptor) const {
  const std::lock_guard lock(m_mutex);
  m_idle.push_back(descriptor);
}

IconvPool::Lease::Lease(const IconvPool& pool) : m_pool(pool), m_descriptor(pool.take()) {}

IconvPool::Lease::~Lease() {
  m_pool.giveBack(m_descriptor);
}

IconvEncoding::IconvEncoding(int codePage, const char* converterName, std::size_t unitSize) try
    : m_codePage(codePage),
      m_unitSize(unitSize),
      m_decoders(kUtf8, converterName),
      m_encoders(converterName, kUtf8) {
  if (unitSize == 1) m_table = singleByteTable(m_decoders, converterName);
} catch (const std::system_error&) {
  throw invalidCodePage(codePage);
}

std::string IconvEncoding::decode(BytesView bytes) const {
  std::string text;
  if (m_table) {
    m_table->appendDecoded(bytes, text);
    return text;
  }
  const IconvPool::Lease decoder(m_decoders);
  convert(decoder.get(), bytes, text, [this](std::string& out, std::size_t) {
    appendUtf8(out, kReplacementCharacter);
    return m_unitSize;
  });
  return text;
}

Bytes IconvEncoding::encode(std::string_view text) const {
  const IconvPool::Lease encoder(m_encoders);
  Bytes bytes;
  convert(encoder.get(), text, bytes, [&](std::string& out, std::size_t offset) {
    // The question mark goes through the converter too: EBCDIC writes it as 0x6F, UTF-16 as two
    // bytes, and a stateful target may first need to shift back to ASCII.
    convert(encoder.get(), "?", out, [](std::string&, std::size_t) { return std::size_t{1}; });
    std::size_t end = offset;
    nextCodePoint(text, end);
    return end - offset;
  });
  return bytes;
}

}  // namespace lettora::text
