// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/collapsible_panel.h"

#include <QSplitter>
#include <algorithm>

#include "controls/panel_header.h"

namespace lettora::gui {

CollapsiblePanel::CollapsiblePanel(const QString& caption, QWidget* parent)
    : QWidget(parent), m_header(new PanelHeader(caption, this)) {
  // No layout inside: it would pass the content's wish to grow on to the panel, and a layout
  // around the panel would then give it the room its neighbours should get.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  connect(m_header, &PanelHeader::clicked, this, [this] { setExpanded(!m_expanded); });
}

QString CollapsiblePanel::caption() const {
  return m_header->caption();
}

void CollapsiblePanel::setCaption(const QString& caption) {
  m_header->setCaption(caption);
}

QWidget* CollapsiblePanel::header() const {
  return m_header;
}

void CollapsiblePanel::setContent(QWidget* content) {
  if (content == m_content) return;
  delete m_content;
  m_content = content;
  if (!m_content) return;
  m_content->setParent(this);
  placeChildren();
  m_content->setVisible(m_expanded);
  updateGeometry();
}

void CollapsiblePanel::setOpenHeight(int height) {
  m_openHeight = std::max(height, m_header->sizeHint().height());
  if (m_expanded) fitHeight();
}

void CollapsiblePanel::setExpanded(bool expanded) {
  if (expanded == m_expanded) return;
  m_expanded = expanded;
  m_header->setOpen(expanded);
  if (m_content) m_content->setVisible(expanded);
  fitHeight();
  if (expanded)
    emit this->expanded();
  else
    emit collapsed();
}

QSize CollapsiblePanel::sizeHint() const {
  const int width = std::max(m_header->sizeHint().width(),
                             m_content && m_expanded ? m_content->sizeHint().width() : 0);
  return {width, m_expanded ? m_openHeight : m_header->sizeHint().height()};
}

QSize CollapsiblePanel::minimumSizeHint() const {
  const QSize header = m_header->minimumSizeHint();
  if (!m_content || !m_expanded) return header;
  const QSize content = m_content->minimumSizeHint();
  return {std::max(header.width(), content.width()), header.height() + content.height()};
}

void CollapsiblePanel::resizeEvent(QResizeEvent*) {
  // Open in a splitter, the height it is given, by the user's drag or the window's size, is
  // the one it opens with next time, and the one the layout storage keeps.
  if (m_expanded && splitter() && isVisible()) m_openHeight = height();
  placeChildren();
}

void CollapsiblePanel::placeChildren() {
  const int headerHeight = m_header->sizeHint().height();
  m_header->setGeometry(0, 0, width(), headerHeight);
  if (m_content) m_content->setGeometry(0, headerHeight, width(), height() - headerHeight);
}

QSplitter* CollapsiblePanel::splitter() const {
  return qobject_cast<QSplitter*>(parentWidget());
}

void CollapsiblePanel::fitHeight() {
  const int headerHeight = m_header->sizeHint().height();
  setMaximumHeight(m_expanded ? QWIDGETSIZE_MAX : headerHeight);
  updateGeometry();
  QSplitter* around = splitter();
  if (!around || !around->isVisible() || around->orientation() != Qt::Vertical) return;
  // A splitter keeps its panes' sizes whatever their limits: hand the difference to, or take
  // it from, the largest neighbour.
  QList<int> sizes = around->sizes();
  const int self = around->indexOf(this);
  int largest = -1;
  for (int i = 0; i < sizes.size(); ++i)
    if (i != self && (largest < 0 || sizes[i] > sizes[largest])) largest = i;
  if (largest < 0) return;
  const int wanted =
      std::min(m_expanded ? m_openHeight : headerHeight, sizes[self] + sizes[largest]);
  sizes[largest] -= wanted - sizes[self];
  sizes[self] = wanted;
  around->setSizes(sizes);
}

}  // namespace lettora::gui
