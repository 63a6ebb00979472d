// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli list --sort, filter, save and addresses, run as the built program on a small
// mailbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures/cli_run.h"
#include "fixtures/row_name.h"
#include "fixtures/small_store.h"
#include "fixtures/temp_dir.h"

namespace lettora {
namespace {

using fixtures::jsonLines;
using fixtures::runCli;

// The texts are chosen to give each sort and filter its own answer. The 2000 filler characters
// make mail 2 the largest and mail 3 is the shortest, so the size order is 3, 1, 2. "Pizza" and
// "pizza" stand in the bodies of 2 and 3, and Ann writes 1 and 3.
const std::vector<fixtures::StoreMail> kMails = {
    {"From: Ann <ann@example.com>\nTo: bob@example.com, Carl <carl@example.com>\n"
     "Subject: Re: Q3/Q4 report?\n\nThe figures are in.\n"},
    {"From: dora@example.com\nSubject: Lunch\n\nPizza at noon, long text " +
     std::string(2000, 'x') + "\n"},
    {"From: Ann <ann@example.com>\nSubject: budget\n\nSee the pizza menu.\n"},
};

class StoreWindowCli : public testing::Test {
 protected:
  std::string store() const { return m_store.string(); }
  std::string folder() const { return m_target.path().string(); }

  // Gives the bare names of everything in the target folder, directories included. A set is used
  // because directory_iterator promises no order.
  std::set<std::string> saved() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_target.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Must stay declared before m_store: members are initialized in declaration order, and the
  // initializer of m_store writes into this folder.
  fixtures::TempDir m_dir;
  std::filesystem::path m_store =
      fixtures::writeSmallStore(m_dir, stores::StoreKind::MboxMessage, kMails);
  // Kept apart from the folder with the mailbox, so that saved() does not pick up the store
  // itself.
  fixtures::TempDir m_target;
};

// Keeps the numbers in the order the lines were printed, so a comparison checks sorting as well as
// filtering.
std::vector<int> numbers(const std::string& jsonOut) {
  std::vector<int> result;
  for (const auto& entry : jsonLines(jsonOut)) result.push_back(entry["number"]);
  return result;
}

struct ListCase : fixtures::NamedRow {
  std::vector<std::string> arguments;  // after the command and STORE
  std::vector<int> numbers;
};

// StoreWindowCli already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ListedRows : public StoreWindowCli, public testing::WithParamInterface<ListCase> {};

TEST_P(ListedRows, FollowTheListsOrderAndFilter) {
  std::vector<std::string> arguments = GetParam().arguments;
  // The store goes straight after the command: {"list", "--sort", "5"} becomes list STORE --sort 5
  // --json.
  arguments.insert(arguments.begin() + 1, store());
  arguments.push_back("--json");
  const fixtures::ProcessResult result = runCli(arguments);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(numbers(result.out), GetParam().numbers);
}

// Subjects sort with capitals before small letters: "Lunch", "Re: …", "budget" gives 2, 1, 3.
// Filtering ignores case, as "ANN" finds Ann. A field can be named by position or by its text, and
// "Source" also searches the status header that the mailbox adds to each mail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListedRows,
    testing::Values(
        ListCase{"StoreOrderWithoutSort", {"list"}, {1, 2, 3}},
        ListCase{"SubjectAscending", {"list", "--sort", "5"}, {2, 1, 3}},
        ListCase{"SizeAscending", {"list", "--sort", "8"}, {3, 1, 2}},
        ListCase{"NumberDescending", {"list", "--sort", "0:desc"}, {3, 2, 1}},
        ListCase{"FilterByFieldPosition", {"filter", "--field", "2", "--text", "ANN"}, {1, 3}},
        ListCase{"FilterByFieldText", {"filter", "--field", "Body", "--text", "pizza"}, {2, 3}},
        ListCase{"FilterSourceFindsWhatNoColumnShows",
                 {"filter", "--field", "Source", "--text", "x-mozilla-status"},
                 {1, 2, 3}}),
    fixtures::rowName<ListCase>);

// The selection and the filter both apply: rows 1 and 3 are selected, "pizza" matches 2 and 3, and
// 3 is left. The file name starts with the entry's number in the store, not with a count of the
// saved files.
TEST_F(StoreWindowCli, SaveTakesTheSelectedRowsTheFilterLeaves) {
  const auto result = runCli({"save", store(), "--mode", "eml", "--to", folder(), "--select", "1,3",
                              "--field", "Body", "--text", "pizza"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "1 messages saved to " + folder() + "/\n");
  EXPECT_EQ(saved(), (std::set<std::string>{"3_budget.eml"}));

  // Without a selection or filter every entry is saved. In the names ":", "/" and "?" each become
  // a space, so "Re: Q3/Q4 report?" turns into "Re  Q3 Q4 report ".
  const auto all = runCli({"save", store(), "--mode", "body", "--to", folder()});
  EXPECT_EQ(all.out, "3 messages saved to " + folder() + "/\n");
  EXPECT_EQ(saved(), (std::set<std::string>{"3_budget.eml", "1_Re  Q3 Q4 report .txt",
                                            "2_Lunch.txt", "3_budget.txt"}));
}

TEST_F(StoreWindowCli, SaveReportsAFileItCannotWriteAndGoesOn) {
  // A directory already bearing the file's name makes this one write fail, whatever rights the
  // user running the test has.
  std::filesystem::create_directory(m_target.path() / "2_Lunch.eml");
  const auto result = runCli({"save", store(), "--mode", "eml", "--to", folder()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Cannot write file \"" + folder() + "/2_Lunch.eml\": Is a directory.\n");
  EXPECT_EQ(result.out, "2 messages saved to " + folder() + "/ - 1 failed\n");
  EXPECT_EQ(saved(),
            (std::set<std::string>{"1_Re  Q3 Q4 report .eml", "2_Lunch.eml", "3_budget.eml"}));

  // The second run finds the files of the first. Entries 1 and 3 are written again without --force
  // and count as saved, and entry 2 fails as before.
  const auto json = runCli({"save", store(), "--mode", "eml", "--to", folder(), "--json"});
  EXPECT_EQ(json.exitCode, 1);
  const auto status = nlohmann::json::parse(json.out);
  EXPECT_EQ(status["messages"], 3);
  EXPECT_EQ(status["saved"], 2);
  EXPECT_EQ(status["failed"], 1);
}

TEST_F(StoreWindowCli, SaveAsMailboxReplacesAFileThereOnlyWithForce) {
  const std::string mailbox = folder() + "/all.mbox";
  const auto first = runCli({"save", store(), "--mode", "mbox", "--to", mailbox, "--select", "3"});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.out, "1 messages saved to " + mailbox + "\n");
  EXPECT_EQ(saved(), std::set<std::string>{"all.mbox"});

  const auto again = runCli({"save", store(), "--mode", "mbox", "--to", mailbox});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.err, "File \"" + mailbox + "\" exists; --force replaces it.\n");
  // The refused save must leave the file as it was. It was written from entry 3 alone, so "Lunch"
  // would appear in it only if the second command had written to it.
  EXPECT_EQ(runCli({"list", mailbox, "--json"}).out.find("Lunch"), std::string::npos);

  const auto forced = runCli({"save", store(), "--mode", "mbox", "--to", mailbox, "--force"});
  EXPECT_EQ(forced.exitCode, 0);
  EXPECT_EQ(numbers(runCli({"list", mailbox, "--json"}).out), (std::vector<int>{1, 2, 3}));
}

// Senders and recipients are both collected, in capitals and sorted. Ann wrote two mails but is
// printed once, and an address without a name keeps the "= " with nothing after it.
TEST_F(StoreWindowCli, AddressesPrintsTheSortedEntries) {
  const auto result = runCli({"addresses", store()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "ANN@EXAMPLE.COM = ANN\nBOB@EXAMPLE.COM = \nCARL@EXAMPLE.COM = CARL\n"
            "DORA@EXAMPLE.COM = \n");
}

struct FailureCase : fixtures::NamedRow {
  std::vector<std::string> arguments;  // after the command and STORE
  // 2 for arguments that are wrong in themselves, 1 for well-formed ones that fail on the store or
  // the target.
  int exitCode;
};

class StoreWindowCliFailure : public StoreWindowCli,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(StoreWindowCliFailure, EndsWithItsExitCodeAndOneLine) {
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.insert(arguments.begin() + 1, store());
  const fixtures::ProcessResult result = runCli(arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(result.err.empty());
}

// Column 8 is the last one that can be sorted, so 9 is refused. "2-1" is a range running backwards
// and counts as malformed, while "7" is well formed but names no entry in a store of three, hence
// the different exit codes.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreWindowCliFailure,
    testing::Values(
        FailureCase{"SortColumnOutOfRange", {"list", "--sort", "9"}, 2},
        FailureCase{"SortDirectionUnknown", {"list", "--sort", "3:up"}, 2},
        FailureCase{"FieldUnknown", {"filter", "--field", "Cc", "--text", "x"}, 2},
        FailureCase{"FilterNeedsText", {"filter", "--field", "0"}, 2},
        FailureCase{"SaveModeUnknown", {"save", "--mode", "pdf", "--to", "/tmp"}, 2},
        FailureCase{
            "SelectionMalformed", {"save", "--mode", "eml", "--to", "/tmp", "--select", "2-1"}, 2},
        FailureCase{
            "SelectedEntryMissing", {"save", "--mode", "eml", "--to", "/tmp", "--select", "7"}, 1},
        FailureCase{
            "SaveFolderMissing", {"save", "--mode", "eml", "--to", "/nonexistent/folder"}, 1},
        FailureCase{"MailboxIntoAFolder", {"save", "--mode", "mbox", "--to", "/tmp"}, 1},
        FailureCase{
            "MailboxFolderMissing", {"save", "--mode", "mbox", "--to", "/nonexistent/a.mbox"}, 1}),
    fixtures::rowName<FailureCase>);

}  // namespace
}  // namespace lettora
