// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QSplitter;

namespace lettora::gui {

class PanelHeader;

// A titled panel that the user opens and collapses by clicking its header. Collapsed, only the
// header is left and the panel's height shrinks to it, so that the layout or splitter around it
// gives the room to its neighbours; opened again, it asks for its open height.
class CollapsiblePanel : public QWidget {
  Q_OBJECT
  // The names under which the layout storage keeps them.
  Q_PROPERTY(bool Expanded READ isExpanded WRITE setExpanded)
  Q_PROPERTY(int Height READ openHeight WRITE setOpenHeight)

 public:
  explicit CollapsiblePanel(const QString& caption, QWidget* parent = nullptr);

  QString caption() const;
  void setCaption(const QString& caption);

  // The widget shown below the header while expanded; the panel owns it and deletes the one it
  // replaces.
  void setContent(QWidget* content);
  QWidget* content() const { return m_content; }

  // Height of the whole panel, header included, while expanded. In a splitter (give the
  // neighbour the stretch) it is the height the user drags it to, kept on collapsing.
  int openHeight() const { return m_openHeight; }
  void setOpenHeight(int height);

  bool isExpanded() const { return m_expanded; }
  void setExpanded(bool expanded);

  // The strip the user clicks.
  QWidget* header() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void expanded();   // after opening
  void collapsed();  // after collapsing

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The header on top, the content filling the rest.
  void placeChildren();
  // Sizes the panel for its state; inside a splitter by moving the splitter's handle.
  void fitHeight();
  QSplitter* splitter() const;

  PanelHeader* m_header;
  QWidget* m_content = nullptr;
  int m_openHeight = 200;
  bool m_expanded = true;
};

}  // namespace lettora::gui
