#include "extraction/ArquivoSaida.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "formats/Arquivo.h"
#include "formats/Erros.h"

namespace triador {

ArquivoSaida::ArquivoSaida(std::filesystem::path final) : final_(std::move(final)) {
    std::string base(1, '.');
    base += final_.filename().string();
    base += '.';
    for (int n = 0; fd_ < 0; ++n) {
        temporario_ = final_.parent_path() /
                      (base + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
        fd_ = ::open(temporario_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || n > 100))
            throw ErroArquivo(MensagemErroArquivo("criar", final_, errno));
    }
    MD5Inicia(ctx_);
}

ArquivoSaida::~ArquivoSaida() {
    if (fd_ >= 0) ::close(fd_);
    if (!confirmado_) ::unlink(temporario_.c_str());
}

void ArquivoSaida::Escreve(const void* dados, std::size_t quantidade) {
    MD5Atualiza(ctx_, dados, quantidade);
    const auto* p = static_cast<const char*>(dados);
    std::size_t feito = 0;
    while (feito < quantidade) {
        const ssize_t n = ::write(fd_, p + feito, quantidade - feito);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
        }
        feito += static_cast<std::size_t>(n);
    }
    escritos_.fetch_add(static_cast<std::int64_t>(quantidade), std::memory_order_relaxed);
}

void ArquivoSaida::Fecha() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    chave_ = MD5Hex(MD5Finaliza(ctx_));
}

void ArquivoSaida::Confirma() {
    if (::rename(temporario_.c_str(), final_.c_str()) != 0)
        throw ErroArquivo(MensagemErroArquivo("gravar", final_, errno));
    confirmado_ = true;
}

}  // namespace triador
