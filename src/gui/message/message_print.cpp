// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_print.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lettora::gui {
namespace {

// Prints a text editor or a web view, on paper if the system has a printer and into a PDF file
// otherwise. Both print functions follow the same path: look for a printer, show the matching
// dialog, then print or stop if the user cancels. They differ in time: the editor has printed when
// the call returns, while the browser goes on afterwards and reports by signal.
void applyTextSettings(QsciPrinter& printer, const QString& title) {
  printer.setDocName(title);
  printer.setCopyCount(1);
  // The order is left, top, right, bottom. On A4 paper, 210 mm wide, 25 and 15 mm leave 170 mm for
  // the text.
  printer.setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
  printer.setWrapMode(QsciScintilla::WrapWord);
  // Points added to the font sizes: 0 prints them as they are.
  printer.setMagnification(0);
}

bool hasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString askPdfFile(QWidget* parent, const QString& title) {
  // A cancelled dialog gives an empty name, which the callers take as "do not print".
  return QFileDialog::getSaveFileName(parent, QObject::tr("Print to PDF file"), title + ".pdf",
                                      QObject::tr("PDF files (*.pdf)"));
}

}  // namespace

bool printEditorToPdf(QsciScintilla& editor, const QString& title, const QString& file) {
  QsciPrinter printer(QPrinter::HighResolution);
  applyTextSettings(printer, title);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  return printer.printRange(&editor) >= 0;
}

void printEditor(QsciScintilla& editor, const QString& title, QWidget* parent) {
  if (!hasPrinter()) {
    const QString file = askPdfFile(parent, title);
    if (!file.isEmpty()) printEditorToPdf(editor, title, file);
    return;
  }
  QsciPrinter printer(QPrinter::HighResolution);
  // Set before the dialog is made, as the dialog starts from the printer's settings and writes the
  // user's choices back into them.
  applyTextSettings(printer, title);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("psd");
  if (dialog.exec() == QDialog::Accepted) printer.printRange(&editor);
}

void printBrowserToPdf(QWebEngineView& browser, const QString& file, PrintDone done) {
  // Connected before the job starts, so its end cannot be missed. The single shot drops the
  // connection after one result; otherwise a later job would call this `done` again. An empty
  // `done` is allowed, and printBrowser() passes one.
  QObject::connect(
      browser.page(), &QWebEnginePage::pdfPrintingFinished, &browser,
      [done = std::move(done)](const QString&, bool ok) {
        if (done) done(ok);
      },
      Qt::SingleShotConnection);
  browser.page()->printToPdf(file);
}

void printBrowser(QWebEngineView& browser, const QString& title, QWidget* parent) {
  if (!hasPrinter()) {
    const QString file = askPdfFile(parent, title);
    if (!file.isEmpty()) printBrowserToPdf(browser, file, {});
    return;
  }
  // The page prints after this returns; the printer lives until it is done.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  printer->setDocName(title);
  QPrintDialog dialog(printer, parent);
  dialog.setObjectName("psd");
  if (dialog.exec() != QDialog::Accepted) {
    // No job starts after a cancel, so printFinished would not come to free the printer.
    delete printer;
    return;
  }
  QObject::connect(
      &browser, &QWebEngineView::printFinished, &browser, [printer] { delete printer; },
      Qt::SingleShotConnection);
  browser.print(printer);
}

}  // namespace lettora::gui
