// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "controls/collapsible_panel.h"
#include "view/message_fields.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace lettora::gui {

// The collapsible header panel (`FlipPanel`) at the top of " Body ": subject and From in bold,
// the To, CC and BCC lists with one address per item in four columns, timestamp and size.
class HeaderPanel : public CollapsiblePanel {
  Q_OBJECT

 public:
  explicit HeaderPanel(QWidget* parent);

  void showFields(const view::MessageFields& fields);

  QLineEdit* subject() const { return m_subject; }
  QLineEdit* from() const { return m_from; }
  QListWidget* to() const { return m_to; }
  QListWidget* cc() const { return m_cc; }
  QListWidget* bcc() const { return m_bcc; }
  QLineEdit* timestamp() const { return m_sent; }
  QLineEdit* size() const { return m_size; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  // The field labels with their English texts.
  std::vector<std::pair<QLabel*, const char*>> m_labels;
  QLineEdit* m_subject;
  QLineEdit* m_from;
  QListWidget* m_to;
  QListWidget* m_cc;
  QListWidget* m_bcc;
  QLineEdit* m_sent;
  QLineEdit* m_size;
};

}  // namespace lettora::gui
