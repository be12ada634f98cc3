#include "formats/Arquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/Erros.h"

namespace triador {

std::string MensagemErroArquivo(const std::string& acao, const std::filesystem::path& caminho,
                                int erro) {
    return "Não foi possível " + acao + " o arquivo \"" + caminho.string() +
           "\": " + std::strerror(erro);
}

ArquivoLeitura::ArquivoLeitura(const std::filesystem::path& caminho) : caminho_(caminho) {
    fd_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw ErroArquivo(MensagemErroArquivo("abrir", caminho, errno));
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw ErroArquivo(MensagemErroArquivo("abrir", caminho, EISDIR));
    }
}

ArquivoLeitura::~ArquivoLeitura() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t ArquivoLeitura::Tamanho() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
    return st.st_size;
}

std::size_t ArquivoLeitura::LeEm(std::int64_t posicao, void* destino,
                                 std::size_t quantidade) const {
    auto* p = static_cast<char*>(destino);
    std::size_t lidos = 0;
    while (lidos < quantidade) {
        const ssize_t n = ::pread(fd_, p + lidos, quantidade - lidos, posicao + lidos);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
        }
        if (n == 0) break;
        lidos += static_cast<std::size_t>(n);
    }
    return lidos;
}

std::size_t ArquivoLeitura::Le(void* destino, std::size_t quantidade) {
    for (;;) {
        const ssize_t n = ::read(fd_, destino, quantidade);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw ErroArquivo(MensagemErroArquivo("ler", caminho_, errno));
    }
}

std::string LePrefixo(const std::filesystem::path& caminho, std::size_t quantidade) {
    ArquivoLeitura arquivo(caminho);
    std::string bytes(quantidade, '\0');
    bytes.resize(arquivo.LeEm(0, bytes.data(), quantidade));
    return bytes;
}

bool ArquivoExiste(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::is_regular_file(caminho, erro);
}

}  // namespace triador
