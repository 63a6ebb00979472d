// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/icons.h"

#include <QString>

namespace lettora::gui {

namespace {

// `themeName` empty: the desktop themes have no icon of that meaning.
QIcon themedOrOwn(const char* themeName, const char* ownName) {
  // Built before the theme is asked because it is also the fallback: "flag" gives
  // ":/icons/flag.svg".
  const QIcon own(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(ownName)));
  if (*themeName == '\0') return own;
  return QIcon::fromTheme(QLatin1String(themeName), own);
}

}  // namespace

// Icon::None leaves the switch and gets the null icon at the end, as would a value without a case.
// Deleted messages and both priorities use the program's own images whatever the theme.
QIcon listIcon(view::Icon icon) {
  using view::Icon;
  switch (icon) {
    case Icon::PaperClip:
      return themedOrOwn("mail-attachment", "paper_clip");
    case Icon::PriorityHigh:
      return themedOrOwn("", "priority_high");
    case Icon::PriorityLow:
      return themedOrOwn("", "priority_low");
    case Icon::Flag:
      return themedOrOwn("mail-mark-important", "flag");
    case Icon::OpenEnvelope:
      return themedOrOwn("mail-read", "envelope_open");
    case Icon::ClosedEnvelope:
      return themedOrOwn("mail-unread", "envelope_closed");
    case Icon::DeletedMessage:
      return themedOrOwn("", "message_deleted");
    case Icon::None:
      break;
  }
  return {};
}

// There is no default label, so a number outside the enumeration falls through to a null icon.
QIcon windowImage(WindowImage image) {
  switch (image) {
    case WindowImage::MessageFromStore:
      return themedOrOwn("mail-message", "message_from_store");
    case WindowImage::MessageFile:
      return themedOrOwn("message-rfc822", "message_file");
    case WindowImage::OutlookExpress:
      return themedOrOwn("folder-mail", "store_outlook_express");
    case WindowImage::EmlFolder:
      return themedOrOwn("folder", "store_eml_folder");
    case WindowImage::Mailbox:
      return themedOrOwn("application-mbox", "store_mailbox");
  }
  return {};
}

// Gives the index that windowImage turns into a picture: Mbox becomes Mailbox, which shows the
// theme's "application-mbox" or else "store_mailbox".
WindowImage windowImageOf(stores::PathKind kind) {
  switch (kind) {
    case stores::PathKind::EmlFolder:
      return WindowImage::EmlFolder;
    case stores::PathKind::Mbox:
      return WindowImage::Mailbox;
    case stores::PathKind::EmlFile:
      return WindowImage::MessageFile;
    // A kind without a case of its own lands here, so a new kind shows this image until it gets a
    // case.
    default:
      return WindowImage::OutlookExpress;
  }
}

QIcon filterIcon() {
  return themedOrOwn("view-filter", "filter");
}

QIcon applicationIcon() {
  // The installed application icon carries the desktop entry's name.
  return themedOrOwn(LETTORA_APP_ID, "lettora");
}

}  // namespace lettora::gui
