#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "page/DocumentoPagina.h"

class QFont;
class QPrinter;
class QWidget;

namespace triador {

// A print job as the print dialog offers it: its title, the PDF file it proposes when printing
// to a file (`arquivo` in `pasta`, the folder of the set being printed; none without a folder)
// and the files it may not replace.
struct TrabalhoImpressao {
    QString titulo;
    QString pasta, arquivo;
    std::vector<std::filesystem::path> protegidos;
};

// Whether there is anywhere to print: an installed printer, or the PDF file output that the
// print dialog offers on this platform.
bool HaImpressora();

// Prints every page, each scaled to the printer's whole sheet, under the job title; pending
// window events are processed after each page. Does nothing and returns false while the
// document is being built or printed, or when it has no page. Printing to a file never
// replaces one of `protegidos` (the files the document was made from); a failure is raised.
bool ImprimeDocumento(DocumentoPagina& doc, QPrinter& impressora, const QString& titulo,
                      const std::vector<std::filesystem::path>& protegidos);

// The print dialog, then the printing; nothing when the document is busy or empty or when
// there is no printer. Printing to a file proposes the job's file until the user has chosen a
// file of their own.
bool ImprimeComDialogo(QWidget* pai, DocumentoPagina& doc, QPrinter& impressora,
                       const TrabalhoImpressao& trabalho);

// Prints text lines on a printer with the given font, at least 10 mm from the paper's edges, as
// many per page as fit; long lines wrap within the width, their continuation lines indented.
// Printing to a file never replaces one of `protegidos`. Returns the number of pages.
int ImprimeLinhas(QPrinter& impressora, const QFont& fonte, const std::vector<std::string>& linhas,
                  const std::vector<std::filesystem::path>& protegidos);

// The print dialog, proposing the job's file as above, then the lines; false when the user
// cancels.
bool ImprimeLinhasComDialogo(QWidget* pai, const QFont& fonte,
                             const std::vector<std::string>& linhas,
                             const TrabalhoImpressao& trabalho);

// The printer choice kept for the next print. Pages are always printed on A4 portrait, so no
// page set-up is offered whose paper or margins printing would then discard.
void ConfiguraImpressora(QWidget* pai, QPrinter& impressora);

}  // namespace triador
