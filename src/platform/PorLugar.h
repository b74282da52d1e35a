#pragma once
#include "platform/EmOrdem.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <future>
#include <utility>
#include <vector>

// Rows spread by place (a counting sort) on a few threads: each thread takes a
// run of rows, and a run's rows of a place follow those of the runs before it,
// so every row lands where one pass over all the rows would put it.
namespace PorLugar {

// faz(t) for t in 0..partes-1, all but the first on threads of their own; what a
// call throws is thrown here once every call has ended.
inline void EmPartes(size_t partes, const std::function<void(size_t)>& faz)
{
    std::vector<std::future<void>> outras;
    for (size_t t = 1; t < partes; ++t)
        outras.push_back(std::async(std::launch::async, faz, t));
    std::exception_ptr erro;
    try {
        faz(0);
    } catch (...) {
        erro = std::current_exception();
    }
    for (std::future<void>& f : outras)
        try {
            f.get();
        } catch (...) {
            if (!erro)
                erro = std::current_exception();
        }
    if (erro)
        std::rethrow_exception(erro);
}

// How many threads spread `total` rows: one for a short list, where starting
// threads costs more than they gain; at most one per core up to four.
inline size_t Partes(size_t total) { return std::clamp<size_t>(total / 65536, 1, size_t(EmOrdem::Adiante()) + 1); }

// Rows 0..total-1 of places lugar(i) < lugares: answers where each place's rows
// begin (lugares + 1 entries, the last one `total`) and calls poe(i, posicao)
// once per row, each place's rows at consecutive positions in row order;
// antecipa(posicao) is told a row's position a few rows ahead of its poe.
template <class Lugar, class Antecipa, class Poe>
std::vector<size_t> Distribui(size_t total, size_t lugares, size_t partes, const Lugar& lugar, const Antecipa& antecipa,
                              const Poe& poe)
{
    partes = std::max<size_t>(partes, 1);
    const auto de = [&](size_t t) { return total * t / partes; };
    // Each run's count per place, then its next position there.
    std::vector<std::vector<size_t>> proximos(partes, std::vector<size_t>(lugares, 0));
    EmPartes(partes, [&](size_t t) {
        std::vector<size_t>& conta = proximos[t];
        for (size_t i = de(t); i < de(t + 1); ++i)
            ++conta[lugar(i)];
    });
    std::vector<size_t> inicio(lugares + 1, 0);
    for (size_t k = 0; k < lugares; ++k) {
        size_t posicao = inicio[k];
        for (std::vector<size_t>& p : proximos)
            posicao += std::exchange(p[k], posicao);
        inicio[k + 1] = posicao;
    }
    EmPartes(partes, [&](size_t t) {
        std::vector<size_t>& proximo = proximos[t];
        constexpr size_t kAdiante = 16;
        const size_t fim = de(t + 1);
        for (size_t i = de(t); i < fim; ++i) {
            if (i + kAdiante < fim)
                antecipa(proximo[lugar(i + kAdiante)]);
            poe(i, proximo[lugar(i)]++);
        }
    });
    return inicio;
}

// faz(t, k) once for every place k of `inicio` (as Distribui answers it), the
// places shared among the threads t by how many rows they hold: each thread a
// run of places in their order, thread t's run before thread t + 1's.
template <class Faz>
void CadaLugarNaParte(const std::vector<size_t>& inicio, size_t partes, const Faz& faz)
{
    partes = std::max<size_t>(partes, 1);
    const size_t lugares = inicio.size() - 1, total = inicio.back();
    const auto lugarDaLinha = [&](size_t linha) {
        return size_t(std::lower_bound(inicio.begin(), inicio.begin() + std::ptrdiff_t(lugares), linha) - inicio.begin());
    };
    EmPartes(partes, [&](size_t t) {
        const size_t ate = t + 1 == partes ? lugares : lugarDaLinha(total * (t + 1) / partes);
        for (size_t k = t == 0 ? 0 : lugarDaLinha(total * t / partes); k < ate; ++k)
            faz(t, k);
    });
}

// faz(k) once for every place, as above.
template <class Faz>
void CadaLugar(const std::vector<size_t>& inicio, size_t partes, const Faz& faz)
{
    CadaLugarNaParte(inicio, partes, [&](size_t, size_t k) { faz(k); });
}

}  // namespace PorLugar
