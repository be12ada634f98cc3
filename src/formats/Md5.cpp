/*
 * Computes MD5 incrementally over any number of pieces. MD5Inicia sets the starting state.
 * MD5Atualiza adds to a 64-bit bit count, buffers a partial block, and hands whole blocks to
 * Transforma. MD5Finaliza pads, appends the length, reads the 16-byte digest, and wipes the
 * context, so a context must be started again before reuse. MD5Texto and MD5HexTexto run that
 * sequence for a single text, and MD5Hex prints the digest in upper-case hex.
 */
#include "formats/Md5.h"

#include <cstring>

namespace triador {
namespace {

// Shifts here range from 4 to 23, never 0 or 32, so neither shift reaches the word width.
inline std::uint32_t Rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Takes bits of y where x is set and bits of z elsewhere, using one operation fewer than (x & y) |
// (~x & z).
#define F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define H(x, y, z) ((x) ^ (y) ^ (z))
#define I(x, y, z) ((y) ^ ((x) | ~(z)))
// G as two disjoint terms added one after the other: a shorter dependency chain.
#define PASSOG(a, b, c, d, x, s, ac)                 \
    (a) += (x) + (std::uint32_t)(ac) + (~(d) & (c)); \
    (a) += (b) & (d);                                \
    (a) = Rotl((a), (s)) + (b)
// One step: add the round function, the message word and the constant, rotate, then add b. Each
// call names the registers shifted one place along, so no values need moving between steps.
#define PASSO(f, a, b, c, d, x, s, ac)                   \
    (a) += f((b), (c), (d)) + (x) + (std::uint32_t)(ac); \
    (a) = Rotl((a), (s)) + (b)

// Writes through volatile cannot be dropped as dead stores, whereas a plain memset just before the
// memory goes out of use may be.
void ZeraMemoria(void* p, std::size_t n) {
    volatile unsigned char* v = static_cast<volatile unsigned char*>(p);
    while (n--) *v++ = 0;
}

// Absorbs whole 64-byte blocks. The blocks' words are decoded into one local copy,
// which is wiped once the run of blocks is done.
void Transforma(std::uint32_t estado[4], const unsigned char* dados, std::size_t blocos) {
    std::uint32_t x[16];
    std::uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3];
    for (; blocos > 0; --blocos, dados += 64) {
        std::memcpy(x, dados, 64);  // little-endian host
        // The state before the block is kept so that the block's result can be added to it at the
        // end.
        const std::uint32_t aa = a, bb = b, cc = c, dd = d;
        PASSO(F, a, b, c, d, x[0], 7, 0xd76aa478);
        PASSO(F, d, a, b, c, x[1], 12, 0xe8c7b756);
        PASSO(F, c, d, a, b, x[2], 17, 0x242070db);
        PASSO(F, b, c, d, a, x[3], 22, 0xc1bdceee);
        PASSO(F, a, b, c, d, x[4], 7, 0xf57c0faf);
        PASSO(F, d, a, b, c, x[5], 12, 0x4787c62a);
        PASSO(F, c, d, a, b, x[6], 17, 0xa8304613);
        PASSO(F, b, c, d, a, x[7], 22, 0xfd469501);
        PASSO(F, a, b, c, d, x[8], 7, 0x698098d8);
        PASSO(F, d, a, b, c, x[9], 12, 0x8b44f7af);
        PASSO(F, c, d, a, b, x[10], 17, 0xffff5bb1);
        PASSO(F, b, c, d, a, x[11], 22, 0x895cd7be);
        PASSO(F, a, b, c, d, x[12], 7, 0x6b901122);
        PASSO(F, d, a, b, c, x[13], 12, 0xfd987193);
        PASSO(F, c, d, a, b, x[14], 17, 0xa679438e);
        PASSO(F, b, c, d, a, x[15], 22, 0x49b40821);

        // Round 2 reads word (1 + 5i) mod 16: 1, 6, 11, 0 and so on. Round 3 reads (5 + 3i) mod 16
        // and round 4 reads 7i mod 16, as the indices below show.
        PASSOG(a, b, c, d, x[1], 5, 0xf61e2562);
        PASSOG(d, a, b, c, x[6], 9, 0xc040b340);
        PASSOG(c, d, a, b, x[11], 14, 0x265e5a51);
        PASSOG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
        PASSOG(a, b, c, d, x[5], 5, 0xd62f105d);
        PASSOG(d, a, b, c, x[10], 9, 0x02441453);
        PASSOG(c, d, a, b, x[15], 14, 0xd8a1e681);
        PASSOG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
        PASSOG(a, b, c, d, x[9], 5, 0x21e1cde6);
        PASSOG(d, a, b, c, x[14], 9, 0xc33707d6);
        PASSOG(c, d, a, b, x[3], 14, 0xf4d50d87);
        PASSOG(b, c, d, a, x[8], 20, 0x455a14ed);
        PASSOG(a, b, c, d, x[13], 5, 0xa9e3e905);
        PASSOG(d, a, b, c, x[2], 9, 0xfcefa3f8);
        PASSOG(c, d, a, b, x[7], 14, 0x676f02d9);
        PASSOG(b, c, d, a, x[12], 20, 0x8d2a4c8a);

        PASSO(H, a, b, c, d, x[5], 4, 0xfffa3942);
        PASSO(H, d, a, b, c, x[8], 11, 0x8771f681);
        PASSO(H, c, d, a, b, x[11], 16, 0x6d9d6122);
        PASSO(H, b, c, d, a, x[14], 23, 0xfde5380c);
        PASSO(H, a, b, c, d, x[1], 4, 0xa4beea44);
        PASSO(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
        PASSO(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
        PASSO(H, b, c, d, a, x[10], 23, 0xbebfbc70);
        PASSO(H, a, b, c, d, x[13], 4, 0x289b7ec6);
        PASSO(H, d, a, b, c, x[0], 11, 0xeaa127fa);
        PASSO(H, c, d, a, b, x[3], 16, 0xd4ef3085);
        PASSO(H, b, c, d, a, x[6], 23, 0x04881d05);
        PASSO(H, a, b, c, d, x[9], 4, 0xd9d4d039);
        PASSO(H, d, a, b, c, x[12], 11, 0xe6db99e5);
        PASSO(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
        PASSO(H, b, c, d, a, x[2], 23, 0xc4ac5665);

        PASSO(I, a, b, c, d, x[0], 6, 0xf4292244);
        PASSO(I, d, a, b, c, x[7], 10, 0x432aff97);
        PASSO(I, c, d, a, b, x[14], 15, 0xab9423a7);
        PASSO(I, b, c, d, a, x[5], 21, 0xfc93a039);
        PASSO(I, a, b, c, d, x[12], 6, 0x655b59c3);
        PASSO(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
        PASSO(I, c, d, a, b, x[10], 15, 0xffeff47d);
        PASSO(I, b, c, d, a, x[1], 21, 0x85845dd1);
        PASSO(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
        PASSO(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
        PASSO(I, c, d, a, b, x[6], 15, 0xa3014314);
        PASSO(I, b, c, d, a, x[13], 21, 0x4e0811a1);
        PASSO(I, a, b, c, d, x[4], 6, 0xf7537e82);
        PASSO(I, d, a, b, c, x[11], 10, 0xbd3af235);
        PASSO(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
        PASSO(I, b, c, d, a, x[9], 21, 0xeb86d391);

        // Feed-forward: each block's output is the sum of the old state and the 64 steps' result,
        // wrapping modulo 2^32.
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    // The state goes back to memory once, after the whole run of blocks; a and b stay in registers
    // in between.
    estado[0] = a;
    estado[1] = b;
    estado[2] = c;
    estado[3] = d;
    ZeraMemoria(x, sizeof x);
}

#undef F
#undef H
#undef I
#undef PASSO
#undef PASSOG

}  // namespace

void MD5Inicia(MD5Contexto& ctx) {
    ctx.estado[0] = 0x67452301;
    ctx.estado[1] = 0xefcdab89;
    ctx.estado[2] = 0x98badcfe;
    ctx.estado[3] = 0x10325476;
    ctx.contagem[0] = ctx.contagem[1] = 0;
    // Only the first (count / 8) mod 64 bytes of the buffer are ever read, so zeroing it only
    // makes a fresh context predictable.
    std::memset(ctx.buffer, 0, sizeof ctx.buffer);
}

void MD5Atualiza(MD5Contexto& ctx, const void* dados, std::size_t quantidade) {
    // An empty text may come as a null pointer (an empty string_view): nothing to add, and
    // memcpy must not be given it.
    if (quantidade == 0) return;
    const auto* p = static_cast<const unsigned char*>(dados);
    // Bytes already waiting in the buffer. For example, 100 bytes absorbed means 800 bits, and 800
    // / 8 mod 64 = 36.
    std::size_t usado = (ctx.contagem[0] >> 3) & 0x3F;
    // Both words are updated as one 64-bit number, so a carry out of the low word reaches the high
    // word.
    const std::uint64_t bits =
        (std::uint64_t(ctx.contagem[1]) << 32 | ctx.contagem[0]) + (std::uint64_t(quantidade) << 3);
    ctx.contagem[0] = std::uint32_t(bits);
    ctx.contagem[1] = std::uint32_t(bits >> 32);

    if (usado > 0) {
        const std::size_t falta = 64 - usado;
        // Not enough to finish the block. For example, 36 bytes waiting plus 10 given leaves 46
        // buffered and runs no compression.
        if (quantidade < falta) {
            std::memcpy(ctx.buffer + usado, p, quantidade);
            return;
        }
        std::memcpy(ctx.buffer + usado, p, falta);
        Transforma(ctx.estado, ctx.buffer, 1);
        p += falta;
        quantidade -= falta;
    }
    // Whole blocks are compressed straight from the caller's memory without copying. For example,
    // 200 bytes give 3 blocks (192 bytes), and the 8 left over go to the buffer.
    if (quantidade >= 64) {
        Transforma(ctx.estado, p, quantidade / 64);
        p += quantidade & ~std::size_t(63);
        quantidade &= 63;
    }
    // Always starts at offset 0, because any partial block was completed above. quantidade may be
    // 0 here.
    std::memcpy(ctx.buffer, p, quantidade);
}

MD5Digesto MD5Finaliza(MD5Contexto& ctx) {
    // The length is captured before padding, because the padding goes through MD5Atualiza and
    // would raise the count. It is stored little-endian, low word first.
    unsigned char tamanho[8];
    for (int i = 0; i < 4; ++i) {
        tamanho[i] = static_cast<unsigned char>(ctx.contagem[0] >> (8 * i));
        tamanho[4 + i] = static_cast<unsigned char>(ctx.contagem[1] >> (8 * i));
    }
    // Only the first byte is 0x80; the remaining 63 are zero.
    static const unsigned char kEnchimento[64] = {0x80};
    const std::size_t usado = (ctx.contagem[0] >> 3) & 0x3F;
    // Pads to 56 modulo 64 so that the 8-byte length closes a block. With 36 bytes waiting the
    // padding is 20 bytes. With 56 waiting it is 120 - 56 = 64, a whole extra block, because at
    // least the 0x80 byte must be added.
    const std::size_t enchimento = usado < 56 ? 56 - usado : 120 - usado;
    MD5Atualiza(ctx, kEnchimento, enchimento);
    // After these two calls the buffer is empty and every byte has been compressed.
    MD5Atualiza(ctx, tamanho, 8);

    MD5Digesto digesto;
    // Each state word is emitted low byte first, so estado[0] gives digest bytes 0 to 3.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digesto[4 * i + j] = static_cast<unsigned char>(ctx.estado[i] >> (8 * j));
    ZeraMemoria(&ctx, sizeof ctx);
    return digesto;
}

MD5Digesto MD5Texto(std::string_view texto) {
    MD5Contexto ctx;
    MD5Inicia(ctx);
    MD5Atualiza(ctx, texto.data(), texto.size());
    return MD5Finaliza(ctx);
}

std::string MD5Hex(const MD5Digesto& digesto) {
    static const char kDigitos[] = "0123456789ABCDEF";
    // Each byte gives two digits, high nibble first: 16 bytes become 32 characters.
    std::string hex(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        hex[2 * i] = kDigitos[digesto[i] >> 4];
        hex[2 * i + 1] = kDigitos[digesto[i] & 0x0F];
    }
    return hex;
}

std::string MD5HexTexto(std::string_view texto) { return MD5Hex(MD5Texto(texto)); }

}  // namespace triador
