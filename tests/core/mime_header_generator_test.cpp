// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "error.h"
#include "fixtures/row_name.h"
#include "fixtures/scoped_environment.h"
#include "fixtures/scoped_time_zone.h"
#include "fixtures/temp_dir.h"
#include "fixtures/written_message.h"
#include "mime/encoded_words.h"
#include "mime/header_encoding.h"
#include "mime/mail_date.h"
#include "mime/message.h"

namespace lettora::mime {
namespace {

using fixtures::readHeaderLines;
using fixtures::savedText;
using fixtures::writtenHeader;

// The language comes from LANG alone while these live (the tests run in the "C" locale).
fixtures::ScopedEnvironment language(const char* lang) {
  // LC_ALL and LC_MESSAGES outrank LANG in the usual POSIX lookup, so a value left in either would
  // decide the language instead of lang. Keep the result in a named variable: the setting holds
  // only while that object lives.
  return fixtures::ScopedEnvironment{
      {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::string(lang)}};
}

// Two Subject fields in the input show which of them a write replaces: the first takes the new
// text at its old position, and the second stays as it was read.
TEST(GenerateHeader, WritesItsFieldsOverTheFirstOccurrenceAndKeepsTheRest) {
  Message message;
  readHeaderLines(message, {"Received: from relay", "Subject: old", "X-Mailer: Mailer 1.0",
                            "Subject: second", "Newsgroups: comp.mail, local group"});
  message.setSubject("new");
  const auto written = fixtures::crlfLines(savedText(message, true));
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(written[0], "Received: from relay");
  EXPECT_EQ(written[1], "Subject: new");
  EXPECT_EQ(written[2], "X-Mailer: Mailer 1.0");
  EXPECT_EQ(written[3], "Subject: second");
  // The blank inside the group name makes it come back in quotes, and the blank after the comma is
  // gone.
  EXPECT_EQ(writtenHeader(savedText(message, true)).value("Newsgroups"),
            "comp.mail,\"local group\"");
}

TEST(GenerateHeader, HeadersOnlyWritesNoBody) {
  Message message;
  readHeaderLines(message, {"Subject: s"});
  message.body() = {"text"};
  const std::string written = savedText(message, true);
  EXPECT_EQ(written.find("text\r\n"), std::string::npos);
  // A blank line would mark the end of the header, so the separator has to stay away together with
  // the body.
  EXPECT_EQ(written.find("\r\n\r\n"), std::string::npos);
}

TEST(GenerateHeader, BccIsWrittenOnlyWhenSavingToAFile) {
  Message message;
  readHeaderLines(message, {"From: a@domain", "To: b@domain", "Bcc: Hidden <h@domain>"});
  EXPECT_EQ(writtenHeader(savedText(message)).value("Bcc"), "");

  const fixtures::TempDir dir;
  const auto file = dir.path() / "saved.eml";
  message.saveToFile(file, false);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep the compiler from reading this as a
  // function declaration.
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(writtenHeader(saved).value("Bcc"), "\"Hidden\" <h@domain>");
  // Writing anywhere else afterwards leaves Bcc out again.
  EXPECT_EQ(writtenHeader(savedText(message)).value("Bcc"), "");
}

TEST(GenerateHeader, SaveToFileFailsForAFolderThatDoesNotExist) {
  Message message;
  readHeaderLines(message, {"Subject: s"});
  const fixtures::TempDir dir;
  EXPECT_THROW(message.saveToFile(dir.path() / "missing" / "saved.eml", false), Error);
}

TEST(GenerateHeader, FromItemWithoutNameGetsItsAddressAsName) {
  Message message;
  readHeaderLines(message, {"From: a@domain", "To: b@domain"});
  const HeaderList header = writtenHeader(savedText(message));
  EXPECT_EQ(header.value("From"), "\"a@domain\" <a@domain>");
  // After the write the message itself shows the address as the name. The To item, also without a
  // name, is written bare.
  EXPECT_EQ(message.fromList()[0].name(), "a@domain");
  EXPECT_EQ(header.value("To"), "b@domain");
}

// field is a whole header line to read; the other three are the values expected after writing,
// where an empty string stands for a field that is left out.
struct PriorityCase : fixtures::NamedRow {
  const char* field;
  const char* priority;
  const char* xPriority;
  const char* importance;
};

class WrittenPriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(WrittenPriority, IsWrittenAsPriorityXPriorityAndImportance) {
  const PriorityCase& row = GetParam();
  Message message;
  readHeaderLines(message, {"Subject: s", row.field});
  const HeaderList header = writtenHeader(savedText(message, true));
  EXPECT_EQ(header.value("Priority"), row.priority);
  EXPECT_EQ(header.value("X-Priority"), row.xPriority);
  EXPECT_EQ(header.value("Importance"), row.importance);
}

// X-Priority has finer steps than the other two fields: 1 and 2 both give urgent and high, 4 and 5
// both give non-urgent and low. The last row has no X-Priority to read, so Importance: low alone
// counts as the lowest step and is written as 5. Step 3 writes none of the three fields, not even
// the one that was read.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenPriority,
    ::testing::Values(PriorityCase{"Highest", "X-Priority: 1 (Highest)", "urgent", "1", "high"},
                      PriorityCase{"High", "X-Priority: 2", "urgent", "2", "high"},
                      PriorityCase{"NormalRemovesTheFields", "X-Priority: 3", "", "", ""},
                      PriorityCase{"Low", "X-Priority: 4", "non-urgent", "4", "low"},
                      PriorityCase{"Lowest", "Importance: low", "non-urgent", "5", "low"}),
    fixtures::rowName<PriorityCase>);

struct LocaleCase : fixtures::NamedRow {
  const char* locale;
  const char* charset;
};

class HeaderEncodingForLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(HeaderEncodingForLocale, FollowsTheLanguage) {
  EXPECT_EQ(headerEncodingForLocale(GetParam().locale), (HeaderEncoding{'B', GetParam().charset}));
}

// The language picks the charset, not the codeset after the dot: uk_UA.UTF-8 gives windows-1251
// and ja_JP.eucJP gives ISO-2022-JP. For Chinese the territory counts too: TW and HK give Big5, a
// bare zh gives GB2312. The other languages here, the C locale and an empty name fall back to
// UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, HeaderEncodingForLocale,
                         ::testing::Values(LocaleCase{"SimplifiedChinese", "zh_CN.UTF-8", "GB2312"},
                                           LocaleCase{"ChineseWithoutTerritory", "zh", "GB2312"},
                                           LocaleCase{"Taiwan", "zh_TW.Big5", "Big5"},
                                           LocaleCase{"HongKong", "zh_HK.UTF-8", "Big5"},
                                           LocaleCase{"Japanese", "ja_JP.eucJP", "ISO-2022-JP"},
                                           LocaleCase{"Korean", "ko_KR", "csEUCKR"},
                                           LocaleCase{"Russian", "ru_RU.KOI8-R", "KOI8-R"},
                                           LocaleCase{"Ukrainian", "uk_UA.UTF-8", "windows-1251"},
                                           LocaleCase{"GermanWithModifier", "de_DE@euro", "UTF-8"},
                                           LocaleCase{"UzbekIsNotUkrainian", "uz_UZ", "UTF-8"},
                                           LocaleCase{"CLocale", "C", "UTF-8"},
                                           LocaleCase{"Empty", "", "UTF-8"}),
                         fixtures::rowName<LocaleCase>);

TEST(GenerateHeader, EncodesNonAsciiTextInTheCharsetOfTheLocaleLanguage) {
  Message message;
  readHeaderLines(message, {"To: =?UTF-8?B?SsO2cmc=?= <j@domain>"});
  message.setSubject("Привет");
  {
    // One message is written under two languages, so the charset has to be chosen at each write
    // and not when setSubject stores the text. The block ends this setting before the next one is
    // made.
    const auto russian = language("ru_RU.UTF-8");
    const HeaderList header = writtenHeader(savedText(message, true));
    EXPECT_TRUE(header.value("Subject").starts_with("=?KOI8-R?B?")) << header.value("Subject");
    EXPECT_EQ(decodeEncodedWords(header.value("Subject")), "Привет");
  }
  const auto other = language("fr_FR.UTF-8");
  const HeaderList header = writtenHeader(savedText(message, true));
  EXPECT_TRUE(header.value("Subject").starts_with("=?UTF-8?B?")) << header.value("Subject");
  EXPECT_EQ(header.value("To"), "=?UTF-8?B?SsO2cmc=?= <j@domain>");
}

TEST(GenerateHeader, OrganizationWithEncodedWordsIsNotEncodedTwice) {
  Message message;
  readHeaderLines(message, {"Organization: =?UTF-8?B?SsO2cmc=?= & Co"});
  const HeaderList header = writtenHeader(savedText(message, true));
  // One decoding pass must give the readable text; had the encoded word been encoded a second
  // time, the pass would return that word instead of the name.
  EXPECT_EQ(decodeEncodedWords(header.value("Organization")), "Jörg & Co");
}

TEST(GenerateHeader, DateIsWrittenInLocalTime) {
  // Set before the write, so that 09:00 +0000 comes out as 10:00 +0100, the winter offset of
  // Berlin, whatever zone the machine uses.
  const fixtures::ScopedTimeZone berlin("Europe/Berlin");
  Message message;
  readHeaderLines(message, {"Date: Tue, 5 Jan 2021 09:00:00 +0000"});
  EXPECT_EQ(writtenHeader(savedText(message, true)).value("Date"),
            "Tue, 5 Jan 2021 10:00:00 +0100");

  // A header without a date still gets one on writing. Its value depends on the clock, so the
  // check below asks only that it can be read as a date.
  readHeaderLines(message, {"Subject: no date"});
  const Bytes now = writtenHeader(savedText(message, true)).value("Date");
  EXPECT_FALSE(mailDateToLocal(now).isEmpty()) << now;
}

}  // namespace
}  // namespace lettora::mime
