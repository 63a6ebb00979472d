// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "mime/message.h"
#include "stores/entry_header.h"
#include "text/locale.h"

namespace lettora::mime {
namespace {

// Feeds header lines or whole message texts to Message and checks the values it takes from them.
// The direct tests go through processLines, which empties the message, adds the lines as they
// stand and then interprets them together with processHeaders, so one Message can serve several
// cases in a row. The list row tests work differently: they read one text twice, once whole and
// once through loadListFields, and compare the two EmlHeader values that fillHeaderFromMessage
// makes. Their rows therefore hold no expected values.
void processLines(Message& message, std::initializer_list<const char*> lines) {
  message.clear();
  for (const char* line : lines) message.headers().addLine(line);
  message.processHeaders();
}

TEST(MessageHeaders, ContentTypeCharsetAndBoundary) {
  Message message;
  processLines(message, {"Subject: x"});
  // Without any Content-Type field the defaults apply: plain text in us-ascii, and attachments in
  // the UUE style instead of MIME.
  EXPECT_EQ(message.contentType(), "text/plain");
  EXPECT_EQ(message.charSet(), "us-ascii");
  EXPECT_EQ(message.encoding(), MessageEncoding::PlainText);
  EXPECT_EQ(message.attachmentEncoding(), "UUE");

  processLines(message, {"Content-Type: text/html"});
  EXPECT_EQ(message.charSet(), "us-ascii");

  processLines(message, {"MIME-Version: 1.0",
                         "Content-Type: multipart/mixed; boundary=\"b1\"; charset=utf-8"});
  EXPECT_EQ(message.contentType(), "multipart/mixed");
  EXPECT_EQ(message.charSet(), "utf-8");
  EXPECT_EQ(message.mimeBoundary().boundary(), "b1");
  // This boundary comes from the message's own header and not from a part, so its parent index is
  // -1.
  EXPECT_EQ(message.mimeBoundary().parentPart(), -1);
  EXPECT_EQ(message.encoding(), MessageEncoding::Mime);
  EXPECT_EQ(message.attachmentEncoding(), "MIME");

  processLines(message, {"Content-Type: multipart/mixed; boundary=b2"});
  // The us-ascii default does not reach a multipart: text/html without a charset gave "us-ascii"
  // above, multipart/mixed without one gives an empty string.
  EXPECT_EQ(message.charSet(), "");
}

TEST(MessageHeaders, FieldsAreDecodedOrKeptRaw) {
  Message message;
  processLines(message, {"Subject: =?utf-8?Q?Gr=C3=BC=C3=9Fe?= aus",
                         "From: =?utf-8?Q?J=C3=B6rg?= <joerg@example.com>",
                         "To: a@example.com, \"B, C\" <bc@example.com>",
                         "Message-Id: abc@host", "In-Reply-To: <x@y>",
                         "Organization: =?utf-8?Q?raw?=", "Newsgroups: a.b, \"c,d\", ,e",
                         "Sender: =?utf-8?Q?S?= <s@example.com>",
                         "Return-Receipt-To: r@example.com",
                         "Date: Tue, 5 Jan 2021 10:00:00 +0100"});
  EXPECT_EQ(message.subject(), "Grüße aus");
  ASSERT_EQ(message.fromList().size(), 1u);
  EXPECT_EQ(message.fromList()[0].name(), "Jörg");
  EXPECT_EQ(message.fromList()[0].address(), "joerg@example.com");
  // The comma inside the quoted name "B, C" separates nothing, so the field holds two addresses
  // and not three.
  EXPECT_EQ(message.recipients().size(), 2u);
  // A bare id gets its angle brackets added, while the In-Reply-To value that already has them is
  // not wrapped twice.
  EXPECT_EQ(message.msgId(), "<abc@host>");
  EXPECT_EQ(message.inReplyTo(), "<x@y>");
  EXPECT_EQ(message.organization(), "=?utf-8?Q?raw?=");
  // Only commas outside quotes split the list. The quotes stay in the entry, blanks around an
  // entry go, and the blank entry between the last two commas is dropped, which leaves three.
  EXPECT_EQ(message.newsGroups(), (std::vector<Bytes>{"a.b", "\"c,d\"", "e"}));
  EXPECT_EQ(message.sender().name(), "=?utf-8?Q?S?=");  // the sender's name is not decoded
  EXPECT_EQ(message.receiptRecipient().address(), "r@example.com");
  // 10:00 at +0100 is 09:00 UTC: 1609804800 for the start of 5 January 2021 plus 9 * 3600 = 32400.
  EXPECT_EQ(message.date().utcSeconds(), 1609837200);
}

struct PriorityCase : fixtures::NamedRow {
  // A complete header line, or "" for a message that has no priority field.
  const char* field;
  MessagePriority priority;
};

class Priority : public testing::TestWithParam<PriorityCase> {};

TEST_P(Priority, ComesFromTheFirstPriorityField) {
  Message message;
  if (*GetParam().field) {
    processLines(message, {GetParam().field});
  } else {
    // The row without a priority field still reads one unrelated field, so Normal comes from a
    // real header and no empty line goes to addLine.
    processLines(message, {"Subject: none"});
  }
  EXPECT_EQ(message.priority(), GetParam().priority);
}

// X-Priority counts downwards, 1 being the highest, and text after the number does no harm. A
// number out of range such as 9, or a word such as "soon", falls back to Normal. The Importance
// and Priority rows use words and give only the two extremes, so "Importance: High" is Highest and
// not High.
INSTANTIATE_TEST_SUITE_P(
    MessageHeaders, Priority,
    testing::Values(PriorityCase{"None", "", MessagePriority::Normal},
                    PriorityCase{"XPriorityHighest", "X-Priority: 1 (Highest)", MessagePriority::Highest},
                    PriorityCase{"XPriorityTwo", "X-Priority: 2", MessagePriority::High},
                    PriorityCase{"XPriorityFive", "X-Priority: 5", MessagePriority::Lowest},
                    PriorityCase{"OutOfRange", "X-Priority: 9", MessagePriority::Normal},
                    PriorityCase{"NotANumber", "X-Priority: soon", MessagePriority::Normal},
                    PriorityCase{"ImportanceLow", "Importance: low", MessagePriority::Lowest},
                    PriorityCase{"ImportanceHigh", "Importance: High", MessagePriority::Highest},
                    PriorityCase{"NonUrgent", "Priority: non-urgent", MessagePriority::Lowest},
                    PriorityCase{"Urgent", "Priority: urgent", MessagePriority::Highest},
                    PriorityCase{"MsMail", "X-MSMail-Priority: Normal", MessagePriority::Normal}),
    fixtures::rowName<PriorityCase>);

// The fields of a list row, read alone, come out as a whole header's reading gives them.
struct ListFieldsCase : fixtures::NamedRow {
  Bytes text;
};

class ListFields : public testing::TestWithParam<ListFieldsCase> {};

// The whole reading is the reference here, so a change in how both readings treat a field goes
// unnoticed; this test guards only against the two drifting apart.
TEST_P(ListFields, AreThoseOfTheWholeHeader) {
  const text::Locale& locale = text::Locale::classic();
  Message whole;
  whole.loadFromText(GetParam().text, true);
  stores::EmlHeader expected;
  stores::fillHeaderFromMessage(expected, whole, locale);
  Message listed;
  // The message is used before on purpose: loadListFields must replace everything from the earlier
  // text. The first row has no Subject and the folded one no From, so a leftover "a message read
  // before" or x@y would show up as a difference.
  listed.loadFromText("Subject: a message read before\r\nFrom: x@y\r\n\r\n", true);
  listed.loadListFields(HeaderBlockView(GetParam().text));
  stores::EmlHeader header;
  stores::fillHeaderFromMessage(header, listed, locale);
  EXPECT_EQ(header, expected);
  // Two empty headers would be equal too, so each row must yield at least a sender or a subject.
  EXPECT_FALSE(expected.from.empty() && expected.subject.empty());
}

// The rows aim at places where two parsers easily disagree: commas within quotes and groups,
// folded lines, a lone CR inside a subject, a header that ends without an empty line, repeated
// fields and a name that merely begins with "To". The last row has a Subject after the empty line,
// which belongs to the body.
INSTANTIATE_TEST_SUITE_P(
    Headers, ListFields,
    testing::Values(
        ListFieldsCase{{"AddressListsOfEveryForm"},
                       "From: \"Smith, John\" <js@example.com>\r\n"
                       "To: Team: a@x.example, \"B (b)\" <b@x.example>;, <>, (comment) c@x\r\n"
                       "Cc: =?UTF-8?B?RnJhbsOnb2lzZQ==?= <f@x.example>,   , \"\\\"q\\\"\" <q@x>\r\n"
                       "Bcc: user name@host, @, \"\" <>\r\n"
                       "Reply-To: <r@x.example> trailing\r\n"
                       "Sender: S <s@x.example>\r\n\r\nbody\r\n"},
        ListFieldsCase{{"EncodedWordsAndEightBitText"},
                       "Subject: =?ISO-8859-1?Q?caf=E9?= =?ISO-8859-1?Q?_au_lait?= and "
                       "=?utf-8?B?4oKs?=\r\nFrom: Gr\xFC\xDF <g@x.example>\r\n\r\n"},
        ListFieldsCase{{"FoldedFields"},
                       "Subject: a long\r\n subject\r\n\tfolded\r\nTo: a@x,\r\n  b@x\r\n"
                       "Date: Tue, 5 Jan 2021\r\n 10:00:00 +0100\r\n\r\n"},
        ListFieldsCase{{"OddLineEndings"},
                       "Subject: lone\rCR\nFrom: a@x\r\nX-Priority: 1 (Highest)\n"
                       "Content-Transfer-Encoding: base64\r\n\nbody"},
        ListFieldsCase{{"NoEmptyLineAndRepeatedFields"},
                       "Subject: first\r\nSubject: second\r\nImportance: low\r\n"
                       "X-Priority: 1\r\nFrom: a@x\r\nFrom: b@x"},
        ListFieldsCase{{"NamesInAnyCaseAndLookAlikes"},
                       "SUBJECT: upper\r\nsubject : spaced\r\nFroM: a@x\r\n"
                       "To\xC3\xA9: not to\r\nTo: t@x\r\n\r\n"},
        ListFieldsCase{{"ContinuationsOnlyAfterTheirField"},
                       " Subject: a continuation first\r\nSubject: one\r\nno colon here\r\n"
                       " two\r\nFrom: a@x\r\n\t(b)\r\n\r\nSubject: body\r\n"}),
    fixtures::rowName<ListFieldsCase>);

}  // namespace
}  // namespace lettora::mime
