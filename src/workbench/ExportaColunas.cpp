/*
 * Builds the columns of the exported tables by merging each data file's fields across the layouts
 * in kLeiautesExportados. It also holds the fixed control-record columns and the mapping of field
 * kinds to SQL types and names. The three data tables are built once, on the first call to
 * TabelasExportadas, and TabelaDoArquivo reads them by file kind.
 */
#include "workbench/ExportaColunas.h"

#include <algorithm>
#include <stdexcept>

#include "formats/RegistroControle.h"

namespace triador {

int IndiceLeiaute(std::string_view versao) {
    // Requires an exact match, and the first hit wins.
    for (std::size_t i = 0; i < kLeiautesExportados.size(); ++i)
        if (kLeiautesExportados[i] == versao) return static_cast<int>(i);
    return -1;
}

std::vector<ColunaExportada> UneLeiautes(TipoArquivo tipo) {
    std::vector<ColunaExportada> colunas;
    const auto posicao = [&colunas](std::string_view nome) {
        return std::find_if(colunas.begin(), colunas.end(),
                            [nome](const ColunaExportada& c) { return c.nome == nome; });
    };
    // The newest layout first: it has the most fields, the older ones fit around it.
    for (int l = static_cast<int>(kLeiautesExportados.size()) - 1; l >= 0; --l) {
        const auto campos = CamposDoLeiaute(tipo, kLeiautesExportados[static_cast<std::size_t>(l)]);
        // The position where the next field new to the list goes; it restarts at the front for
        // each layout.
        auto depois = colunas.begin();
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const CampoLeiaute& f = campos[i];
            auto c = posicao(f.nome);
            // A name not seen yet goes right after this layout's previous field, with -1 for the
            // layouts not yet processed. For example, a newest layout A,B,C and an older A,X,C
            // give A,X,B,C, with the older layout's indexes 0, 1 and 2 and -1 under B.
            if (c == colunas.end()) {
                c = colunas.insert(depois, ColunaExportada{f.nome, f.tipo, f.casas, {-1, -1, -1}});
            } else if (c->tipo != f.tipo || c->casas != f.casas) {
                throw std::logic_error(std::string("campo de tipos diferentes nos leiautes: ") +
                                       f.nome);
            }
            // For a column that already exists, the next new field of this layout goes right after
            // it, even when it lies before earlier insertions.
            c->campo[static_cast<std::size_t>(l)] = static_cast<int>(i);
            depois = c + 1;
        }
    }
    return colunas;
}

const std::array<TabelaExportada, 3>& TabelasExportadas() {
    // Built on the first call through static initialization. A logic_error from UneLeiautes
    // escapes from that first call.
    static const std::array<TabelaExportada, 3> tabelas = {
        TabelaExportada{TipoArquivo::Mestre, "mestre", UneLeiautes(TipoArquivo::Mestre)},
        TabelaExportada{TipoArquivo::Item, "item", UneLeiautes(TipoArquivo::Item)},
        TabelaExportada{TipoArquivo::Destinatario, "destinatario",
                        UneLeiautes(TipoArquivo::Destinatario)},
    };
    return tabelas;
}

const TabelaExportada& TabelaDoArquivo(TipoArquivo tipo) {
    // The array is indexed by the enum's value, so its order must follow TipoArquivo's numbering:
    // Mestre, Item, Destinatario.
    return TabelasExportadas()[static_cast<std::size_t>(tipo)];
}

std::span<const CampoControleExportado> CamposControleExportados() {
    using T = TipoCampo;
    namespace C = Controle;
    // Entries with no kind given are Texto with no decimals, and Valor columns carry 2 decimal
    // places. The returned span points at static storage that lives as long as the program.
    static constexpr CampoControleExportado kCampos[] = {
        {"Cnpj", C::Cnpj, T::Codigo},
        {"IE", C::IE},
        {"RazaoSocial", C::RazaoSocial},
        {"Endereco", C::Endereco},
        {"Cep", C::Cep, T::Codigo},
        {"Bairro", C::Bairro},
        {"Municipio", C::Municipio},
        {"UF", C::UF},
        {"Responsavel", C::Responsavel},
        {"Cargo", C::Cargo},
        {"Telefone", C::Telefone, T::Codigo},
        {"Email", C::Email},
        {"QtdeMestre", C::QtdeMestre, T::Inteiro},
        {"CanceladasMestre", C::CanceladasMestre, T::Inteiro},
        {"DataPrimeira", C::DataPrimeira, T::Data},
        {"DataUltima", C::DataUltima, T::Data},
        {"NumeroPrimeira", C::NumeroPrimeira, T::Inteiro},
        {"NumeroUltima", C::NumeroUltima, T::Inteiro},
        {"MestreValorTotal", C::MestreValorTotal, T::Valor, 2},
        {"MestreBCICMS", C::MestreBCICMS, T::Valor, 2},
        {"MestreICMS", C::MestreICMS, T::Valor, 2},
        {"MestreIsentas", C::MestreIsentas, T::Valor, 2},
        {"MestreOutros", C::MestreOutros, T::Valor, 2},
        {"NomeMestre", C::NomeMestre},
        {"StatusMestre", C::StatusMestre},
        {"ChaveMestre", C::ChaveMestre, T::Autenticacao},
        {"QtdeItem", C::QtdeItem, T::Inteiro},
        {"CanceladasItem", C::CanceladasItem, T::Inteiro},
        {"ItemDataPrimeira", C::ItemDataPrimeira, T::Data},
        {"ItemDataUltima", C::ItemDataUltima, T::Data},
        {"ItemNumeroPrimeira", C::ItemNumeroPrimeira, T::Inteiro},
        {"ItemNumeroUltima", C::ItemNumeroUltima, T::Inteiro},
        {"ItemValor", C::ItemValor, T::Valor, 2},
        {"ItemDescontos", C::ItemDescontos, T::Valor, 2},
        {"ItemAcrescimos", C::ItemAcrescimos, T::Valor, 2},
        {"ItemBCICMS", C::ItemBCICMS, T::Valor, 2},
        {"ItemICMS", C::ItemICMS, T::Valor, 2},
        {"ItemIsentas", C::ItemIsentas, T::Valor, 2},
        {"ItemOutros", C::ItemOutros, T::Valor, 2},
        {"NomeItem", C::NomeItem},
        {"StatusItem", C::StatusItem},
        {"ChaveItem", C::ChaveItem, T::Autenticacao},
        {"QtdeCadastro", C::QtdeCadastro, T::Inteiro},
        {"NomeCadastro", C::NomeCadastro},
        {"StatusCadastro", C::StatusCadastro},
        {"ChaveCadastro", C::ChaveCadastro, T::Autenticacao},
        {"Versao", C::Versao, T::Codigo},
        {"CodigoControle", C::CodigoControle},
        {"Advertencias", C::Advertencias, T::Inteiro},
        {"NaoInterpretado", C::NaoInterpretado},
        {"Autenticacao", C::Autenticacao, T::Autenticacao},
    };
    return kCampos;
}

bool CampoNumerico(TipoCampo tipo) {
    // Quantidade counts as numeric even though no control column here uses it.
    return tipo == TipoCampo::Inteiro || tipo == TipoCampo::Valor || tipo == TipoCampo::Quantidade;
}

// The numeric kinds, Valor included, go into INTEGER columns.
const char* TipoSql(TipoCampo tipo) { return CampoNumerico(tipo) ? "INTEGER" : "TEXT"; }

const char* NomeTipoCampo(TipoCampo tipo) {
    switch (tipo) {
        case TipoCampo::Texto:
            return "Texto";
        case TipoCampo::Codigo:
            return "Codigo";
        case TipoCampo::Inteiro:
            return "Inteiro";
        case TipoCampo::Valor:
            return "Valor";
        case TipoCampo::Quantidade:
            return "Quantidade";
        case TipoCampo::Data:
            return "Data";
        case TipoCampo::Autenticacao:
            return "Autenticacao";
    }
    // A value outside the listed kinds falls back to "Texto".
    return "Texto";
}

}  // namespace triador
