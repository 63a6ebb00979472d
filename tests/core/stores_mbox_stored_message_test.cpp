// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "stores/mbox_stored_message.h"

namespace lettora::stores {
namespace {

// Checks mboxStoredMessage with a table of pairs: the lines a mailbox holds after a message's
// "From " line, and the message that must come out of them, compared byte for byte. What has to go
// is the Thunderbird status fields in the header, one ">" before a quoted "From " and a single
// empty line at the end. Other bytes, line breaks included, stay as they were stored.
struct StoredCase : fixtures::NamedRow {
  Bytes lines;  // what follows the "From " line in the mailbox
  Bytes message;
};

class MboxStoredMessage : public testing::TestWithParam<StoredCase> {};

TEST_P(MboxStoredMessage, LosesWhatTheMailboxAdded) {
  EXPECT_EQ(mboxStoredMessage(GetParam().lines), GetParam().message);
}

// Some rows mark the limits: X-Mozilla-Status stays in the body, because the header ended at the
// first empty line, and ">Fromage" keeps its mark because no space follows "From".
INSTANTIATE_TEST_SUITE_P(
    Cases, MboxStoredMessage,
    testing::Values(
        StoredCase{"ThunderbirdStatusFieldsGoInAnyCase",
                   "X-Mozilla-Status: 0001\nx-mozilla-status2: 10000000\nX-Mozilla-Keys: "
                   "                \nSubject: A\n\nBody\n\n",
                   "Subject: A\n\nBody\n"},
        StoredCase{"AFoldedStatusFieldGoesWithItsContinuation",
                   "X-Mozilla-Keys: $label1\n  $label2\nSubject: A\n Folded\n\nBody\n",
                   "Subject: A\n Folded\n\nBody\n"},
        StoredCase{"OtherThunderbirdFieldsAndBodyLinesStay",
                   "X-Account-Key: account1\nX-Mozilla-Statusbar: x\n\nX-Mozilla-Status: 1\n\n",
                   "X-Account-Key: account1\nX-Mozilla-Statusbar: x\n\nX-Mozilla-Status: 1\n"},
        StoredCase{"QuotedFromLinesLoseOneMark",
                   "Subject: A\n\n>From here\n>>From there\n>Fromage\nFrom: x\n\n",
                   "Subject: A\n\nFrom here\n>From there\n>Fromage\nFrom: x\n"},
        StoredCase{"LineBreaksStayAsStored",
                   "X-Mozilla-Status: 0001\r\nSubject: A\r\n\r\nOne\rTwo\r\n\r\n",
                   "Subject: A\r\n\r\nOne\rTwo\r\n"},
        StoredCase{"ALastLineWithoutBreakIsKept", "Subject: A\n\nBody", "Subject: A\n\nBody"},
        StoredCase{"OnlyTheLastEmptyLineGoes", "Subject: A\n\nBody\n\n\n",
                   "Subject: A\n\nBody\n\n"}),
    fixtures::rowName<StoredCase>);

}  // namespace
}  // namespace lettora::stores
