// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "fixtures/row_name.h"
#include "mime/header_params.h"

namespace lettora::mime {
namespace {

using Pairs = std::vector<HeaderParameterPair>;

// pairs lists the name, the value and whether the value stood in quotes.
struct SplitCase : fixtures::NamedRow {
  const char* value;
  Pairs pairs;
};

class SplitParameters : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitParameters, GivesThePairsInOrder) {
  EXPECT_EQ(splitHeaderParameters(GetParam().value), GetParam().pairs);
}

// In "x; name=a b; c=d" the blank ends the value a, reading goes on at b, and the next name runs
// up to the equals sign, which gives "b; c". An unclosed quote yields an empty value that still
// counts as quoted. An empty value is kept when quoted and dropped when not, so the row with n and
// m gives only n. Text between a closing quote and the next semicolon is skipped.
INSTANTIATE_TEST_SUITE_P(
    HeaderParams, SplitParameters,
    testing::Values(
        SplitCase{"NoSemicolon", "text/plain", {}},
        SplitCase{"QuotedAndPlain",
                  "text/plain; charset=\"utf-8\"; format=flowed",
                  {{"charset", "utf-8", true}, {"format", "flowed", false}}},
        SplitCase{"BlankEndsAValue", "x; name=a b; c=d", {{"name", "a", false}, {"b; c", "d", false}}},
        SplitCase{"UnquotedSpecialsStayInTheValue",
                  "multipart/mixed; boundary=----=_Part_1",
                  {{"boundary", "----=_Part_1", false}}},
        SplitCase{"UnquotedEncodedWord",
                  "text/plain; name==?UTF-8?B?YS50eHQ=?=",
                  {{"name", "=?UTF-8?B?YS50eHQ=?=", false}}},
        SplitCase{"EscapesInQuotes", "a; n=\"x\\\"y\\\\z\"; m=1",
                  {{"n", "x\"y\\z", true}, {"m", "1", false}}},
        SplitCase{"UnclosedQuoteIsEmpty", "a; n=\"abc", {{"n", "", true}}},
        SplitCase{"EmptyQuotedValueStays", "a; n=\"\"; m=", {{"n", "", true}}},
        SplitCase{"TextAfterQuoteIsDropped", "a; n=\"v\"junk; m=2",
                  {{"n", "v", true}, {"m", "2", false}}},
        SplitCase{"NameWithoutEquals", "a; lonely", {}},
        SplitCase{"Rfc2231NamesStayLiteral", "attachment; filename*=UTF-8''a.txt",
                  {{"filename*", "UTF-8''a.txt", false}}},
        SplitCase{"DuplicateNamesKept", "a; n=1; N=2", {{"n", "1", false}, {"N", "2", false}}}),
    fixtures::rowName<SplitCase>);

TEST(HeaderParams, MainValueAndLookup) {
  const Bytes value = "text/plain; charset=\"utf-8\"; format=flowed";
  EXPECT_EQ(headerMainValue(value), "text/plain");
  // The semicolon ends the main value even inside quotes, and the outer blanks are trimmed.
  EXPECT_EQ(headerMainValue("  a \"b;c\" "), "a \"b");
  EXPECT_EQ(headerParameter(value, "CHARSET"), "utf-8");
  // The extended name filename* is not found under filename; rfc2231Parameter reads that form.
  EXPECT_EQ(headerParameter("attachment; filename*=UTF-8''a.txt", "filename"), "");
  EXPECT_EQ(headerParameter("a; n=1; N=2", "n"), "1");
}

TEST(HeaderParams, MediaTypeTests) {
  // A pattern without a slash stands for a main type and needs a slash right after it in the
  // value, so "multipart" alone fails. A pattern with a slash must match the whole type, not just
  // its start.
  EXPECT_TRUE(isMediaType("Multipart/Mixed; boundary=x", "multipart"));
  EXPECT_FALSE(isMediaType("multipartx/y", "multipart"));
  EXPECT_FALSE(isMediaType("multipart", "multipart"));
  EXPECT_TRUE(isMediaType("application/octet-stream", "application/octet-stream"));
  EXPECT_FALSE(isMediaType("application/octet-streams", "application/octet-stream"));
  EXPECT_TRUE(isAnyMediaType("TEXT/html", {"multipart", "text"}));
  EXPECT_TRUE(headerValueIs(" Attachment ; filename=a", "attachment"));
  EXPECT_TRUE(headerValueIn("8BIT", {"7bit", "8bit", "binary"}));
  EXPECT_FALSE(headerValueIn("base64", {"7bit", "8bit", "binary"}));
}

// force asks for quotes even around a plain token, and quoting picks the rules for which
// characters need quotes or a backslash.
struct QuoteCase : fixtures::NamedRow {
  const char* value;
  bool force;
  HeaderQuoting quoting;
  const char* quoted;
};

class QuoteValue : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteValue, EscapesAndQuotesWhenNeeded) {
  const auto& c = GetParam();
  EXPECT_EQ(quoteParameterValue(c.value, c.force, c.quoting), c.quoted);
}

// An empty value stays empty even when quotes are forced. The dot needs quotes under Rfc822 but
// not under Mime. A carriage return brings quotes under both Mime and Http, but only Mime puts a
// backslash before it.
INSTANTIATE_TEST_SUITE_P(
    HeaderParams, QuoteValue,
    testing::Values(QuoteCase{"Empty", "", true, HeaderQuoting::Mime, ""},
                    QuoteCase{"Token", "utf-8", false, HeaderQuoting::Mime, "utf-8"},
                    QuoteCase{"Forced", "utf-8", true, HeaderQuoting::Mime, "\"utf-8\""},
                    QuoteCase{"Blank", "a b", false, HeaderQuoting::Plain, "\"a b\""},
                    QuoteCase{"MimeSpecial", "a=b", false, HeaderQuoting::Mime, "\"a=b\""},
                    QuoteCase{"DotIsRfc822Only", "a.b", false, HeaderQuoting::Mime, "a.b"},
                    QuoteCase{"DotRfc822", "a.b", false, HeaderQuoting::Rfc822, "\"a.b\""},
                    QuoteCase{"Escapes", "a\"b\\c", false, HeaderQuoting::Plain, "\"a\\\"b\\\\c\""},
                    QuoteCase{"CarriageReturnMime", "a\rb", false, HeaderQuoting::Mime,
                              "\"a\\\rb\""},
                    QuoteCase{"CarriageReturnHttp", "a\rb", false, HeaderQuoting::Http,
                              "\"a\rb\""}),
    fixtures::rowName<QuoteCase>);

TEST(HeaderParams, ReplaceParameter) {
  const Bytes value = "text/plain; charset=\"us-ascii\"; name=a.txt";
  // The name is matched without regard to case and keeps the spelling it has in the value. The new
  // text is quoted like the old one, though a plain token such as utf-8 needs no quotes, and
  // oldValue comes back without them.
  auto replaced = replaceHeaderParameter(value, "CHARSET", "utf-8", HeaderQuoting::Mime);
  EXPECT_EQ(replaced.value, "text/plain; charset=\"utf-8\"; name=a.txt");
  EXPECT_EQ(replaced.oldValue, "us-ascii");

  // An empty value removes the parameter together with the semicolon before it.
  replaced = replaceHeaderParameter(value, "name", "", HeaderQuoting::Mime);
  EXPECT_EQ(replaced.value, "text/plain; charset=\"us-ascii\"");
  EXPECT_EQ(replaced.oldValue, "a.txt");

  // A blank value counts as empty, and here there is no such parameter to remove.
  replaced = replaceHeaderParameter("text/plain;  x=1 ", "absent", " ", HeaderQuoting::Mime);
  EXPECT_EQ(replaced.value, "text/plain;  x=1 ");  // unchanged, character for character

  replaced = replaceHeaderParameter("text/plain", "format", "flowed", HeaderQuoting::Mime);
  EXPECT_EQ(replaced.value, "text/plain; format=flowed");

  replaced = replaceHeaderParameter("; x=1", "y", "2", HeaderQuoting::Mime);
  EXPECT_EQ(replaced.value, "");  // no main value, nothing to rebuild on
}

// text is the decoded result in UTF-8. It is empty when there is no extended form of filename,
// which includes a plain filename=a.txt.
struct Rfc2231Case : fixtures::NamedRow {
  const char* value;
  const char* text;
};

class Rfc2231 : public testing::TestWithParam<Rfc2231Case> {};

TEST_P(Rfc2231, DecodesTheExtendedForm) {
  EXPECT_EQ(rfc2231Parameter(GetParam().value, "filename"), GetParam().text);
}

// An extended value is charset'language'text with percent escapes, so %FC in iso-8859-1 becomes ü
// in UTF-8. Numbered pieces are joined from 0 upwards and stop at the first gap: 0 and 2 without 1
// give just "ab". A star after the number marks a piece with escapes. In "50%25%zz" the %25
// becomes a percent sign and the invalid %zz stays, which gives "50%%zz".
INSTANTIATE_TEST_SUITE_P(
    HeaderParams, Rfc2231,
    testing::Values(
        Rfc2231Case{"Single", "attachment; filename*=UTF-8''%C3%A4%20b.txt", "ä b.txt"},
        Rfc2231Case{"Language", "attachment; FILENAME*=iso-8859-1'de'Gr%FC%DFe.txt", "Grüße.txt"},
        Rfc2231Case{"Continuations",
                    "attachment; filename*0*=UTF-8''long%20; filename*1=\"name\"; "
                    "filename*2*=%C3%A9.txt",
                    "long nameé.txt"},
        Rfc2231Case{"PlainContinuations", "a; filename*0=\"ab\"; filename*1=\"cd\"", "abcd"},
        Rfc2231Case{"GapEndsTheValue", "a; filename*0=ab; filename*2=cd", "ab"},
        Rfc2231Case{"BadPercentStays", "a; filename*=utf-8''50%25%zz", "50%%zz"},
        Rfc2231Case{"PlainParameterIsNotExtended", "a; filename=a.txt", ""},
        Rfc2231Case{"OtherNameWithPrefix", "a; filenames*=utf-8''x", ""}),
    fixtures::rowName<Rfc2231Case>);

}  // namespace
}  // namespace lettora::mime
