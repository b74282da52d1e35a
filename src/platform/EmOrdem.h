#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <thread>

// Work made on threads beside the caller's and taken back in the order given: a
// report decodes the next months while it sums the one at hand. The client
// library serializes calls on one connection, so a task may read from it too.
namespace EmOrdem {

// How many tasks run ahead of the one being taken: the cores but the caller's,
// at least one (so that making and taking overlap), at most three.
inline int Adiante()
{
    const int nucleos = int(std::thread::hardware_concurrency());
    return std::clamp(nucleos - 1, 1, 3);
}

// faz(i) for i in 0..n-1 on threads, at most Adiante() ahead; each result reaches
// toma(i, r) on the caller's thread in order (a single task is made there too). What faz throws is thrown here when
// its turn comes; an exception leaves once the tasks already begun have ended.
template <class T>
void Percorre(int n, const std::function<T(int)>& faz, const std::function<void(int, T&)>& toma)
{
    // One task is made here: a thread would only add its start.
    if (n == 1) {
        T r = faz(0);
        toma(0, r);
        return;
    }
    std::deque<std::future<T>> fila;
    int proximo = 0;
    const auto lanca = [&] {
        fila.push_back(std::async(std::launch::async, faz, proximo));
        ++proximo;
    };
    for (int i = 0; i < n; ++i) {
        while (proximo < n && int(fila.size()) < Adiante() + 1)
            lanca();
        T r = fila.front().get();
        fila.pop_front();
        toma(i, r);
    }
}

}  // namespace EmOrdem
