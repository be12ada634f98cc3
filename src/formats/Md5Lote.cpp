#include "formats/Md5Lote.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace triador {
namespace {

constexpr int kVias = 8;
constexpr std::size_t kMaiorTexto = 1024;

typedef std::uint32_t Vias __attribute__((vector_size(32)));

constexpr std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Eight padded messages of `blocos` 64-byte blocks, word k of block b of lane j at
// palavras[(b * 16 + k) * 8 + j]; the eight digests' state words at estado[word * 8 + lane].
// Inlined into one function per instruction set below, so that the same vector code is
// compiled for each.
[[gnu::always_inline]] inline void CorpoComprime(const std::uint32_t* palavras, std::size_t blocos,
                                                 std::uint32_t* estado) {
    Vias a, b, c, d;
    std::memcpy(&a, estado, 32);
    std::memcpy(&b, estado + 8, 32);
    std::memcpy(&c, estado + 16, 32);
    std::memcpy(&d, estado + 24, 32);
    for (std::size_t bloco = 0; bloco < blocos; ++bloco) {
        Vias x[16];
        std::memcpy(x, palavras + bloco * 16 * kVias, sizeof x);
        const Vias aa = a, bb = b, cc = c, dd = d;
#pragma GCC unroll 64
        for (int i = 0; i < 64; ++i) {
            Vias f;
            int g;
            if (i < 16) {
                f = d ^ (b & (c ^ d));
                g = i;
            } else if (i < 32) {
                f = c ^ (d & (b ^ c));
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const Vias soma = a + f + x[g] + kT[i];
            const Vias girado = (soma << kS[i]) | (soma >> (32 - kS[i]));
            a = d;
            d = c;
            c = b;
            b = b + girado;
        }
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    std::memcpy(estado, &a, 32);
    std::memcpy(estado + 8, &b, 32);
    std::memcpy(estado + 16, &c, 32);
    std::memcpy(estado + 24, &d, 32);
}

// AVX-512VL rotates a lane in one instruction and merges the round functions into one; AVX2
// holds the eight lanes in one register. Chosen once by what the processor has (no ifunc).
__attribute__((target("avx2,avx512f,avx512vl"))) void ComprimeAvx512(const std::uint32_t* p,
                                                                     std::size_t blocos,
                                                                     std::uint32_t* estado) {
    CorpoComprime(p, blocos, estado);
}
__attribute__((target("avx2"))) void ComprimeAvx2(const std::uint32_t* p, std::size_t blocos,
                                                  std::uint32_t* estado) {
    CorpoComprime(p, blocos, estado);
}
void ComprimeBase(const std::uint32_t* p, std::size_t blocos, std::uint32_t* estado) {
    CorpoComprime(p, blocos, estado);
}

using FuncaoComprime = void (*)(const std::uint32_t*, std::size_t, std::uint32_t*);
FuncaoComprime EscolheComprime() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512vl")) return ComprimeAvx512;
    if (__builtin_cpu_supports("avx2")) return ComprimeAvx2;
    return ComprimeBase;
}
const FuncaoComprime Comprime = EscolheComprime();

// A little-endian 32-bit word, as MD5 reads its input.
inline std::uint32_t Palavra(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

void MD5Lote(const char* const textos[], std::size_t tamanho, std::size_t quantidade,
             MD5Digesto saida[]) {
    if (tamanho > kMaiorTexto) {
        for (std::size_t i = 0; i < quantidade; ++i) saida[i] = MD5Texto({textos[i], tamanho});
        return;
    }
    // One 0x80 byte, zeros up to 56 modulo 64, the length in bits: the same for every lane.
    const std::size_t blocos = (tamanho + 8) / 64 + 1;
    // The whole words of the text are read straight from it; the padding starts in the word
    // that holds the text's last bytes (the tail).
    const std::size_t inteiras = tamanho / 4, palavrasTexto = blocos * 16;
    const std::size_t cauda = blocos * 64 - inteiras * 4;
    unsigned char preenchido[128];
    std::memset(preenchido, 0, cauda);
    preenchido[tamanho % 4] = 0x80;
    const std::uint64_t bits = static_cast<std::uint64_t>(tamanho) * 8;
    for (int k = 0; k < 8; ++k)
        preenchido[cauda - 8 + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(bits >> (8 * k));
    std::vector<std::uint32_t> palavras(palavrasTexto * kVias);
    for (std::size_t inicio = 0; inicio < quantidade; inicio += kVias) {
        for (int via = 0; via < kVias; ++via) {
            // Lanes past the end repeat the last text; their digests are not kept.
            const std::size_t i = std::min(inicio + static_cast<std::size_t>(via), quantidade - 1);
            const unsigned char* texto = reinterpret_cast<const unsigned char*>(textos[i]);
            std::uint32_t* destino = palavras.data() + via;
            for (std::size_t w = 0; w < inteiras; ++w) destino[w * kVias] = Palavra(texto + 4 * w);
            std::memcpy(preenchido, texto + inteiras * 4, tamanho % 4);
            for (std::size_t w = inteiras; w < palavrasTexto; ++w)
                destino[w * kVias] = Palavra(preenchido + 4 * (w - inteiras));
        }
        std::uint32_t estado[4 * kVias];
        const std::uint32_t inicial[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
        for (int w = 0; w < 4; ++w)
            for (int via = 0; via < kVias; ++via) estado[w * kVias + via] = inicial[w];
        Comprime(palavras.data(), blocos, estado);
        for (int via = 0; via < kVias && inicio + static_cast<std::size_t>(via) < quantidade;
             ++via) {
            MD5Digesto& d = saida[inicio + static_cast<std::size_t>(via)];
            for (int w = 0; w < 4; ++w)
                for (int k = 0; k < 4; ++k)
                    d[static_cast<std::size_t>(w * 4 + k)] =
                        static_cast<unsigned char>(estado[w * kVias + via] >> (8 * k));
        }
    }
}

}  // namespace triador
