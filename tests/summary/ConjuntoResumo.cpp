/*
 * Gives the summary tests a fixed set of four documents, the totals those documents should add up
 * to, and a way to overwrite a field in a generated data file. DocumentosResumo mixes negative
 * amounts, a cancelled line and a cancelled document. Esperados applies the cancellation rules to
 * get the Mestre and Item sums and the line count. Planta finds a byte offset from the record
 * index, the record length for the file type and version, and the field's 1-based column.
 */
#include "ConjuntoResumo.h"

#include "support/LinhaGerada.h"

namespace triador::teste {

std::vector<gerador::DocumentoGerado> DocumentosResumo(const std::string& versao) {
    std::vector<gerador::DocumentoGerado> docs(4);
    docs[0].itens = {LinhaComValores(-500, -30, -12, -500, -90, -7, -3)};
    docs[1].itens = {LinhaComValores(-1000, 0, 0, -1000, -180, 0, 0),
                     LinhaComValores(1500, 20, 5, 1500, 270, 5, 11)};
    docs[2].itens = {LinhaComValores(700, 0, 0, 700, 126, 0, 0),
                     LinhaComValores(300, 10, 0, 300, 54, 0, 0)};
    // The document stands but this line is cancelled: it is left out of both the Item and the
    // Mestre sums.
    docs[2].itens[0].cancelado = true;
    // Both the document and its only line are cancelled, so it adds nothing to any sum but still
    // counts as a line.
    docs[3].cancelado = true;
    docs[3].itens = {LinhaComValores(800, 0, 0, 800, 144, 0, 0)};
    docs[3].itens[0].cancelado = true;
    // Any version other than "2017" and "v_01" gets July 2012.
    const std::string mes = versao == "2017" ? "201701" : versao == "v_01" ? "201206" : "201207";
    // Dates run from day 01 to day 04, for example "20170104" for the last document under "2017".
    for (int k = 0; k < 4; ++k) docs[k].dataEmissao = mes + "0" + std::to_string(k + 1);
    return docs;
}

TotaisEsperados Esperados(const std::vector<gerador::DocumentoGerado>& documentos) {
    TotaisEsperados t;
    for (const gerador::DocumentoGerado& d : documentos) {
        for (const gerador::ItemGerado& l : d.itens) {
            // Every line is counted, cancelled or not, so the four documents give 1 + 2 + 2 + 1 =
            // 6 lines.
            ++t.itens;
            if (l.cancelado) continue;
            const TotaisItem<double> linha{
                static_cast<double>(l.valor),      static_cast<double>(l.descontos),
                static_cast<double>(l.acrescimos), static_cast<double>(l.bcicms),
                static_cast<double>(l.icms),       static_cast<double>(l.isentas),
                static_cast<double>(l.outros)};
            t.item += linha;
            if (d.cancelado) continue;
            // For these documents the Valor Total adds up to -482 + 485 + 290 = 293, the 2,93 the
            // main window shows.
            t.mestre.ValorTotal += linha.Valor - linha.Descontos + linha.Acrescimos;
            t.mestre.BCICMS += linha.BCICMS;
            t.mestre.ICMS += linha.ICMS;
            t.mestre.Isentas += linha.Isentas;
            t.mestre.Outros += linha.Outros;
        }
    }
    return t;
}

void Planta(const std::filesystem::path& arquivo, TipoArquivo tipo, const std::string& versao,
            std::int64_t indice, CampoDef campo, const std::string& texto) {
    // Columns are 1-based. Record 0 with a field at column 134 starts at byte 133.
    const std::int64_t inicio = indice * TamanhoLinha(tipo, versao) + campo.coluna - 1;
    for (std::size_t i = 0; i < texto.size(); ++i)
        gerador::AlteraByte(arquivo, inicio + static_cast<std::int64_t>(i), texto[i]);
}

}  // namespace triador::teste
