#pragma once
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

// Room one piece of work hands back for a later one, on whatever thread: its pages
// are already in memory, where fresh room for every month of a year cost the
// reports more page faults than their work on it (threads faulting at once wait
// on each other).
template <class Sala>
class SalasLivres {
public:
    // The first room handed back that `serve` accepts, taken; an empty Sala when none.
    template <class Serve>
    Sala Toma(const Serve& serve)
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        const auto achada = std::find_if(salas_.begin(), salas_.end(), serve);
        if (achada == salas_.end())
            return Sala();
        Sala sala = std::move(*achada);
        salas_.erase(achada);
        return sala;
    }
    Sala Toma()
    {
        return Toma([](const Sala&) { return true; });
    }
    void Devolve(Sala sala)
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        salas_.push_back(std::move(sala));
    }

private:
    std::mutex mutex_;
    std::vector<Sala> salas_;
};
