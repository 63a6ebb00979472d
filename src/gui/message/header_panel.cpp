// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/header_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace lettora::gui {
namespace {

// A list of addresses filled top to bottom in columns, one address per item.
QListWidget* addressList(const QString& name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setFixedHeight(50);
  list->setFlow(QListView::TopToBottom);
  // Wrapping starts a new column once the fixed height is full; `Adjust` lays the columns out
  // again when the width changes.
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setSpacing(1);
  return list;
}

QLineEdit* readOnlyField(const QString& name, bool bold, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  // `font()` yields a font that cannot be changed in place, so a copy is altered and set back;
  // only the weight differs from the inherited font.
  QFont font = field->font();
  font.setBold(bold);
  field->setFont(font);
  return field;
}

QLabel* fieldLabel(bool bold, QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void fill(QListWidget& list, const std::vector<std::string>& addresses) {
  // Clearing first removes the previous message's addresses, and an empty vector leaves an empty
  // list.
  list.clear();
  for (const std::string& address : addresses) list.addItem(QString::fromStdString(address));
}

}  // namespace

HeaderPanel::HeaderPanel(QWidget* parent) : CollapsiblePanel(QString(), parent) {
  setObjectName("FlipPanel");
  setOpenHeight(250);
  auto* content = new QWidget(this);
  m_subject = readOnlyField("eSubject", true, content);
  m_from = readOnlyField("eFrom", true, content);
  m_to = addressList("eTo", content);
  m_cc = addressList("eCC", content);
  m_bcc = addressList("eBC", content);
  m_sent = readOnlyField("eSent", false, content);
  m_size = readOnlyField("eSize", false, content);
  m_size->setAlignment(Qt::AlignRight);
  m_size->setMaximumWidth(160);

  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  // Creates a label without text and records it with its English source text, so that
  // `retranslate` can set it in whatever language is active. Only the pointer is kept, so the text
  // must be a string literal or live as long as the panel.
  const auto label = [&](const char* text, bool bold) {
    QLabel* field = fieldLabel(bold, content);
    m_labels.push_back({field, text});
    return field;
  };
  // `QT_TR_NOOP` marks the literal for the translation tools but returns it unchanged; the lookup
  // happens later in `retranslate`.
  grid->addWidget(label(QT_TR_NOOP("Subject:"), true), 0, 0);
  grid->addWidget(m_subject, 0, 1, 1, 3);
  grid->addWidget(label(QT_TR_NOOP("From:"), true), 1, 0);
  grid->addWidget(m_from, 1, 1, 1, 3);
  grid->addWidget(label(QT_TR_NOOP("To:"), false), 2, 0);
  grid->addWidget(m_to, 2, 1, 1, 3);
  grid->addWidget(label(QT_TR_NOOP("CC:"), false), 3, 0);
  grid->addWidget(m_cc, 3, 1, 1, 3);
  grid->addWidget(label(QT_TR_NOOP("BCC:"), false), 4, 0);
  grid->addWidget(m_bcc, 4, 1, 1, 3);
  grid->addWidget(label(QT_TR_NOOP("Timestamp:"), false), 5, 0);
  // This row holds two label and field pairs, whereas the fields above span columns 1 to 3.
  grid->addWidget(m_sent, 5, 1);
  grid->addWidget(label(QT_TR_NOOP("Size:"), false), 5, 2, Qt::AlignRight);
  grid->addWidget(m_size, 5, 3);
  grid->setColumnStretch(1, 1);
  // Row 6 is empty and takes up spare height, which keeps the fields together at the top.
  grid->setRowStretch(6, 1);
  setContent(content);
  // Has to come after the grid is filled, because it goes through the labels recorded there.
  retranslate();
}

void HeaderPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  CollapsiblePanel::changeEvent(event);
}

void HeaderPanel::retranslate() {
  setCaption(tr("Header"));
  // Starts from the stored English text each time, not from the text on display, so languages can
  // be switched repeatedly.
  for (const auto& [label, text] : m_labels) label->setText(tr(text));
}

void HeaderPanel::showFields(const view::MessageFields& fields) {
  m_subject->setText(QString::fromStdString(fields.subject));
  // Setting the text leaves the cursor at its end, which would scroll a long subject out of view;
  // moving it to 0 shows the beginning.
  m_subject->setCursorPosition(0);
  m_from->setText(QString::fromStdString(fields.from));
  m_from->setCursorPosition(0);
  fill(*m_to, fields.to);
  fill(*m_cc, fields.cc);
  fill(*m_bcc, fields.bcc);
  m_sent->setText(QString::fromStdString(fields.timestamp));
  m_size->setText(QString::fromStdString(fields.size));
}

}  // namespace lettora::gui
