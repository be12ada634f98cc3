/*
 * Lays out the fixed delivery receipt on a page document. The Pena helper converts millimetre
 * positions through Colunamm and Linhamm and point sizes through Fator, then sends text, lines and
 * boxes to the document. Section functions draw the header, sections A to F and the footer, from
 * top to bottom. Font name, size, weight and pen are document state, so each call inherits
 * whatever was set last. MontaPaginaRecibo wraps the whole drawing between IniciaDocumento and
 * FinalizaDocumento.
 */
#include "receipt/PaginaRecibo.h"

#include "receipt/RotulosRecibo.h"

namespace triador {

namespace {

using namespace Rotulos;

// Drawing in millimetres of the nominal sheet; sizes in points (through Fator).
class Pena {
  public:
    explicit Pena(DocumentoPagina& doc) : doc_(doc) {}

    // Size and weight are always set together, so asking only for a size also clears bold.
    void Fonte(int pontos, bool negrito = false) {
        doc_.FonteTamanho(Fator(doc_, pontos));
        doc_.FonteNegrito(negrito);
    }
    void Texto(int x, int y, std::string_view t) {
        doc_.EscreveTexto(Colunamm(doc_, x), Linhamm(doc_, y), t);
    }
    // Leaves the font at this size, so later plain Texto calls keep it.
    void Texto(int x, int y, int pontos, std::string_view t) {
        Fonte(pontos);
        Texto(x, y, t);
    }
    // Centred on the band 175 mm wide that starts at 25 mm.
    void Centrado(int y, std::string_view t) {
        // The band's converted start plus half of what its converted width leaves after the text;
        // text wider than the band starts left of 25 mm.
        const int x = Colunamm(doc_, 25) + (Colunamm(doc_, 175) - doc_.LarguraTexto(t)) / 2;
        doc_.EscreveTexto(x, Linhamm(doc_, y), t);
    }
    void Regua(int y) {
        doc_.Linha(Colunamm(doc_, 25), Linhamm(doc_, y), Colunamm(doc_, 195), Linhamm(doc_, y));
    }
    // A rounded box with its label 1 mm right and 1 mm down of the top-left corner.
    void Caixa(int x1, int y1, int x2, int y2, std::string_view rotulo = {}) {
        CaixaRotuloEm(x1, y1, x2, y2, rotulo, x1 + 1, y1 + 1);
    }
    void CaixaRotuloEm(int x1, int y1, int x2, int y2, std::string_view rotulo, int xr, int yr) {
        // The corner radius of 30 is passed as it is, in document units, without the millimetre
        // conversion.
        doc_.RetanguloArredondado(Colunamm(doc_, x1), Linhamm(doc_, y1), Colunamm(doc_, x2),
                                  Linhamm(doc_, y2), 30, 30);
        // Labels are always 6-point regular, which also leaves the font at 6 points for the
        // caller.
        if (!rotulo.empty()) Texto(xr, yr, 6, rotulo);
    }
    void Quadrado(int x1, int y1, int x2, int y2) {
        doc_.Retangulo(Colunamm(doc_, x1), Linhamm(doc_, y1), Colunamm(doc_, x2),
                       Linhamm(doc_, y2));
    }
    void Titulo(int y, std::string_view t) {
        // Titles are 9-point bold, then the font returns to 9-point regular for what follows.
        Fonte(9, true);
        Texto(26, y, t);
        Fonte(9);
    }
    DocumentoPagina& doc() { return doc_; }

  private:
    DocumentoPagina& doc_;
};

void Cabecalho(Pena& p, const TextosRecibo& t) {
    // Arial stays the font for the whole page, except the sum values, which switch to Courier New
    // and back.
    p.doc().FonteNome("arial");
    p.Fonte(12);
    // A thick pen for the header rules; the pen is set to 1 at the end for every box below.
    p.doc().Caneta(10);
    p.Regua(20);
    p.Centrado(22, t.cabecalho1);
    p.Centrado(30, t.cabecalho2);
    p.Fonte(13);
    p.Centrado(38, kTitulo);
    p.doc().Caneta(10);
    p.Regua(45);
    p.doc().Caneta(1);
}

void SecaoA(Pena& p, const TextosRecibo& t) {
    p.Titulo(50, kSecaoA);
    // Each value is written 1 mm right of its box edge and 4 mm below its top, at 10 points except
    // the CNPJ at 9.
    p.Caixa(25, 54, 160, 63, kRazaoSocial);
    p.Texto(26, 58, 10, t.razaoSocial);
    p.Caixa(160, 54, 195, 63, kInscricaoEstadual);
    p.Texto(161, 58, 10, t.inscricaoEstadual);
    p.Caixa(25, 63, 160, 72, kEndereco);
    p.Texto(26, 67, 10, t.endereco);
    p.Caixa(160, 63, 195, 72, kCnpj);
    p.Texto(161, 67, 9, t.cnpj);
    p.Caixa(25, 72, 94, 81, kBairro);
    p.Texto(26, 76, 10, t.bairro);
    p.Caixa(94, 72, 160, 81, kMunicipio);
    p.Texto(95, 76, 10, t.municipio);
    p.Caixa(160, 72, 185, 81, kCep);
    p.Texto(161, 76, 10, t.cep);
    p.Caixa(185, 72, 195, 81, kUF);
    p.Texto(186, 76, 10, t.uf);
}

// The first row of boxes of sections B, C and D.
void LinhaArquivo(Pena& p, int y0) {
    // Four boxes 9 mm high share the band from 25 to 195 mm.
    p.Caixa(25, y0, 59, y0 + 9, kQtdeRegistros);
    p.Caixa(59, y0, 93, y0 + 9, kNomeArquivo);
    p.Caixa(93, y0, 185, y0 + 9, kChave);
    p.Caixa(185, y0, 195, y0 + 9, kStatus);
}

// The second row of sections B and C; "Data emissão última NF" stands at xUltima.
void LinhaNotas(Pena& p, int y0, int xUltima) {
    const int y = y0 + 9;
    p.Caixa(25, y, 59, y + 9, kCanceladas);
    p.Caixa(59, y, 93, y + 9, kDataPrimeira);
    // The only box in these rows whose label position comes from the caller: at xUltima, 1 mm
    // below its top.
    p.CaixaRotuloEm(93, y, 127, y + 9, kDataUltima, xUltima, y + 1);
    p.Caixa(127, y, 161, y + 9, kNumeroPrimeira);
    p.Caixa(161, y, 195, y + 9, kNumeroUltima);
}

template <std::size_t N>
void LinhasSomas(Pena& p, int y0, const std::array<std::string_view, N>& rotulos) {
    for (std::size_t i = 0; i < N; ++i) {
        // Sum rows start 18 mm below y0, under the two 9 mm rows, and are 5 mm high; y0 = 88 puts
        // row 0 at 106 mm and row 2 at 116 mm.
        const int y = y0 + 18 + 5 * static_cast<int>(i);
        // The label part is drawn as a bare rounded box; the value part is a separate box from 161
        // to 195 mm.
        p.doc().RetanguloArredondado(Colunamm(p.doc(), 25), Linhamm(p.doc(), y),
                                     Colunamm(p.doc(), 161), Linhamm(p.doc(), y + 5), 30, 30);
        p.Texto(26, y + 1, 9, rotulos[i]);
        p.Caixa(161, y, 195, y + 5);
    }
}

void ValoresArquivo(Pena& p, int y0, const BlocoRecibo& b) {
    const int y = y0 + 4;
    // Values sit 4 mm below the row top; the callers write the file name themselves at column 60
    // in 9 points.
    p.Texto(26, y, 10, b.quantidade);
    p.Texto(98, y, 10, b.chave);
    p.Texto(188, y, 10, b.status);
}

void ValoresNotas(Pena& p, int y0, const BlocoRecibo& b) {
    const int y = y0 + 13;
    p.Texto(26, y, 10, b.canceladas);
    p.Texto(66, y, 10, b.dataPrimeira);
    p.Texto(101, y, 10, b.dataUltima);
    p.Texto(133, y, 10, b.numeroPrimeira);
    p.Texto(167, y, 10, b.numeroUltima);
}

void ValoresSomas(Pena& p, int y0, const BlocoRecibo& b) {
    p.doc().FonteNome("courier new");
    p.Fonte(9);
    // A monospaced font lines the amounts up; each value goes 1 mm into the row that LinhasSomas
    // drew at the same height.
    for (std::size_t i = 0; i < b.somas.size(); ++i)
        p.Texto(162, y0 + 18 + 5 * static_cast<int>(i) + 1, b.somas[i]);
    p.doc().FonteNome("arial");
}

template <std::size_t N>
void SecaoNotas(Pena& p, int yTitulo, std::string_view titulo, int y0, int xUltima,
                const std::array<std::string_view, N>& somas, const BlocoRecibo& b) {
    p.Titulo(yTitulo, titulo);
    LinhaArquivo(p, y0);
    LinhaNotas(p, y0, xUltima);
    LinhasSomas(p, y0, somas);
    // An absent block still gets its empty boxes and labels; only its values are skipped.
    if (!b.presente) return;
    ValoresArquivo(p, y0, b);
    ValoresNotas(p, y0, b);
    p.Texto(60, y0 + 4, 9, b.nome);
    ValoresSomas(p, y0, b);
}

void SecaoD(Pena& p, const BlocoRecibo& b) {
    // Section D has only the file row, with no note dates or sums.
    p.Titulo(193, kSecaoD);
    LinhaArquivo(p, 197);
    if (!b.presente) return;
    ValoresArquivo(p, 197, b);
    p.Texto(60, 201, 9, b.nome);
}

void SecaoE(Pena& p, const TextosRecibo& t) {
    p.Titulo(209, kSecaoE);
    p.Caixa(25, 213, 195, 230);
    p.Fonte(9);
    for (std::size_t i = 0; i < kTermo.size(); ++i)
        p.Texto(28, 214 + 4 * static_cast<int>(i), kTermo[i]);
    p.Caixa(25, 230, 90, 239, kNome);
    p.Texto(26, 234, 10, t.nome);
    p.Caixa(90, 230, 118, 239, kData);
    p.Caixa(118, 230, 195, 239, kCargo);
    p.Texto(119, 234, 10, t.cargo);
    p.Caixa(25, 239, 90, 248, kAssinatura);
    p.Caixa(90, 239, 118, 248, kTelefone);
    p.Texto(91, 243, 10, t.telefone);
    p.Caixa(118, 239, 195, 248, kEmail);
    p.Texto(119, 243, 8, t.email);
}

void SecaoF(Pena& p, const TextosRecibo& t) {
    p.Titulo(251, kSecaoF);
    p.Caixa(25, 255, 127, 290);
    p.Texto(26, 256, 6, kOcorrencia);
    p.Fonte(9);
    p.Texto(32, 259, kConsistentes);
    p.Texto(72, 259, kInconsistentes);
    p.Quadrado(27, 259, 30, 262);
    p.Quadrado(67, 259, 70, 262);
    p.Fonte(8);
    for (std::size_t i = 0; i < kOrigem.size(); ++i)
        p.Texto(27, 264 + 4 * static_cast<int>(i), kOrigem[i]);
    p.Fonte(7);
    p.Texto(27, 276, t.chaveMestreOrigem + std::string(kMestre));
    p.Texto(27, 280, t.chaveItemOrigem + std::string(kItem));
    p.Texto(27, 284, t.chaveCadastroOrigem + std::string(kDestinatario));
    p.CaixaRotuloEm(127, 255, 195, 263, kLocalData, 128, 256);
    p.CaixaRotuloEm(127, 263, 195, 290, kAssinaturaCarimbo, 128, 264);
}

}  // namespace

void MontaPaginaRecibo(DocumentoPagina& doc, const TextosRecibo& t) {
    doc.IniciaDocumento();
    Pena p(doc);
    Cabecalho(p, t);
    SecaoA(p, t);
    // B's rows start at 88 mm and C's at 138 mm; each block of two rows plus sums ends before the
    // next title.
    SecaoNotas(p, 84, kSecaoB, 88, 95, kSomasMestre, t.mestre);
    SecaoNotas(p, 134, kSecaoC, 138, 94, kSomasItem, t.item);
    SecaoD(p, t.cadastro);
    SecaoE(p, t);
    SecaoF(p, t);
    // The control number and the footer come after every section, so they are drawn over the
    // section F boxes and below them.
    p.Texto(142, 285, 8, t.controle);
    p.Texto(160, 291, 6, kRodape);
    doc.FinalizaDocumento();
}

}  // namespace triador
