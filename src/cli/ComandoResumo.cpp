// triador-cli resumo: each data file read once; its digest, counts, ranges and totals, and for
// a set opened by its control file what the record declares beside them.
#include <iostream>
#include <memory>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/ResumoTerminal.h"
#include "cli/Terminal.h"
#include "formats/Texto.h"
#include "summary/FigurasResumo.h"

namespace triador::cli {
namespace {

// Amounts in JSON: a decimal point, two decimals, no grouping ("-12.34").
std::string Valor(double centavos) {
    return FormataCentavos(centavos, Separadores{',', '.'}, false);
}

// Destinatario gets a fixed key in the JSON; every other type uses its NomeTipo.
const char* ChaveTipo(TipoArquivo tipo) {
    return tipo == TipoArquivo::Destinatario ? "Destinatario" : NomeTipo(tipo);
}

// Writes a numbering end under the given key, or null when existe is false, with the number
// converted from CP1252 and the issue date in ISO form.
void Ponta(EscritorJson& j, const char* chave, const PontaNumeracao& p, bool existe) {
    j.Chave(chave);
    if (!existe) {
        j.Nulo();
        return;
    }
    j.AbreObjeto()
        .Par("numero", Cp1252ParaUtf8(p.numero))
        .Par("emissao", DataIso(p.emissao))
        .FechaObjeto();
}

// Each entry of T::kCampos pairs a name with a pointer to a member. The loop therefore writes
// every listed total of T, in the order of kCampos, as a decimal string.
template <class T>
void Totais(EscritorJson& j, const char* chave, const T& t) {
    j.Chave(chave).AbreObjeto();
    for (const auto& c : T::kCampos) j.Par(c.nome, Valor(t.*c.membro));
    j.FechaObjeto();
}

// The members of one side: the files (their sizes when read), counts, ends and totals.
void Figuras(EscritorJson& j, const FigurasConjunto& f, bool lido) {
    j.Chave("arquivos").AbreLista();
    for (const ArquivoResumo& a : f.arquivos) {
        j.AbreObjeto()
            .Par("tipo", ChaveTipo(a.tipo))
            .Par("nome", a.nome)
            .Par("registros", a.registros);
        // Byte sizes are written only for files that were actually read (the computed side); the
        // side declared by the control file has none.
        if (lido) j.Par("bytes", a.bytes);
        j.Par("md5", Cp1252ParaUtf8(a.md5)).FechaObjeto();
    }
    j.FechaLista().Par("documentos", f.documentos).Par("cancelados", f.cancelados);
    // The control side always writes its first and last numbers. The computed side writes them
    // only when it counted at least one document, so a set with zero documents gets null for both.
    const bool pontas = !lido || f.documentos > 0;
    Ponta(j, "primeiro", f.primeiro, pontas);
    Ponta(j, "ultimo", f.ultimo, pontas);
    j.Chave("totais").AbreObjeto();
    Totais(j, "Mestre", f.mestre);
    // Without item records, "Item" is null rather than a missing key.
    if (f.temItem)
        Totais(j, "Item", f.item);
    else
        j.Chave("Item").Nulo();
    j.FechaObjeto();
}

// The computed figures sit at the top level of the object. The figures declared by the control
// file are nested under "controle", and only when the set was opened by its control file.
void EscreveJson(const ResumoConjunto& r) {
    EscritorJson j(std::cout);
    j.AbreObjeto()
        .Par("conjunto", r.conjunto)
        .Par("leiaute", r.leiaute)
        .Par("periodo", Cp1252ParaUtf8(r.periodo));
    Figuras(j, r.calculado, true);
    if (r.controle) {
        j.Chave("controle").AbreObjeto();
        Figuras(j, *r.controle, false);
        j.FechaObjeto();
    }
    j.FechaObjeto();
}

void EscreveTexto(const ResumoConjunto& r, const std::vector<Figura>& figuras,
                  const Separadores& sep) {
    std::cout << "Conjunto: " << NomeNoTerminal(r.conjunto) << "\n"
              << "Leiaute: " << r.leiaute << ", período " << NomeNoTerminal(r.periodo) << "\n";
    for (const ArquivoResumo& a : r.calculado.arquivos)
        std::cout << NomeTipo(a.tipo) << ": " << NomeNoTerminal(a.nome) << " - "
                  << FormataNumero(a.registros, 0, sep) << " registros, "
                  << FormataNumero(a.bytes, 0, sep) << " bytes, MD5 " << a.md5 << "\n";
    // Figures whose keys start with "arquivos." are skipped because the file lines above already
    // show them.
    for (const Figura& f : figuras)
        if (!f.chave.starts_with("arquivos.")) std::cout << f.rotulo << ": " << f.calculado << "\n";
    if (!r.controle) return;
    // The divergence report runs only for a set opened by its control file; any other set stops
    // after the computed figures.
    const std::size_t n = Divergencias(figuras);
    if (n == 0) {
        std::cout << "Arquivo de controle: todas as figuras conferem\n";
        return;
    }
    std::cout << "Arquivo de controle: " << n << (n == 1 ? " figura diverge" : " figuras divergem")
              << "\n";
    for (const Figura& f : figuras)
        if (f.diverge)
            std::cout << "  " << f.rotulo << ": calculado " << f.calculado << ", no controle "
                      << NomeNoTerminal(f.declarado) << "\n";
}

Termino Resume(const std::string& arquivo, bool json) {
    const auto aberto = AbreOuRecusa(arquivo, json);
    if (!aberto) return Termino::Recusado;
    const ResumoConjunto r = ResumeNoTerminal(aberto->volume);
    const Separadores sep = SeparadoresDoLocal();
    const std::vector<Figura> figuras = FigurasResumo(r, sep);
    if (json)
        EscreveJson(r);
    else
        EscreveTexto(r, figuras, sep);
    // The status is computed from the same divergence count in both output modes, so the JSON run
    // also ends Inconsistente when any figure diverges.
    return Divergencias(figuras) == 0 ? Termino::Feito : Termino::Inconsistente;
}

}  // namespace

void RegistraResumo(LinhaDeComando& linha) {
    auto arquivo = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd = linha.Registra(
        "resumo",
        "Lê cada arquivo de dados uma vez: chaves, contagens, faixa de numeração e totais; "
        "pelo arquivo de controle, confere o que ele declara",
        [arquivo, json] { return Resume(*arquivo, *json); });
    cmd->add_option("arquivo", *arquivo,
                    "Arquivo de controle (*C.*), ou Mestre, Item ou Destinatário")
        ->required();
    cmd->add_flag("--json", *json, "Saída em JSON");
}

}  // namespace triador::cli
