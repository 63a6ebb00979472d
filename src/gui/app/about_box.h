// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace lettora::gui {

// The program's name, version and licence, how it was built and the libraries it runs on.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* m_name;
  QLabel* m_version;
  QLabel* m_description;
  QLabel* m_licence;
  QLabel* m_build;
  QLabel* m_librariesCaption;
  QTreeWidget* m_libraries;
  QDialogButtonBox* m_buttons;
  QPushButton* m_close;
};

}  // namespace lettora::gui
