// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/build_info.h"
#include "controls/icons.h"

namespace lettora::gui {
namespace {

// Builds the dialog once and fills most of its texts separately, so that a language switch can
// renew them in place. The constructor creates and lays out the widgets, sets what no language
// changes (the name and the library rows) and leaves the rest to retranslate. changeEvent calls
// retranslate again when the language changes. The texts are labels from namedLabel, which the
// mouse can select for copying.
QLabel* namedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent),
      m_name(namedLabel("lName", this)),
      m_version(namedLabel("lVersion", this)),
      m_description(namedLabel("lDescription", this)),
      m_licence(namedLabel("lLicence", this)),
      m_build(namedLabel("lBuild", this)),
      m_librariesCaption(namedLabel("lLibraries", this)),
      m_libraries(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(this)),
      // Not a standard button: the box would give that Qt's own text at a language switch.
      m_close(m_buttons->addButton(QString(), QDialogButtonBox::RejectRole)) {
  setObjectName("dlg_lt_About");
  auto* icon = new QLabel(this);
  icon->setPixmap(applicationIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  QFont bold = m_name->font();
  bold.setBold(true);
  // Scaled from the label's own font, so the heading keeps its proportion to it: 10 points become
  // 14.
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  m_name->setFont(bold);
  // The program's name is the same in every language.
  m_name->setText("Tarnix Lettora");
  m_description->setWordWrap(true);
  m_licence->setWordWrap(true);

  m_libraries->setObjectName("Libraries");
  m_libraries->setColumnCount(2);
  m_libraries->setRootIsDecorated(false);
  m_libraries->setSelectionMode(QAbstractItemView::NoSelection);
  m_libraries->setFocusPolicy(Qt::NoFocus);
  for (const LibraryVersion& library : libraryVersions()) {
    // The tree, given as parent, takes the item as a top-level row and owns it.
    new QTreeWidgetItem(m_libraries, {library.name, library.version});
  }
  // Only after the rows are in, since the width is measured from their contents.
  m_libraries->resizeColumnToContents(0);
  m_librariesCaption->setBuddy(m_libraries);

  auto* texts = new QVBoxLayout;
  for (QLabel* label : {m_name, m_version, m_description, m_licence, m_build}) {
    texts->addWidget(label);
  }
  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0);
  layout->addLayout(texts, 0, 1);
  layout->addWidget(m_librariesCaption, 1, 0, 1, 2);
  layout->addWidget(m_libraries, 2, 0, 1, 2);
  layout->addWidget(m_buttons, 3, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // The close button has the reject role, so a click on it makes the button box emit rejected.
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, 380);
  // Comes last because it writes to widgets made above, m_close included, whose caption is still
  // empty.
  retranslate();
}

void AboutBox::retranslate() {
  const BuildInfo build = buildInfo();
  setWindowTitle(tr("About"));
  m_version->setText(tr("Version %1").arg(QApplication::applicationVersion()));
  m_description->setText(tr("A read-only viewer for the mail stores of desktop mail clients."));
  m_licence->setText(tr("Licence: GNU General Public License, version 3 or later."));
  // One arg call with three values replaces all the places in one pass, so a "%1" inside a value
  // would not be taken for a place.
  m_build->setText(tr("Built with %1, %2, on %3").arg(build.compiler, build.buildType, build.date));
  m_librariesCaption->setText(tr("&Libraries in use:"));
  m_libraries->setHeaderLabels({tr("Library"), tr("Version")});
  m_close->setText(tr("Close"));
}

void AboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

}  // namespace lettora::gui
