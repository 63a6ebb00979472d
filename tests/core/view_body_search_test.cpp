// SPDX-License-Identifier: GPL-3.0-or-later
// The filter looks for its text part by part; it must decide as searching the whole body text
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_mbox.h"
#include "fixtures/mail_text.h"
#include "mime/message.h"
#include "text/case_fold.h"
#include "view/body_text.h"

namespace lettora::view {
namespace {

const std::vector<std::string> kSearches = {
    "Übersicht", "übersicht",       "sicht",       "Über", "html", "ber</b>",     "=",
    "\r\n",      "sicht\r\nzweite", "Zeile\r\n--", "é",    "",     "not anywhere"};

void expectSameDecisions(BytesView text) {
  mime::Message message;
  message.setAttachmentContent(mime::AttachmentContent::Skip);
  message.loadFromText(text, false);
  const std::string whole = text::upperCaseUtf8(bodyText(message, false));
  for (const std::string& search : kSearches) {
    text::CaseInsensitiveSearch finder(search);
    EXPECT_EQ(bodyTextHolds(message, finder),
              whole.find(text::upperCaseUtf8(search)) != std::string::npos)
        << "searching \"" << search << "\"";
  }
}

constexpr const char* kMails[] = {
    // Quoted-printable soft breaks inside the words, latin-1.
    "MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=b\n\n--b\n"
    "Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: quoted-printable\n"
    "\n=DCber=\nsicht=\n =E9t=E9\n--b\nContent-Type: text/html; charset=windows-1252\n"
    "Content-Transfer-Encoding: "
    "base64\n\nPHA+3D\nxiPmJlcjwvYj5zaWNodCAmYW1wOyDcQkVSU0lDSFQ8L3A+\n--b--\n",
    // Nested multiparts, base64 text cut at odd places, a preamble that is not body text.
    "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=outer\n\npreamble html\n"
    "--outer\nContent-Type: multipart/alternative; boundary=inner\n\n--inner\n"
    "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
    "RGllIMOcYmVyc2ljaHQgw7xi\nZXIgYWxsZXMNCnp3ZWl0ZSBaZWlsZQ0K\n--inner--\n--outer\n"
    "Content-Type: application/pdf; name=a.pdf\nContent-Transfer-Encoding: base64\n\nJVBERg==\n"
    "--outer\nContent-Type: text/plain\n\n--\nlast part\n--outer--\n",
    // One text part that is the whole message, and plain text that is not MIME.
    "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
    "Content-Transfer-Encoding: "
    "base64\n\nRGllIMOcYmVyc2ljaHQgw7xiZXIgYWxsZXMNCnp3ZWl0ZSBaZWlsZQ0K\n",
    ("From: a@example.com\nSubject: plain\n\n\xDC"
     "ber\rsicht\nsicht\nzweite\n"),
};

TEST(BodyTextSearch, DecidesAsTheWholeBodyText) {
  for (const char* mail : kMails) {
    SCOPED_TRACE(mail);
    expectSameDecisions(fixtures::crlf(mail));
  }
}

TEST(BodyTextSearch, DecidesAsTheWholeBodyTextOnGeneratedMessages) {
  for (std::uint64_t index = 0; index < 120; ++index) {
    SCOPED_TRACE("message " + std::to_string(index));
    expectSameDecisions(fixtures::crlf(bench::filterMailboxMessage(index)));
  }
}

}  // namespace
}  // namespace lettora::view
