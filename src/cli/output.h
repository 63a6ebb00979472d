// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "discovery/store_tree.h"
#include "message_source.h"
#include "mime/message.h"
#include "stores/message_info.h"
#include "stores/viewer_node.h"
#include "text/locale.h"
#include "view/address_collection.h"
#include "view/message_presentation.h"
#include "view/message_saver.h"
#include "view/store_window.h"

namespace lettora::cli {

// A message parsed whole, as a message window shows it.
struct ShownMessage {
  const mime::Message& message;
  const view::MessagePresentation& presentation;
};

// The store browser's trees of every kind, in the order it offers them.
using FoundStores = std::vector<std::pair<discovery::BrowsedStores, discovery::StoreTree>>;

// Where every command prints its result: as text for people or as JSON for scripts. Commands
// only ever talk to this interface, so each of them has both forms.
class Output {
 public:
  virtual ~Output() = default;
  // The user's locale: dates and sizes are written in it, and commands list and sort by it.
  const text::Locale& locale() const { return m_locale; }
  virtual void message(const ShownMessage& shown) = 0;
  virtual void source(const RawMessage& raw) = 0;
  // The entries of a store's list, in the order given.
  virtual void entries(const std::vector<view::ListedEntry>& entries) = 0;
  // What saving checked messages did.
  virtual void saved(const view::SaveResult& result) = 0;
  // The collected e-mail addresses, in their sorted order.
  virtual void addresses(const view::CollectedAddresses& collected) = 0;
  // The stores found for the current user.
  virtual void stores(const FoundStores& found) = 0;

 protected:
  explicit Output(const text::Locale& locale) : m_locale(locale) {}

 private:
  const text::Locale& m_locale;
};

// How the text output fits where it is written.
struct TextLayout {
  std::optional<std::size_t> tableWidth;  // the table's cells are cut to fit; none: whole
  bool terminal = false;                  // the raw source of a message is made visible too
};

// Text for people: no control character from mail reaches `out` raw (visibleText), except in
// the source of a message written to a file or a pipe, which stays byte for byte.
std::unique_ptr<Output> makeTextOutput(std::ostream& out, const TextLayout& layout,
                                       const text::Locale& locale);
std::unique_ptr<Output> makeJsonOutput(std::ostream& out, const text::Locale& locale);

}  // namespace lettora::cli
