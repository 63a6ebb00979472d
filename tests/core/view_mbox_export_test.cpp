// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "error.h"
#include "fixtures/dbx_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/scoped_time_zone.h"
#include "fixtures/small_store.h"
#include "fixtures/temp_dir.h"
#include "stores/byte_source.h"
#include "view/mbox_export.h"
#include "view/mboxrd_entry.h"

namespace lettora::view {
namespace {

using fixtures::StoreMail;
using stores::StoreKind;

using stores::readWholeFile;

// Exports the rows of small stores to mbox files in temporary folders and checks the bytes
// written, the result and what is left on disk. Window holds the chain a test needs: a store, the
// list with its checked rows, the loader that reads entries, and a folder for the output.
// exportMbox takes the list and the loader, writes to the target and reports through the
// callbacks, which the tests also use to step in while it runs. The first tests cover the
// separator line and the content, including reading the mailbox back; the later ones cover
// existing targets, cancelling, failed writes and a refused folder. This helper lists a folder, so
// that a leftover working file would show up beside the mailbox.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A store window over a small store with every row checked, exporting into a folder of its own.
struct Window {
  Window(StoreKind kind, const std::vector<StoreMail>& mails) : opened(kind, mails) {
    list.checkAll();
  }

  // Without callbacks nothing is asked or reported, and the result is all a test gets. The rows
  // stay checked, so one Window can export more than once.
  SaveResult exportTo(MboxTarget target, const SaveCallbacks& callbacks = {}) {
    return exportMbox(list, loader, std::move(target), callbacks);
  }
  std::string file(const std::string& name) const { return (folder.path() / name).string(); }

  // Has to stay first: the list and the loader are initialised from its store in declaration
  // order, and they are destroyed before it.
  fixtures::OpenedStore opened;
  StoreView list{opened.store};
  EntryLoader loader{opened.store};
  // Apart from the folder of the store, since an export beside the store is refused.
  fixtures::TempDir folder;
};

// The sender address and date handed to mboxFromLine, with the exact line expected, which carries
// no line break.
struct FromLineCase : fixtures::NamedRow {
  std::string address;
  DateTime date;
  std::string line;
};

class MboxFromLine : public testing::TestWithParam<FromLineCase> {};

TEST_P(MboxFromLine, CarriesTheSenderAndTheDateInUtc) {
  // Local time would show 09:15 here.
  const fixtures::ScopedTimeZone zone("Europe/Berlin");
  EXPECT_EQ(mboxFromLine(GetParam().address, GetParam().date), GetParam().line);
}

const DateTime kMonday = DateTime::fromUtcSeconds(1609748100);  // 2021-01-04 08:15:00 UTC

// Day numbers are padded with a blank to two places, as asctime does, hence the two blanks in "Jan
// 4". Blanks also separate the fields of the line, so an address that contains one is replaced by
// MAILER-DAEMON, just like an empty address. A missing date becomes the start of 1970, so the line
// keeps its form.
INSTANTIATE_TEST_SUITE_P(
    Cases, MboxFromLine,
    testing::Values(FromLineCase{"AddressAndAsctimeDate", "ann@example.com", kMonday,
                                 "From ann@example.com Mon Jan  4 08:15:00 2021"},
                    FromLineCase{"TwoDigitDay", "a@b", DateTime::fromUtcSeconds(1797777354),
                                 "From a@b Sun Dec 20 14:35:54 2026"},
                    FromLineCase{"NoAddress", "", kMonday,
                                 "From MAILER-DAEMON Mon Jan  4 08:15:00 2021"},
                    FromLineCase{"AddressWithABlank", "\"a b\"@example.com", kMonday,
                                 "From MAILER-DAEMON Mon Jan  4 08:15:00 2021"},
                    FromLineCase{"NoDate", "ann@example.com", DateTime(),
                                 "From ann@example.com Thu Jan  1 00:00:00 1970"}),
    fixtures::rowName<FromLineCase>);

TEST(MboxExport, WritesEachMessageAfterItsFromLineQuotedAndFollowedByAnEmptyLine) {
  // The two messages differ where the writer has to decide: CRLF against LF, no line break at the
  // end against one, and a From field with a date against a lone Sender without one.
  Window window(StoreKind::EmlFile,
                {StoreMail("From: Ann <ann@example.com>\r\nDate: Mon, 04 Jan 2021 09:15:00 +0100"
                           "\r\n\r\nFrom me\r\n>From you"),
                 StoreMail("Sender: cy@example.com\n\nHi\n")});
  const SaveResult result = window.exportTo({window.file("out.mbox")});
  // Each body line that starts with From, with or without > signs before it, gains one more >, so
  // a reader can take exactly one off again. The first message ends without a line break and gets
  // two: one to end its line and one for the empty line. The second already ends with a break and
  // gets one. Added lines end in LF, while the CRLF inside the message stays.
  EXPECT_EQ(readWholeFile(window.file("out.mbox")),
            "From ann@example.com Mon Jan  4 08:15:00 2021\n"
            "From: Ann <ann@example.com>\r\nDate: Mon, 04 Jan 2021 09:15:00 +0100\r\n\r\n"
            ">From me\r\n>>From you\n\n"
            "From cy@example.com Thu Jan  1 00:00:00 1970\nSender: cy@example.com\n\nHi\n\n");
  EXPECT_EQ(result.statusText(), "2 messages saved to " + window.file("out.mbox"));
}

struct RoundTripCase : fixtures::NamedRow {
  std::vector<Bytes> messages;
};

class MboxRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Exported and opened again as a mailbox, every message is the one that was exported.
TEST_P(MboxRoundTrip, GivesBackTheMessagesAsStored) {
  const std::vector<Bytes>& messages = GetParam().messages;
  Window window(StoreKind::EmlFile, std::vector<StoreMail>(messages.begin(), messages.end()));
  window.exportTo({window.file("out.mbox")});

  stores::Store exported;
  exported.openFile(window.file("out.mbox"), StoreKind::MboxMessage);
  // Stops the test here, because the loop indexes the entries by the number of messages. A From
  // line in a body that was taken for a separator would show up as a surplus entry.
  ASSERT_EQ(exported.entries().size(), messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    // Compares the stored bytes, so the > signs and the empty line added by the export must be
    // gone again.
    EXPECT_EQ(exported.storedMessage(exported.entries()[i]), messages[i]) << i;
    // Catches a header that starts at the wrong place: the first case has a second Subject line in
    // its body, right after a line that looks like a separator.
    EXPECT_EQ(exported.entries()[i].header.subject,
              window.opened.store.entries()[i].header.subject);
  }
  EXPECT_TRUE(exported.problems().empty());
}

// Every message here ends with a line break. The export adds a missing one, so "B" and "B" with a
// break give the same bytes and could not be told apart afterwards. Of the empty lines at the end
// of the CrLf case, just the one added by the export may be removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MboxRoundTrip,
    testing::Values(
        RoundTripCase{"FromLinesInTheBody",
                      {"Subject: One\n\nFrom the start\n\nFrom a@b Mon Jan  4 08:15:00 2021\n"
                       "Subject: not a header\n",
                       "Subject: Two\n\n>From quoted\n>>>From deeper\n"}},
        RoundTripCase{"ThunderbirdAccountFieldFirst",
                      {"X-Account-Key: account1\nSubject: One\n\nBody\n", "Subject: Two\n\nBody\n",
                       "X-UIDL: 7\nSubject: Three\n\nBody\n"}},
        RoundTripCase{"CrLfAndEmptyLinesAtTheEnd",
                      {"Subject: One\r\n\r\nBody\r\n\r\n\r\n", "Subject: Two\r\n\r\n"}},
        RoundTripCase{"LoneCrAndEightBitText",
                      {"Subject: Gr\xC3\xBC\xC3\x9F"
                       "e\n\nOne\rTwo\xFF\n",
                       "Subject: B\n\nX\n"}}),
    fixtures::rowName<RoundTripCase>);

TEST(MboxExport, DatesAMessageWithoutDateFieldByWhenOutlookExpressReceivedIt) {
  fixtures::DbxMessage received;
  received.text = "From: ann@example.com\r\nSubject: A\r\n\r\nB\r\n";
  received.index = 1;
  // Counts steps of 100 nanoseconds from 1601. That makes 13253932800 seconds; less the
  // 11644473600 up to 1970 it is 1609459200, the first second of 2021 in UTC.
  received.receivedFileTime = 132'539'328'000'000'000ULL;  // 2021-01-01 00:00 UTC
  const fixtures::TempDir dir;
  stores::Store store;
  store.openFile(dir.write("Inbox.dbx", fixtures::writeDbx({received}).bytes),
                 StoreKind::OutlookExpress);
  StoreView list(store);
  list.checkAll();
  EntryLoader loader(store);
  // A second folder, because the store lies in the first one and no mailbox may be written beside
  // it.
  const fixtures::TempDir out;
  exportMbox(list, loader, {(out.path() / "out.mbox").string()}, {});
  EXPECT_TRUE(readWholeFile(out.path() / "out.mbox")
                  .starts_with("From ann@example.com Fri Jan  1 00:00:00 2021\n"));
}

// Other readers would take the old separator for the first line of the header.
TEST(MboxExport, LeavesOutTheSeparatorAMessageFileKeptFromItsMailbox) {
  Window window(StoreKind::EmlFile, {StoreMail("From old@example.com Mon Jan  4 08:15:00 2021\n"
                                               "From: Ann <ann@example.com>\nSubject: A\n\nB\n")});
  window.exportTo({window.file("out.mbox")});
  // The new separator is dated 1970 since the message has no Date field; the 2021 date of the
  // dropped line is not taken over.
  EXPECT_EQ(readWholeFile(window.file("out.mbox")),
            "From ann@example.com Thu Jan  1 00:00:00 1970\n"
            "From: Ann <ann@example.com>\nSubject: A\n\nB\n\n");
}

TEST(MboxExport, ATargetThatExistsStaysUnlessReplacingWasConfirmed) {
  Window window(StoreKind::MboxMessage, {StoreMail("Subject: A\n\nBody\n")});
  const std::string target = window.file("out.mbox");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // export looks at the target.
  std::ofstream(target) << "older";
  std::vector<std::string> reported;
  SaveCallbacks callbacks;
  callbacks.fileNotWritten = [&](const std::string& line) { reported.push_back(line); };
  // The target's second value is left out, which means replacing was not confirmed. The refusal
  // comes back as a failed result with a reported line, not as an exception.
  const SaveResult kept = window.exportTo({target}, callbacks);
  EXPECT_EQ(readWholeFile(target), "older");
  EXPECT_EQ(reported,
            std::vector<std::string>{"Cannot write file \"" + target + "\": File exists."});
  EXPECT_EQ(kept.statusText(), "0 messages saved to " + target + " - 1 failed");

  window.exportTo({target, true});
  // The search text starts with a line break because the new separator line comes before the
  // subject.
  EXPECT_NE(readWholeFile(target).find("\nSubject: A\n\nBody\n\n"), Bytes::npos);
  EXPECT_EQ(filesIn(window.folder.path()), std::set<std::string>{"out.mbox"});
}

// A file put at the target while the mailbox is written is not replaced either: the name is
// taken only while it is free.
TEST(MboxExport, AFileThatAppearsMeanwhileIsNotReplaced) {
  Window window(StoreKind::MboxMessage, {StoreMail("Subject: A\n\n"), StoreMail("Subject: B\n\n")});
  const std::string target = window.file("out.mbox");
  SaveCallbacks callbacks;
  callbacks.progress = Progress(
      [&](std::size_t done, std::size_t) {
        // Runs between the two messages: the first is done and the mailbox is not finished, so the
        // name was still free when the export began. With a single message there would be no such
        // moment in the middle.
        if (done == 1) std::ofstream(target) << "planted";
      },
      nullptr);
  const SaveResult result = window.exportTo({target}, callbacks);
  EXPECT_EQ(readWholeFile(target), "planted");
  EXPECT_EQ(result.failed, 1);
  // The one file left is the planted one; what had been written of the mailbox is gone.
  EXPECT_EQ(filesIn(window.folder.path()), std::set<std::string>{"out.mbox"});
}

TEST(MboxExport, CancellingLeavesNoFile) {
  Window window(StoreKind::MboxMessage, {StoreMail("Subject: A\n\n"), StoreMail("Subject: B\n\n")});
  std::atomic<bool> cancel = false;
  SaveCallbacks callbacks;
  // The flag is set once the first message is done, and the export sees it through the pointer
  // before it takes the second. The flag has to outlive the export, so it is a local of the test.
  callbacks.progress =
      Progress([&](std::size_t done, std::size_t) { cancel = done == 1; }, &cancel);
  const SaveResult result = window.exportTo({window.file("out.mbox")}, callbacks);
  EXPECT_TRUE(result.cancelled);
  // One message had been handled before the stop, but none counts as saved because no mailbox was
  // put in place.
  EXPECT_EQ(result.messages, 1);
  EXPECT_EQ(result.saved, 0);
  EXPECT_TRUE(filesIn(window.folder.path()).empty());
}

TEST(MboxExport, AFileThatCannotBeWrittenIsAskedForAgainAndWrittenWhole) {
  Window window(StoreKind::OutlookExpress,
                {StoreMail("Subject: A\n\nBody\n"), StoreMail(""), StoreMail("Subject: C\n\n")});
  std::vector<std::string> problems;
  std::vector<std::string> skipped;
  SaveCallbacks callbacks;
  // The new name goes back through the reference, and returning true asks for another attempt with
  // it. False is not tried here.
  callbacks.askNewFileName = [&](const std::string& problem, std::string& target) {
    problems.push_back(problem);
    target = window.file("second.mbox");
    return true;
  };
  callbacks.entrySkipped = [&](const std::string& line) { skipped.push_back(line); };
  // The folders in this path do not exist, so the first attempt fails whatever the messages hold.
  const std::string missing = window.file("no/such/folder.mbox");
  const SaveResult result = window.exportTo({missing}, callbacks);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Error: Cannot write file \"" + missing +
                             "\": No such file or directory.\r\n\r\nThere is problem with "
                             "saving the mailbox file \"" +
                             missing + "\". Enter please new filename.");
  // The entry without text is reported once, though the rows were read twice.
  EXPECT_EQ(skipped, std::vector<std::string>{"2: No text found."});
  // The one failure is the entry without text. The attempt at the first name is not counted, and
  // the text names the file that was written in the end.
  EXPECT_EQ(result.statusText(),
            "2 messages saved to " + window.file("second.mbox") + " - 1 failed");
  const Bytes written = readWholeFile(window.file("second.mbox"));
  // Shows that the second attempt began again with the first row. This store gives its text with
  // CRLF although the mail was passed with LF; the bare LF after it is the export's empty line.
  // The next separator follows at once, as the entry between them gave nothing, and names
  // MAILER-DAEMON for want of a sender.
  EXPECT_NE(written.find("Subject: A\r\n\r\nBody\r\n\nFrom MAILER-DAEMON"), Bytes::npos);
}

TEST(MboxExport, IsRefusedBesideTheStoreBeforeAnythingIsRead) {
  Window window(StoreKind::MboxMessage, {StoreMail("Subject: A\n\n")});
  const std::filesystem::path beside = window.opened.store.path().parent_path() / "out.mbox";
  // Confirming the replacement does not lift this rule. Unlike a target that exists, it ends in an
  // exception and gives no result to inspect.
  EXPECT_THROW(window.exportTo({beside.string(), true}), Error);
  EXPECT_FALSE(std::filesystem::exists(beside));
}

}  // namespace
}  // namespace lettora::view
