#pragma once
#include "platform/PorLugar.h"

#include <QList>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The kernel hands out fresh memory a page at a time, at the page's first write;
// in a virtual machine each such fault costs microseconds. A listing of a year
// (over a hundred megabytes of lines) waited a fifth of a second on them alone,
// one page after another: touched first on a few threads, the faults overlap.
namespace MemoriaNova {

constexpr size_t kPagina = 4096;

// How many threads touch `bytes`: none below 4 MB (the faults of a smaller
// buffer cost less than starting threads), then one per 2 MB, as many as PorLugar
// spreads a list on.
inline size_t Partes(size_t bytes)
{
    const size_t partes = bytes >> 21;
    return partes < 2 ? 0 : std::min(partes, PorLugar::Partes(size_t(-1)));
}

// Storage that holds no object yet, as its start and size in bytes.
using Regiao = std::pair<void*, size_t>;

// Writes a zero at the start of every page of the regions, on as many threads as
// their whole size asks (none: nothing is done), each thread a run of pages. A
// write alone: read first, a page is faulted twice (once to read, again to write).
inline void Toca(const std::vector<Regiao>& regioes)
{
    size_t paginas = 0;
    for (const auto& [inicio, bytes] : regioes)
        paginas += (bytes + kPagina - 1) / kPagina;
    const size_t partes = Partes(paginas * kPagina);
    if (partes == 0)
        return;
    PorLugar::EmPartes(partes, [&](size_t t) {
        const size_t de = paginas * t / partes, ate = paginas * (t + 1) / partes;
        size_t antes = 0;  // pages of the regions before this one
        for (const auto& [inicio, bytes] : regioes) {
            const size_t aqui = (bytes + kPagina - 1) / kPagina;
            volatile unsigned char* const base = static_cast<unsigned char*>(inicio);
            for (size_t p = std::max(de, antes); p < std::min(ate, antes + aqui); ++p)
                base[(p - antes) * kPagina] = 0;
            antes += aqui;
        }
    });
}

// Room for `n` items in an empty list (a QList or a std::vector), its pages
// touched beforehand when the room is large: the list then fills without waiting
// on the kernel.
template <class Lista>
void Reserva(Lista& lista, size_t n)
{
    lista.reserve(decltype(lista.capacity())(n));
    Toca({{lista.data(), size_t(lista.capacity()) * sizeof(*lista.data())}});
}

}  // namespace MemoriaNova
