// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "mime/body_reading.h"
#include "mime/codecs/uu_codec.h"

namespace lettora::mime {

// The raw file name of a line that starts a uuencoded or xxencoded block: "begin " (any
// case), three digits, a space, then the name. Nothing for any other line.
std::optional<BytesView> uuBlockFileName(BytesView line);

// What the line after a "begin" line makes of it. The line itself is given back to the body
// lines, to be read again as the block's first line or as plain text.
struct UuBlockOpening {
  std::optional<UuScheme> scheme;  // a block starts
  DecodeStatus status;             // failed when the block's first line is not encoded
};
UuBlockOpening openUuBlock(BodyReading& reading);

// The encoded lines of a block in plain text, up to its "end" line. A delimiter line of an
// open multipart also ends the block and is left for the plain text that follows.
class UuBlockDecoder final : public PartDecoder {
 public:
  UuBlockDecoder(BodyReading& reading, std::string fileName, UuScheme scheme);

  BytesView field(PartField) const override { return {}; }
  void addExtraHeaders(const HeaderList&, HeaderList&) const override {}
  const std::string& fileName() const override { return m_fileName; }
  std::string_view codingType() const override { return mime::codingType(m_scheme); }
  PartEnd readBody(ByteSink& sink) override;
  // A block ends where its encoded lines end, so they are read all the same.
  PartEnd skipBody() override;

 private:
  BodyReading& m_reading;
  std::string m_fileName;
  UuScheme m_scheme;
};

}  // namespace lettora::mime
