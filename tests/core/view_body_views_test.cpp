// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "fixtures/row_name.h"
#include "view/body_views.h"
#include "view/html_to_text.h"

namespace lettora::view {
namespace {

// Checks the rendering of HTML as plain text and the preparation of one message body for a plain
// and an HTML view. Tables of named rows drive both parts, and whole strings are compared, so
// blanks and line breaks count as much as words. Two further tests generate markup far too large
// for a table row, to reach the limit on nesting. In the second table plainView and htmlView
// receive the same body, so a row shows what either view keeps, drops or escapes.
struct TextCase : fixtures::NamedRow {
  std::string input;
  std::string expected;
};

class HtmlToPlainText : public testing::TestWithParam<TextCase> {};

TEST_P(HtmlToPlainText, RendersAsABrowserShowsIt) {
  EXPECT_EQ(htmlToPlainText(GetParam().input), GetParam().expected);
}

// The break rules differ by element. A br adds a line break each time, so "b<br/><br>c" has an
// empty line, while the end of a div adds one only if the line is not ended yet: "one<br></div>"
// gives a single break. Paragraphs and headings ask for an empty line, which two neighbours share.
// Nothing is left over at the end of the text, hence no CRLF after the last word.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlToPlainText,
    testing::Values(
        TextCase{"TagsDroppedEntitiesDecoded",
                 "<html><body><b>Fish</b> &amp; <i>chips</i> &lt;3 &euro;&#x41;</body></html>",
                 "Fish & chips <3 €A"},
        TextCase{"WhiteSpaceCollapses", "<p>  one\r\n\t two   three </p>", "one two three"},
        TextCase{"LineBreakAtBr", "a<br>b<br/><br>c", "a\r\nb\r\n\r\nc"},
        TextCase{"LineBreakAtBlockEnd", "<div>one</div><div>two</div>three", "one\r\ntwo\r\nthree"},
        TextCase{"BrAtBlockEndAddsNoLine", "<div>one<br></div><div>two</div>", "one\r\ntwo"},
        TextCase{"BlankLineAroundParagraphs", "<h1>Title</h1><p>one</p><p>two</p>",
                 "Title\r\n\r\none\r\n\r\ntwo"},
        TextCase{"ListItemsOnTheirOwnLines", "<ul><li>a</li><li>b</li></ul>", "a\r\nb"},
        TextCase{"TableCellsTabbedRowsOnLines",
                 "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a\tb\r\nc"},
        TextCase{"ScriptStyleAndHeadDropped",
                 "<html><head><title>T</title><style>p{}</style></head>"
                 "<body><script>var x = '<b>';</script>seen</body></html>",
                 "seen"},
        TextCase{"CommentsDropped", "a<!-- <b>hidden</b> -->b", "ab"},
        TextCase{"PreformattedKeepsLinesAndBlanks", "<pre>a  b\nc</pre>d", "a  b\r\nc\r\n\r\nd"},
        TextCase{"NoBreakSpaceIsKept", "a&nbsp;&nbsp;b", "a  b"},
        TextCase{"UnclosedMarkupStillGivesText", "<p>open <b>bold <i>both", "open bold both"},
        TextCase{"EmptyInput", "", ""}),
    fixtures::rowName<TextCase>);

// Nesting is bounded before parsing (parse time grows with the square of the depth): text
// inside and after a very deep nest still comes out, and tags that need no end tag do not count
// as nesting.
TEST(HtmlToPlainTextNesting, DeepNestsKeepTheirTextAndTheTextAfterThem) {
  // The nest is balanced, so the bold word stands outside it and has to start a new line. One
  // break is expected there although 100000 blocks end at that place: block ends do not pile up.
  std::string html;
  for (int i = 0; i < 100000; ++i) html += "<div>";
  html += "deep";
  for (int i = 0; i < 100000; ++i) html += "</div>";
  html += "<b>after</b>";
  EXPECT_EQ(htmlToPlainText(html), "deep\r\nafter");
}

TEST(HtmlToPlainTextNesting, ManyUnclosedParagraphsKeepTheirBreaks) {
  // No paragraph is closed here. In HTML a new p start tag ends the open paragraph, so these are
  // 2000 siblings and not a nest 2000 deep; counting them as nesting could cost the later ones
  // their breaks.
  std::string html;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    html += "<p><b>x</b>";
    // The break belongs between paragraphs, so the first one has none before it: three rounds
    // would expect x, an empty line, x, an empty line, x.
    expected += i == 0 ? "x" : "\r\n\r\nx";
  }
  EXPECT_EQ(htmlToPlainText(html), expected);
}

// One body and the text expected from each view. In html the markup is kept as source, or the text
// is escaped when the body holds no HTML page.
struct ViewsCase : fixtures::NamedRow {
  std::string body;
  std::string plain;
  std::string html;
};

class BodyViewsOf : public testing::TestWithParam<ViewsCase> {};

// The views are made independently from the same string, so neither can rely on work the other has
// done.
TEST_P(BodyViewsOf, SplitsAndPreparesBothTabs) {
  EXPECT_EQ(plainView(GetParam().body).text(), GetParam().plain);
  EXPECT_EQ(htmlView(GetParam().body).text(), GetParam().html);
}

// What matters is where a doctype or html tag starts. Text before it becomes the plain view with
// its own tags untouched, and the rest goes to the HTML view. With nothing before it, the plain
// view is the rendered page. Without such a start the whole body counts as text, even "<p>not a
// page</p>", and the HTML view shows it escaped with a br at each line end. Both views lose blank
// space at their ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyViewsOf,
    testing::Values(
        // Plain text keeps its blank lines, blanks and angle brackets; HTML shows it escaped.
        ViewsCase{"PlainTextShownAsItIs",
                  "\r\n  Dear  Ann,\r\n\r\nwrite to <ann@example.org> & me.\r\n\r\n",
                  "Dear  Ann,\r\n\r\nwrite to <ann@example.org> & me.",
                  "Dear  Ann,<br/>\r\n<br/>\r\nwrite to &lt;ann@example.org&gt; &amp; me."},
        ViewsCase{"HtmlFromTheStartIsRendered",
                  "<HTML><body><p>Hi</p>\r\n\r\n<p>there</p></body></HTML>\r\n", "Hi\r\n\r\nthere",
                  "<HTML><body><p>Hi</p>\r\n\r\n<p>there</p></body></HTML>"},
        ViewsCase{"DoctypeFoundBeforeHtml", "<!doctype html>\r\n<html><body>x</body></html>", "x",
                  "<!doctype html>\r\n<html><body>x</body></html>"},
        ViewsCase{"TextBeforeHtmlStaysInPlainOnly",
                  "Line one\r\n\r\n<b>Line</b> two\r\n<html><body><p>rich</p></body></html>",
                  "Line one\r\n\r\n<b>Line</b> two", "<html><body><p>rich</p></body></html>"},
        ViewsCase{"EmptyLinesPiledUpByBlocksShorten",
                  "<html><body><p>a</p><br><br><p>b</p><br><br><br><div>c</div></body></html>",
                  "a\r\n\r\nb\r\nc",
                  "<html><body><p>a</p><br><br><p>b</p><br><br><br><div>c</div></body></html>"},
        ViewsCase{"FragmentWithoutHtmlStartIsText", "<p>not a page</p>", "<p>not a page</p>",
                  "&lt;p&gt;not a page&lt;/p&gt;"},
        ViewsCase{"EmptyBody", " \r\n ", "", ""}),
    fixtures::rowName<ViewsCase>);

}  // namespace
}  // namespace lettora::view
