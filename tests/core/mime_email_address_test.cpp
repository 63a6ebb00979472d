// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "fixtures/row_name.h"
#include "mime/email_address.h"

namespace lettora::mime {
namespace {

using fixtures::rowName;

// Feeds tables of address texts to EmailAddressItem, EmailAddressList and decodeAddressNames and
// compares the resulting parts and strings with expected ones. Rows are aggregates filled by
// position: the leading string goes to the NamedRow base and rowName makes the test name from it,
// so the order of the fields must match the rows. Separate tables cover reading, display, list
// splitting, decoding of names and the written form. Each test body builds its own item or list,
// so no state passes between cases.
struct ItemCase : fixtures::NamedRow {
  const char* text;
  const char* itemName;
  const char* address;
  const char* shown;  // the display form read back
};

class AddressText : public ::testing::TestWithParam<ItemCase> {};

TEST_P(AddressText, ReadsNameAndAddressAndShowsThem) {
  const ItemCase& row = GetParam();
  // The item starts with other values so that a part setText leaves alone shows up: BareAddress
  // expects an empty name, not "old name".
  EmailAddressItem item("old name", "old@address");
  item.setText(row.text);
  EXPECT_EQ(item.name(), row.itemName);
  EXPECT_EQ(item.address(), row.address);
  EXPECT_EQ(item.text(), row.shown);
}

// The third string is the name as stored, the last what text() builds from the stored parts, so
// input and display can differ. Backslashes in a closed quoted name are stored as they stand and
// escaped again for display: \"Jo\" is shown as \\\"Jo\\\". In the unterminated "ab\c the
// backslash goes, leaving abc. Comments vanish from both parts, and an address without @ is still
// an address, as postmaster shows.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressText,
    ::testing::Values(
        ItemCase{"NameAndAngleAddress", "John Smith <john@domain>", "John Smith", "john@domain",
                 "John Smith <john@domain>"},
        ItemCase{"BareAddress", "  john.smith@sub.domain.org \r\n", "", "john.smith@sub.domain.org",
                 "john.smith@sub.domain.org"},
        ItemCase{"TrailingCommentIsDropped", "john@domain (John Smith)", "", "john@domain",
                 "john@domain"},
        ItemCase{"NestedCommentStaysOutOfTheAddress", "john@domain (John (Jr) Smith)", "",
                 "john@domain", "john@domain"},
        ItemCase{"CommentBetweenNameAndAddress", "John (Jr) <j@domain>", "John", "j@domain",
                 "John <j@domain>"},
        ItemCase{"QuotedNameWithComma", "\"Smith, John\" <js@domain>", "Smith, John", "js@domain",
                 "\"Smith, John\" <js@domain>"},
        ItemCase{"QuotedNameWithoutBrackets", "\"John\" john@domain", "John", "john@domain",
                 "John <john@domain>"},
        ItemCase{"EscapedQuotesStayInTheQuotedName", "\"John \\\"Jo\\\" Smith\" <j@domain>",
                 "John \\\"Jo\\\" Smith", "j@domain",
                 "\"John \\\\\\\"Jo\\\\\\\" Smith\" <j@domain>"},
        ItemCase{"EscapeInUnterminatedQuote", "\"ab\\c", "abc", "", "abc <>"},
        ItemCase{"QuotedLocalPart", "<\"john smith\"@domain>", "", "john smith@domain",
                 "<\"john smith\"@domain>"},
        ItemCase{"NameEqualToAddress", "a@domain <a@domain>", "a@domain", "a@domain", "<a@domain>"},
        ItemCase{"AtAfterTheBracketsJoinsTheName", "Name <x> y@z", "Namey@z", "x",
                 "\"Namey@z\" <x>"},
        ItemCase{"EmptyBrackets", "<>", "", "", ""}, ItemCase{"Blank", " \t ", "", "", ""},
        ItemCase{"NoSpecialCharacterIsAnAddress", "postmaster", "", "postmaster", "postmaster"},
        ItemCase{"EncodedWordsStayEncoded", "=?UTF-8?B?SsO2cmc=?= <j@domain>",
                 "=?UTF-8?B?SsO2cmc=?=", "j@domain", "=?UTF-8?B?SsO2cmc=?= <j@domain>"},
        ItemCase{"NonAsciiNameIsQuoted", "Jörg <j@domain>", "Jörg", "j@domain",
                 "\"Jörg\" <j@domain>"},
        // Near the common plain forms, each with one thing the reader does not keep as it stands.
        ItemCase{"DoubleSpaceInNameIsOne", "John  Smith <j@domain>", "John Smith", "j@domain",
                 "John Smith <j@domain>"},
        ItemCase{"TabInNameStays", "John\tSmith <j@domain>", "John\tSmith", "j@domain",
                 "\"John\tSmith\" <j@domain>"},
        ItemCase{"BlanksAroundDomainDotsDropped", "John <j @ domain . org >", "John",
                 "j @domain.org", "John <\"j \"@domain.org>"},
        ItemCase{"QuotedNameIsTrimmed", "\" Smith <S> \"  <s@domain>", "Smith <S>", "s@domain",
                 "\"Smith <S>\" <s@domain>"},
        ItemCase{"WordAfterQuotedNameJoinsIt", "\"Smith\" John <j@domain>", "SmithJohn",
                 "j@domain", "SmithJohn <j@domain>"},
        ItemCase{"ControlInBareAddressDropped", "a@b.\x01" "c", "", "a@b.c", "a@b.c"}),
    rowName<ItemCase>);

// Name and address go straight to the constructor, so these rows test the display form without the
// reader.
struct ShownCase : fixtures::NamedRow {
  const char* itemName;
  const char* address;
  const char* shown;
};

class DisplayForm : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DisplayForm, QuotesWhatIsNoAtom) {
  const ShownCase& row = GetParam();
  EXPECT_EQ(EmailAddressItem(row.itemName, row.address).text(), row.shown);
}

// A local part that needs quoting brings the angle brackets with it even when there is no name:
// john smith@domain becomes <"john smith"@domain>. The split is at the last @, so a@b@domain has
// the local part a@b, which is then quoted. A name that equals the address, ignoring case, is left
// out but the brackets stay. A name without an address still shows empty brackets, while two empty
// parts give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayForm,
    ::testing::Values(
        ShownCase{"AddressOnly", "", "a@domain", "a@domain"},
        ShownCase{"NameOfAtoms", "John O'Neil-Smith", "j@domain", "John O'Neil-Smith <j@domain>"},
        ShownCase{"NameWithSpecials", "Say \"Hi\" \\o/", "j@domain",
                  "\"Say \\\"Hi\\\" \\\\o/\" <j@domain>"},
        ShownCase{"NameEqualsAddressIgnoringCase", "A@Domain", "a@domain", "<a@domain>"},
        ShownCase{"NameWithoutAddress", "John", "", "John <>"}, ShownCase{"Nothing", "", "", ""},
        ShownCase{"DotAtomLocalPart", "", "j.smith@domain", "j.smith@domain"},
        ShownCase{"LocalPartWithSpace", "", "john smith@domain", "<\"john smith\"@domain>"},
        ShownCase{"LocalPartWithQuote", "", "a\"b@domain", "<\"a\\\"b\"@domain>"},
        ShownCase{"SplitAtTheLastAt", "", "a@b@domain", "<\"a@b\"@domain>"},
        ShownCase{"NoAtWithName", "N", "no at", "N <\"no at\">"}),
    rowName<ShownCase>);

// Without an @ both parts are empty, so user() does not return postmaster; only the whole address
// holds it.
TEST(EmailAddressItem, UserAndDomainSplitAtTheLastAt) {
  const EmailAddressItem twoAts("", "a@b@domain");
  EXPECT_EQ(twoAts.user(), "a@b");
  EXPECT_EQ(twoAts.domain(), "domain");
  const EmailAddressItem noAt("", "postmaster");
  EXPECT_EQ(noAt.user(), "");
  EXPECT_EQ(noAt.domain(), "");
  const EmailAddressItem emptyUser("", "@domain");
  EXPECT_EQ(emptyUser.user(), "");
  EXPECT_EQ(emptyUser.domain(), "domain");
}

struct ListCase : fixtures::NamedRow {
  const char* value;
  std::size_t count;
  const char* shown;  // emailAddresses()
};

class AddressList : public ::testing::TestWithParam<ListCase> {};

TEST_P(AddressList, SplitsTheFieldIntoItems) {
  const ListCase& row = GetParam();
  EmailAddressList list;
  // This item must be gone afterwards: setEmailAddresses replaces the content instead of
  // appending, which the rows expecting 0 items depend on.
  list.add({"stale", "stale@domain"});
  list.setEmailAddresses(row.value);
  // The count is checked apart from the text because an empty item shows as nothing: "<>" gives
  // size 1 and an empty string.
  EXPECT_EQ(list.size(), row.count);
  EXPECT_EQ(list.emailAddresses(), row.shown);
}

// Commas inside quotes or comments do not separate, and an escaped quote does not close the quoted
// name. A semicolon separates like a comma but is shown as a comma. Group names are dropped and
// their members kept, so "friends: a@domain, b@domain;" gives two items. Blank entries are
// skipped, and "<>" after a comma adds nothing although "<>" alone counts as one item.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressList,
    ::testing::Values(
        ListCase{"CommaInQuotedName", "\"Smith, John\" <js@domain>, info@domain", 2,
                 "\"Smith, John\" <js@domain>, info@domain"},
        ListCase{"CommaInComment", "a@domain (Smith, John), b@domain", 2, "a@domain, b@domain"},
        ListCase{"EscapedQuoteInQuotedName", "\"a\\\" b, c\" <x@y>, z@w", 2,
                 "\"a\\\\\\\" b, c\" <x@y>, z@w"},
        ListCase{"EmptyGroup", "undisclosed-recipients:;", 0, ""},
        ListCase{"GroupMembers", "friends: a@domain, b@domain;", 2, "a@domain, b@domain"},
        ListCase{"GroupEndKeepsEmptyItem", "group: <>;", 1, ""},
        ListCase{"SemicolonSeparated", "a@domain; Bob <b@domain>", 2, "a@domain, Bob <b@domain>"},
        ListCase{"EmptyBracketsAlone", "<>", 1, ""},
        ListCase{"EmptyBracketsAfterComma", "a@domain, <>", 1, "a@domain"},
        ListCase{"EmptyEntries", " a@domain,, ,b@domain, ", 2, "a@domain, b@domain"},
        ListCase{"OneNamedAddress", "Mary <m@domain>", 1, "Mary <m@domain>"},
        ListCase{"Empty", "", 0, ""}, ListCase{"Blank", " \t\r\n", 0, ""}),
    rowName<ListCase>);

struct DecodeCase : fixtures::NamedRow {
  const char* value;
  const char* itemName;
  const char* address;
};

class DecodeAddressNames : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeAddressNames, DecodesNamesToText) {
  const DecodeCase& row = GetParam();
  const EmailAddressList list = decodeAddressNames(row.value);
  // ASSERT ends the test on a wrong count, since the next lines index list[0] and need an item
  // there.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name(), row.itemName);
  EXPECT_EQ(list[0].address(), row.address);
}

// Unlike setText, which keeps encoded words as they are, this decodes them. Quotes that appear
// only after decoding still count: =22Bob=22_Jones becomes "Bob" Jones, of which Bob remains. The
// raw byte F6 is not valid UTF-8 here and is read as Windows-1252, giving ö in the name and in the
// address alike.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeAddressNames,
    ::testing::Values(
        DecodeCase{"EncodedWord", "=?UTF-8?B?SsO2cmc=?= <j@domain>", "Jörg", "j@domain"},
        DecodeCase{"QuotedEncodedName", "=?utf-8?Q?=22Bob=22_Jones?= <b@domain>", "Bob",
                   "b@domain"},
        DecodeCase{"UnclosedQuoteInEncodedName", "=?utf-8?Q?=22Bob?= <b@domain>", "Bob",
                   "b@domain"},
        DecodeCase{"RawUtf8", "J\xC3\xB6rg <j@domain>", "Jörg", "j@domain"},
        DecodeCase{"RawWindows1252", "\"J\xF6rg\" <j\xF6@domain>", "Jörg", "jö@domain"}),
    rowName<DecodeCase>);

struct WrittenCase : fixtures::NamedRow {
  const char* itemName;
  const char* address;
  // The letter of the encoded-word form, 'Q' or 'B'; it has no effect on names that need no
  // encoding.
  char encoding;
  const char* written;
};

class WrittenForm : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenForm, QuotesAsciiNamesAndEncodesOthers) {
  const WrittenCase& row = GetParam();
  EXPECT_EQ(EmailAddressItem(row.itemName, row.address).writtenForm(row.encoding, "utf-8"),
            row.written);
}

// Plain ASCII names are quoted here even when they are mere atoms, where text() would leave John
// Smith bare. Encoding works word by word: in "Jörg, Smith" only the first word is encoded, its
// comma as =2C, and nothing is quoted. A control character also forces encoding: bytes 41 01 42
// give QQFC. That literal is split because \x01B would read the B as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenForm,
    ::testing::Values(
        WrittenCase{"AddressOnly", "", "a@domain", 'Q', "a@domain"},
        WrittenCase{"AsciiNameIsQuoted", "John Smith", "j@domain", 'Q',
                    "\"John Smith\" <j@domain>"},
        WrittenCase{"QuotesAndBackslashesEscaped", "Say \"Hi\" \\o/", "j@domain", 'Q',
                    "\"Say \\\"Hi\\\" \\\\o/\" <j@domain>"},
        WrittenCase{"NonAsciiNameQ", "Jörg", "j@domain", 'Q', "=?utf-8?Q?J=C3=B6rg?= <j@domain>"},
        WrittenCase{"NonAsciiNameB", "Jörg", "j@domain", 'B', "=?utf-8?B?SsO2cmc=?= <j@domain>"},
        WrittenCase{"SpecialsInEncodedName", "Jörg, Smith", "j@domain", 'Q',
                    "=?utf-8?Q?J=C3=B6rg=2C?= Smith <j@domain>"},
        WrittenCase{"ControlCharacterIsEncoded",
                    "A\x01"
                    "B",
                    "t@domain", 'B', "=?utf-8?B?QQFC?= <t@domain>"}),
    rowName<WrittenCase>);

TEST(EmailAddressList, FromListIsWrittenWithAddressesAsMissingNames) {
  EmailAddressList from;
  from.setEmailAddresses("a@domain, Bob <b@domain>");
  // Must follow setEmailAddresses, which replaces the items. Bob keeps his name, and the unnamed
  // item gets its address as name; writtenForm then writes that name, although text() would drop
  // one equal to the address.
  from.nameUnnamedItemsByAddress();
  EXPECT_EQ(from[0].name(), "a@domain");
  EXPECT_EQ(from.writtenForm('Q', "utf-8"), "\"a@domain\" <a@domain>, \"Bob\" <b@domain>");
}

}  // namespace
}  // namespace lettora::mime
