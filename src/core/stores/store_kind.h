// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace lettora::stores {

// The kind of store a store window shows, also kept in every list node. The numbers are the
// codes the store window is opened with.
enum class StoreKind : std::int32_t {
  OutlookExpress = 0,  // an entry of a .dbx (Outlook Express 5/6) or .mbx (Outlook Express 4)
  EmlFile = 1,         // an .eml (or .imap) file of a folder
  MboxMessage = 2,     // a message of a Thunderbird mailbox file
};

}  // namespace lettora::stores
