// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/html_to_text.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <vector>

#include "text/strings.h"

namespace lettora::view {
namespace {

// How an element breaks the flow of text around it.
enum class Layout { Inline, Block, Paragraph, Cell, Hidden };

Layout layoutOf(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_TEMPLATE:
      return Layout::Hidden;
    case GUMBO_TAG_P:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE:
      return Layout::Paragraph;
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
      return Layout::Block;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
      return Layout::Cell;
    default:
      return Layout::Inline;
  }
}

bool keepsWhiteSpace(GumboTag tag) {
  return tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_TEXTAREA || tag == GUMBO_TAG_LISTING ||
         tag == GUMBO_TAG_PLAINTEXT || tag == GUMBO_TAG_XMP;
}

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Collects rendered text. Separators (line breaks, a tab between cells, a collapsed space) wait
// until the next visible character, so none appear at the start or pile up at block edges.
class TextCollector {
 public:
  void lineBreak() { ++m_pendingBreaks; }
  void blockEdge(int breaks) { m_pendingBreaks = std::max(m_pendingBreaks, breaks); }
  void cellEnd() { m_pendingTab = true; }

  void text(std::string_view text, bool keepWhiteSpace) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (keepWhiteSpace) {
        if (c == '\n') {
          flushSeparators();
          m_out += kLineBreak;
          m_atLineStart = true;
        } else {
          visible(std::string_view(&text[i], 1));
        }
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        m_pendingSpace = true;
      } else if (text.substr(i, kNoBreakSpace.size()) == kNoBreakSpace) {
        visible(" ");
        i += kNoBreakSpace.size() - 1;
      } else {
        visible(std::string_view(&text[i], 1));
      }
    }
  }

  std::string take() { return std::move(m_out); }

 private:
  void visible(std::string_view c) {
    flushSeparators();
    m_out += c;
    m_atLineStart = false;
  }

  void flushSeparators() {
    if (m_out.empty()) {
      // Nothing before the first visible text.
    } else if (m_pendingBreaks > 0) {
      for (int i = 0; i < m_pendingBreaks; ++i) m_out += kLineBreak;
      m_atLineStart = true;
    } else if (m_pendingTab) {
      m_out += '\t';
    } else if (m_pendingSpace && !m_atLineStart) {
      m_out += ' ';
    }
    m_pendingBreaks = 0;
    m_pendingTab = false;
    m_pendingSpace = false;
  }

  std::string m_out;
  int m_pendingBreaks = 0;
  bool m_pendingTab = false;
  bool m_pendingSpace = false;
  bool m_atLineStart = true;
};

int breaksAround(Layout layout) {
  switch (layout) {
    case Layout::Paragraph:
      return 2;
    case Layout::Block:
      return 1;
    default:
      return 0;
  }
}

// Elements whose end tag may be left out, and elements without content: neither deepens the
// nesting when counted from the tags alone.
bool leavesNestingAlone(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "area", "base",  "body",  "br",  "col",   "colgroup", "dd",    "dt",       "embed",
      "head", "hr",    "html",  "img", "input", "li",       "link",  "meta",     "option",
      "p",    "param", "rb",    "rp",  "rt",    "source",   "tbody", "td",       "tfoot",
      "th",   "thead", "track", "tr",  "wbr",   "optgroup", "rtc",   "basefont", "keygen"};
  const std::string lower = text::toLowerAscii(name);
  return std::find(std::begin(kNames), std::end(kNames), lower) != std::end(kNames);
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The HTML with every element nested deeper than kMaxDepth left out (its text stays). Parsing
// time grows with the square of the nesting depth, so a few hundred kilobytes of nested tags
// would otherwise stall the window for minutes; browsers cap the depth similarly. Depth is
// counted from the tags alone, which is exact enough for the documents it matters for; a
// document that stays within the bound is returned unchanged.
std::string boundNesting(std::string_view html) {
  constexpr int kMaxDepth = 512;
  std::string out;
  out.reserve(html.size());
  int depth = 0;
  int leftOut = 0;  // open elements beyond the bound
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) break;
    out.append(html, i, lt - i);
    i = lt;
    if (html.substr(lt, 4) == "<!--") {
      const std::size_t close = html.find("-->", lt + 4);
      const std::size_t end = close == std::string_view::npos ? html.size() : close + 3;
      out.append(html, lt, end - lt);
      i = end;
      continue;
    }
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string_view::npos) break;  // no tag can end any more
    const bool endTag = html[lt + 1] == '/';
    const std::size_t nameStart = lt + 1 + (endTag ? 1 : 0);
    if (!isAsciiLetter(html[nameStart])) {
      out += '<';
      ++i;
      continue;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < gt && (isAsciiLetter(html[nameEnd]) ||
                            std::isdigit(static_cast<unsigned char>(html[nameEnd])))) {
      ++nameEnd;
    }
    const std::string_view name = html.substr(nameStart, nameEnd - nameStart);
    bool keep = true;
    if (html[gt - 1] == '/' || leavesNestingAlone(name)) {
      keep = leftOut == 0;
    } else if (endTag) {
      if (leftOut > 0) {
        --leftOut;
        keep = false;
      } else if (depth > 0) {
        --depth;
      }
    } else if (depth >= kMaxDepth) {
      ++leftOut;
      keep = false;
    } else {
      ++depth;
    }
    if (keep) out.append(html, lt, gt + 1 - lt);
    i = gt + 1;
  }
  out.append(html, std::min(i, html.size()));
  return out;
}

struct ParseDeleter {
  void operator()(GumboOutput* output) const {
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
};

}  // namespace

std::string htmlToPlainText(std::string_view html) {
  const std::string bounded = boundNesting(html);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // parse errors are of no interest and would only take memory
  const std::unique_ptr<GumboOutput, ParseDeleter> parsed(
      gumbo_parse_with_options(&options, bounded.data(), bounded.size()));
  if (!parsed) return {};

  // Walked with an explicit stack: the depth of a document is whatever its sender made it.
  struct Frame {
    const GumboNode* node;
    std::size_t nextChild;
  };
  std::vector<Frame> stack{{parsed->root, 0}};
  TextCollector collector;
  int preformatted = 0;

  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboElement& element = frame.node->v.element;
    if (frame.nextChild == element.children.length) {
      const Layout layout = layoutOf(element.tag);
      if (layout == Layout::Cell) collector.cellEnd();
      collector.blockEdge(breaksAround(layout));
      if (keepsWhiteSpace(element.tag)) --preformatted;
      stack.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(element.children.data[frame.nextChild++]);
    switch (child->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_CDATA:
      case GUMBO_NODE_WHITESPACE:
        collector.text(child->v.text.text, preformatted > 0);
        break;
      case GUMBO_NODE_ELEMENT: {
        const GumboTag tag = child->v.element.tag;
        const Layout layout = layoutOf(tag);
        if (layout == Layout::Hidden) break;
        if (tag == GUMBO_TAG_BR) {
          collector.lineBreak();
          break;
        }
        collector.blockEdge(breaksAround(layout));
        if (keepsWhiteSpace(tag)) ++preformatted;
        stack.push_back({child, 0});
        break;
      }
      default:  // comments, templates, the document node
        break;
    }
  }
  return collector.take();
}

}  // namespace lettora::view
