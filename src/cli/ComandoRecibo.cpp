/*
 * Implements the recibo command, which reads a delivery receipt from an extraction control file
 * and prints its texts as JSON or as indented text, optionally writing a PDF of it first. Secoes
 * builds the sections A to F as label/value-pointer pairs, and both writers walk that same list,
 * so the two outputs hold the same labels in the same order. The pairs point into the receipt
 * texts and into a local array of origin keys, so the pairs must not outlive either of them.
 */
#include <iostream>
#include <memory>
#include <span>

#include "cli/AplicacaoGrafica.h"
#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/Terminal.h"
#include "page/PintorPagina.h"
#include "receipt/PaginaRecibo.h"
#include "receipt/ReciboEntrega.h"
#include "receipt/RotulosRecibo.h"

namespace triador::cli {
namespace {

using namespace Rotulos;

// One label and its printed text; also the lines of the plain output.
using Par = std::pair<std::string_view, const std::string*>;

// Section A, the taxpayer's identification, is eight pairs in a fixed order.
std::vector<Par> ParesContribuinte(const TextosRecibo& t) {
    return {{kRazaoSocial, &t.razaoSocial},
            {kInscricaoEstadual, &t.inscricaoEstadual},
            {kEndereco, &t.endereco},
            {kCnpj, &t.cnpj},
            {kBairro, &t.bairro},
            {kMunicipio, &t.municipio},
            {kCep, &t.cep},
            {kUF, &t.uf}};
}

// An absent block has no values; D has neither the invoice row nor sums.
std::vector<Par> ParesBloco(const BlocoRecibo& b, bool notas,
                            std::span<const std::string_view> somas) {
    // A block that is not present has no pairs, so the text output shows only "(ausente)" under
    // its title.
    if (!b.presente) return {};
    std::vector<Par> p = {{kQtdeRegistros, &b.quantidade},
                          {kNomeArquivo, &b.nome},
                          {kChave, &b.chave},
                          {kStatus, &b.status}};
    // Blocks without invoices (D) stop after quantity, name, key and status.
    if (!notas) return p;
    p.insert(p.end(), {{kCanceladas, &b.canceladas},
                       {kDataPrimeira, &b.dataPrimeira},
                       {kDataUltima, &b.dataUltima},
                       {kNumeroPrimeira, &b.numeroPrimeira},
                       {kNumeroUltima, &b.numeroUltima}});
    // Sum labels are matched to the block's sums by index, up to whichever list is shorter. With 3
    // labels and 2 sums, 2 pairs are added.
    for (std::size_t i = 0; i < somas.size() && i < b.somas.size(); ++i)
        p.emplace_back(somas[i], &b.somas[i]);
    return p;
}

std::vector<Par> ParesResponsavel(const TextosRecibo& t) {
    return {{kNome, &t.nome}, {kCargo, &t.cargo}, {kTelefone, &t.telefone}, {kEmail, &t.email}};
}

// One section of the receipt. bloco is set only for B, C and D, and it is what the writers use to
// report whether the block is present.
struct Secao {
    std::string_view letra, titulo;
    std::vector<Par> pares;
    const BlocoRecibo* bloco = nullptr;  // B, C and D: present or absent
};

// origem is taken by reference because section F stores pointers to its three strings. Each caller
// keeps its local array alive for as long as it uses the returned sections.
std::vector<Secao> Secoes(const TextosRecibo& t, const std::string (&origem)[3]) {
    return {
        {"A", kSecaoA, ParesContribuinte(t)},
        {"B", kSecaoB, ParesBloco(t.mestre, true, kSomasMestre), &t.mestre},
        {"C", kSecaoC, ParesBloco(t.item, true, kSomasItem), &t.item},
        {"D", kSecaoD, ParesBloco(t.cadastro, false, {}), &t.cadastro},
        {"E", kSecaoE, ParesResponsavel(t)},
        {"F", kSecaoF, {{kMestre, &origem[0]}, {kItem, &origem[1]}, {kDestinatario, &origem[2]}}},
    };
}

void EscreveJson(const TextosRecibo& t) {
    // The origin keys are copied into an array so that section F can point at them like any other
    // value.
    const std::string origem[3] = {t.chaveMestreOrigem, t.chaveItemOrigem, t.chaveCadastroOrigem};
    EscritorJson j(std::cout);
    j.AbreObjeto();
    j.Chave("cabecalho").AbreLista().Valor(t.cabecalho1).Valor(t.cabecalho2).FechaLista();
    j.Par("titulo", kTitulo);
    j.Par("UF da extração", t.ufExtracao);
    for (const Secao& s : Secoes(t, origem)) {
        j.Chave(s.letra).AbreObjeto();
        j.Par("titulo", s.titulo);
        // Only B, C and D carry "presente"; A, E and F are always written as plain pairs.
        if (s.bloco) j.Par("presente", s.bloco->presente);
        for (const auto& [rotulo, valor] : s.pares) j.Par(rotulo, *valor);
        j.FechaObjeto();
    }
    j.Par("controle", t.controle);
    j.Par("rodape", kRodape);
    j.FechaObjeto();
}

void EscreveTexto(const TextosRecibo& t) {
    const std::string origem[3] = {t.chaveMestreOrigem, t.chaveItemOrigem, t.chaveCadastroOrigem};
    std::cout << t.cabecalho1 << "\n" << t.cabecalho2 << "\n" << kTitulo << "\n";
    for (const Secao& s : Secoes(t, origem)) {
        std::cout << "\n" << s.titulo << "\n";
        if (s.bloco && !s.bloco->presente) std::cout << "  (ausente)\n";
        for (const auto& [rotulo, valor] : s.pares)
            std::cout << "  " << rotulo << ": " << *valor << "\n";
    }
    std::cout << "\n" << t.controle << "\n";
}

Termino Recibo(const std::string& controle, bool json, const std::string& pdf) {
    const LeituraRecibo leitura = LeReciboEntrega(controle, SeparadoresDoLocal());
    if (auto fim = ImprimeFim(leitura, json)) return *fim;
    // The PDF is written before the text or JSON is printed. A failure while writing the PDF
    // therefore stops the command before anything reaches standard output.
    if (!pdf.empty()) {
        const auto app = AplicacaoGrafica();
        DocumentoPagina doc;
        doc.Medidor(std::make_shared<MedidorQt>());  // centring with the fonts drawn
        MontaPaginaRecibo(doc, leitura.valor);
        // The PDF's list of files names only the control file the receipt was read from.
        GravaPdf(doc, QString::fromStdString(pdf), QStringLiteral("Recibo de Entrega"), {controle});
    }
    if (json) {
        EscreveJson(leitura.valor);
    } else {
        EscreveTexto(leitura.valor);
    }
    return Termino::Feito;
}

}  // namespace

void RegistraRecibo(LinhaDeComando& linha) {
    auto controle = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra("recibo", "Recibo de Entrega de um conjunto extraído",
                               [controle, json, pdf] { return Recibo(*controle, *json, *pdf); });
    cmd->add_option("controle", *controle, "Arquivo de controle da extração (908 bytes)")
        ->required();
    cmd->add_flag("--json", *json, "Textos do recibo em JSON");
    OpcaoDeSaida(cmd, "--pdf", *pdf, "Grava o recibo em um arquivo PDF (A4)");
}

}  // namespace triador::cli
