// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/address_collection.h"

#include <algorithm>
#include <unordered_set>

#include "text/case_fold.h"
#include "text/strings.h"
#include "view/program_texts.h"

namespace lettora::view {
namespace {

// A display form without angle brackets is a bare address; brackets make it one for the
// parse, so that the name before a following address never takes it in.
std::string bracketed(const std::string& displayForm) {
  if (displayForm.empty() || displayForm.find('<') != std::string::npos) return displayForm;
  // With sender "a@b" and from "Bob <c@d>", gatherEmail joins "<a@b>Bob <c@d>"; the parse stops at
  // the first pair of brackets and gives "A@B = ".
  return "<" + displayForm + ">";
}

// The items of an address field: split at ";" and at "," outside double quotes.
std::vector<std::string_view> addressItems(std::string_view field) {
  std::vector<std::string_view> items;
  bool quoted = false;
  std::size_t start = 0;
  // Runs one step past the end, where a made-up ";" closes the last item. Empty items are passed
  // on too; Collector::add drops them for want of an "@".
  for (std::size_t pos = 0; pos <= field.size(); ++pos) {
    const char c = pos < field.size() ? field[pos] : ';';
    if (c == '"') quoted = !quoted;
    // A ";" splits even inside quotes and resets the quote state, so an unclosed quote can hide
    // commas only up to the next ";".
    if (c == ';' || (c == ',' && !quoted) || pos == field.size()) {
      items.push_back(field.substr(start, pos - start));
      start = pos + 1;
      quoted = false;
    }
  }
  return items;
}

// Gathers entries in the order met. Name and address together form the key, so one address under
// two names gives two entries.
class Collector {
 public:
  void add(std::string_view text) {
    std::string entry = parseAddressEntry(text);
    if (entry.find('@') == std::string::npos || text::trim(entry) == "=") return;
    // The key is folded again because parseAddressEntry changes only a to z; the first spelling
    // met is the one kept.
    if (!m_seen.insert(text::upperCaseUtf8(entry)).second) return;
    m_entries.push_back(std::move(entry));
  }

  // Gives the list away, hence callable only on an expiring collector.
  std::vector<std::string> sorted(const text::Locale& locale) && {
    std::stable_sort(m_entries.begin(), m_entries.end(), [&](const auto& a, const auto& b) {
      return locale.compareIgnoreCase(a, b) < 0;
    });
    return std::move(m_entries);
  }

 private:
  std::vector<std::string> m_entries;
  std::unordered_set<std::string> m_seen;
};

}  // namespace

std::string parseAddressEntry(std::string_view text) {
  std::string_view address = text;
  std::string_view name;
  if (const std::size_t open = text.find('<'); open != std::string_view::npos) {
    const std::size_t close = text.find('>', open + 1);
    // For "Bob <a@b>", open is 4 and close is 8, so 3 characters from 5 give "a@b". Without a ">",
    // npos as the count takes the rest.
    address = text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    name = text.substr(0, open);
  }
  return text::toUpperAscii(std::string(text::trim(address)) + " = " +
                           std::string(text::trim(name)));
}

CollectedAddresses gatherEmail(std::span<const stores::ViewerNode> nodes,
                               const text::Locale& locale, const Progress& progress,
                               const TextCatalog& texts) {
  Collector collector;
  CollectedAddresses result;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!progress.advance(i, nodes.size())) {
      // The entries gathered so far go with the local collector, and the caption stays empty.
      result.cancelled = true;
      return result;
    }
    const stores::EmlHeader& header = nodes[i].header;
    collector.add(bracketed(header.sender) + bracketed(header.from));
    for (const std::string* field : {&header.sendTo, &header.cc, &header.bcc}) {
      for (std::string_view item : addressItems(*field)) collector.add(item);
    }
  }
  result.entries = std::move(collector).sorted(locale);
  // Built after the entries are moved in, since it counts them.
  result.caption =
      formatText("  %s (%d)", {texts.pattern(TextId::Ea), std::to_string(result.entries.size())});
  return result;
}

}  // namespace lettora::view
