/*
 * Puts the texts of the CLI11 parser into Portuguese. kRotulos is handed to the formatter as label
 * replacements. kMensagens is applied by text substitution to error messages in Traduz.
 * FormatoUtf8 realigns option lines by counting UTF-8 characters instead of bytes.
 * AjudaEmPortugues installs all of this on an app, and MensagemDeUso is the failure message it
 * sets.
 */
#include "cli/AjudaPortugues.h"

#include <algorithm>
#include <memory>

namespace triador::cli {
namespace {

struct Traducao {
    const char* original;
    const char* portugues;
};

// The parser's words in its help and error texts; longer phrases before the words they hold.
constexpr Traducao kRotulos[] = {
    {"Usage", "Uso"},
    {"OPTIONS", "OPÇÕES"},
    {"SUBCOMMANDS", "COMANDOS"},
    {"SUBCOMMAND", "COMANDO"},
    {"Positionals", "Argumentos"},
    {"REQUIRED", "OBRIGATÓRIO"},
    {"TEXT", "TEXTO"},
    {"INT", "INTEIRO"},
    {"Needs", "Requer"},
    {"Excludes", "Exclui"},
};

// Each entry replaces every occurrence in the text before the next entry is tried. That is why the
// plural "arguments were not expected" comes before the singular one.
constexpr Traducao kMensagens[] = {
    {"The following arguments were not expected: ", "Argumentos não esperados: "},
    {"The following argument was not expected: ", "Argumento não esperado: "},
    {"A subcommand is required", "Falta o comando"},
    {" is required", ": obrigatório"},
    {"required TEXT missing", "valor obrigatório ausente"},
    {"required INT missing", "número obrigatório ausente"},
    {" not in ", " não é um de "},
    {"Expected exactly ", "Esperados exatamente "},
    {"Expected at least ", "Esperados ao menos "},
    {" arguments to ", " argumentos para "},
    {", got ", ", recebidos "},
    {" requires ", " requer "},
    {" excludes ", " exclui "},
    {"Could not convert: ", "Valor inválido: "},
    {"Requires at least ", "Requer ao menos "},
    {" subcommands", " comandos"},
    {"Too many positional arguments with unlimited expected args", "argumentos posicionais demais"},
};

// Pads the left column by characters, not bytes: "OBRIGATÓRIO" would otherwise pull the
// descriptions of its line one column to the left.
class FormatoUtf8 : public CLI::Formatter {
  public:
    // Rebuilds an option line, padding the name out to the column width and indenting every
    // continuation line of the description to that column.
    std::string make_option(const CLI::Option* opcao, bool posicional) const override {
        const std::string nome =
            "  " + make_option_name(opcao, posicional) + make_option_opts(opcao);
        const std::size_t largura = get_column_width();
        // This counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the
        // number of characters. For example, "OBRIGATÓRIO" is 12 bytes but 11 characters.
        const std::size_t caracteres = static_cast<std::size_t>(
            std::count_if(nome.begin(), nome.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        std::string linha = nome;
        const std::string descricao = make_option_desc(opcao);
        if (!descricao.empty()) {
            // A name as wide as the column or wider pushes the description onto the next line,
            // indented by the full width.
            linha += caracteres >= largura ? "\n" + std::string(largura, ' ')
                                           : std::string(largura - caracteres, ' ');
            for (const char c : descricao) {
                linha += c;
                if (c == '\n') linha += std::string(largura, ' ');
            }
        }
        return linha + "\n";
    }
};

// After each replacement the search resumes past the inserted Portuguese text, so a replacement
// that contains its own original cannot be matched again.
std::string Traduz(std::string texto) {
    for (const Traducao& t : kMensagens) {
        const std::string original = t.original;
        for (std::size_t p = texto.find(original); p != std::string::npos;
             p = texto.find(original, p + std::char_traits<char>::length(t.portugues)))
            texto.replace(p, original.size(), t.portugues);
    }
    return texto;
}

}  // namespace

std::string MensagemDeUso(const CLI::Error& erro) {
    return Traduz(erro.what()) + "\nUse --help para mais informações.\n";
}

void AjudaEmPortugues(CLI::App& app) {
    auto formato = std::make_shared<FormatoUtf8>();
    for (const Traducao& t : kRotulos) formato->label(t.original, t.portugues);
    // The column is 36 characters wide, counted by FormatoUtf8 in characters.
    formato->column_width(36);
    app.formatter(formato);
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    app.group("Comandos");
    app.failure_message([](const CLI::App*, const CLI::Error& e) { return MensagemDeUso(e); });
}

}  // namespace triador::cli
