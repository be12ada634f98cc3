#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace triador {

// The one crossing between the core's texts and Qt's.
// UTF-8 (what the program says, display fields) to QString and back.
QString ParaQString(std::string_view utf8);
std::string DeQString(const QString& texto);
// Record bytes (Windows-1252) to QString.
QString RegistroParaQString(std::string_view bytes);
// A message text whose CR LF and lone CR stand for line breaks, as a box shows it.
QString TextoCaixa(std::string_view utf8);
// "Descrição (*.x)|*.x|Outra (*.y)|*.y" as a Qt file-dialog filter ("Descrição (*.x);;Outra
// (*.y)").
QString FiltroQt(std::string_view filtro);

}  // namespace triador
