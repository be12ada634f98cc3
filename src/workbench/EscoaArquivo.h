#pragma once

#include <cstdint>
#include <thread>

namespace triador {

// A file another writes (SQLite, the export's database) whose write to the disk starts in the
// background as it grows, a few tens of megabytes at a time, so the flush at its end finds little
// left and the writer never waits on the disk meanwhile. It keeps going until destroyed; the fd
// stays the caller's.
class EscoaArquivo {
  public:
    explicit EscoaArquivo(int fd);
    ~EscoaArquivo() = default;  // the thread is stopped and joined
    EscoaArquivo(const EscoaArquivo&) = delete;
    EscoaArquivo& operator=(const EscoaArquivo&) = delete;

  private:
    std::jthread fio_;
};

}  // namespace triador
