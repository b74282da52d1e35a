/*
 * A loopback TCP relay that delays traffic for benchmarks. The constructor binds a listener on a
 * kernel-chosen port and starts an accept thread. For each client, that thread dials the
 * destination and starts four threads: a reader and a writer for each direction, linked by a queue
 * of timestamped chunks. The shared Dados holds the sockets and threads under one mutex, and the
 * atomics the client-side readers use to count round trips. Teardown must go in this order: stop
 * accepting, shut every relayed socket so blocked calls return, join all relay threads, and only
 * then close the descriptors.
 */
#include "common/Proxy.h"

#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Bench {

namespace {

using Relogio = std::chrono::steady_clock;

int Conecta(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (s >= 0)
            ::close(s);
        return -1;
    }
    // TCP_NODELAY stops the kernel from holding small writes to coalesce them, so the only delay
    // on this leg is the one the proxy adds.
    const int um = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    return s;
}

}  // namespace

int PortaDoServidor()
{
    const QString servidor = qEnvironmentVariable("KESTROM_TEST_SERVER");
    // The port is whatever follows the first slash. "localhost/3051" gives 3051. "localhost",
    // "x/abc" and "x/70000" all fall back to 3050.
    const qsizetype barra = servidor.indexOf(u'/');
    if (barra < 0)
        return 3050;
    bool ok = false;
    const int porta = servidor.mid(barra + 1).toInt(&ok);
    return ok && porta > 0 && porta < 65536 ? porta : 3050;
}

struct Proxy::Dados {
    int destino = 0;
    // Set once by the constructor, before any thread starts. Each relay thread only reads it.
    std::chrono::nanoseconds meiaVolta{};
    double ms = 0;
    int ouvinte = -1;
    int porta = 0;
    std::atomic<bool> parando{false};
    // Every connection shares this counter and ultimo, so interleaved connections count together.
    std::atomic<qint64> idas{0};
    std::atomic<int> ultimo{0};  // 1: the client spoke last, 2: the server
    std::thread aceita;
    // Guards fios and sockets. The accept thread appends to them and the destructor drains them.
    std::mutex mutex;
    std::vector<std::thread> fios;
    std::vector<int> sockets;

    // One direction of one connection: a reader stamps each chunk, a writer
    // sends it once half the round trip has passed.
    void Sentido(int de, int para, bool doCliente)
    {
        struct Pedaco {
            Relogio::time_point quando;
            std::string dados;  // empty: the other side closed
        };
        // The queue, mutex and condition variable sit in shared_ptrs so that both lambdas keep
        // them alive after Sentido returns.
        auto fila = std::make_shared<std::deque<Pedaco>>();
        auto m = std::make_shared<std::mutex>();
        auto cv = std::make_shared<std::condition_variable>();
        // The threads can capture this because the destructor joins every one of them before Dados
        // is freed.
        std::lock_guard<std::mutex> g(mutex);
        fios.emplace_back([=, this] {
            std::vector<char> buf(65536);
            for (;;) {
                const ssize_t n = ::recv(de, buf.data(), buf.size(), 0);
                // The stamp is taken after recv returns, so the delay counts from the chunk's
                // arrival.
                const auto agora = Relogio::now();
                if (n > 0) {
                    if (doCliente) {
                        // A round trip is counted only when the client speaks after the server, or
                        // for the very first time. The sequence client, client, server, client
                        // counts two: 0→1, then 2→1.
                        if (ultimo.exchange(1) != 1)
                            ++idas;
                    } else {
                        ultimo = 2;
                    }
                }
                std::lock_guard<std::mutex> gf(*m);
                // A non-positive recv result, whether end of stream or error, is queued as an
                // empty chunk so the writer learns to stop.
                fila->push_back({agora + meiaVolta, n > 0 ? std::string(buf.data(), size_t(n)) : std::string()});
                cv->notify_one();
                if (n <= 0)
                    return;
            }
        });
        fios.emplace_back([=, this] {
            for (;;) {
                Pedaco p;
                {
                    std::unique_lock<std::mutex> gf(*m);
                    // The predicate covers chunks queued before the wait began as well as spurious
                    // wakeups.
                    cv->wait(gf, [&] { return !fila->empty(); });
                    p = std::move(fila->front());
                    fila->pop_front();
                }
                // Every deadline is its arrival time plus the same half delay, so deadlines never
                // decrease and FIFO order keeps the timing right.
                std::this_thread::sleep_until(p.quando);
                if (p.dados.empty()) {
                    ::shutdown(para, SHUT_WR);
                    return;
                }
                // send may take only part of the chunk, so the loop resends the rest until all of
                // it has gone.
                for (size_t feito = 0; feito < p.dados.size();) {
                    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of
                    // raising SIGPIPE.
                    const ssize_t n = ::send(para, p.dados.data() + feito, p.dados.size() - feito, MSG_NOSIGNAL);
                    if (n <= 0)
                        return;
                    feito += size_t(n);
                }
            }
        });
    }
};

Proxy::Proxy(int destino, double idaEVoltaMs) : d_(std::make_unique<Dados>())
{
    d_->destino = destino;
    d_->ms = idaEVoltaMs;
    // Half the round trip, in nanoseconds. 10 ms gives 10 × 1e6 / 2 = 5,000,000 ns, which is 5 ms
    // each way.
    d_->meiaVolta = std::chrono::nanoseconds(qint64(idaEVoltaMs * 1e6 / 2));
    d_->ouvinte = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port 0 lets the kernel pick a free port. getsockname below reads back which one it chose.
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside the machine
    socklen_t n = sizeof a;
    // On any failure the listener is -1, Ok() answers false and no thread starts, so the
    // destructor finds nothing to join.
    if (d_->ouvinte < 0 || ::bind(d_->ouvinte, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(d_->ouvinte, 16) != 0 || ::getsockname(d_->ouvinte, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (d_->ouvinte >= 0)
            ::close(d_->ouvinte);
        d_->ouvinte = -1;
        return;
    }
    d_->porta = ntohs(a.sin_port);
    Dados* d = d_.get();
    d_->aceita = std::thread([d] {
        for (;;) {
            const int cliente = ::accept(d->ouvinte, nullptr, nullptr);
            // accept fails once the destructor shuts the listener down. parando also ends the loop
            // if a client slips in during teardown.
            if (cliente < 0 || d->parando)
                return;
            const int um = 1;
            ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            const int servidor = Conecta(d->destino);
            // If the destination cannot be reached, the client is dropped and the proxy keeps
            // accepting.
            if (servidor < 0) {
                ::close(cliente);
                continue;
            }
            {
                // The sockets are recorded before their threads start, so the destructor can
                // always shut them down.
                std::lock_guard<std::mutex> g(d->mutex);
                d->sockets.push_back(cliente);
                d->sockets.push_back(servidor);
            }
            d->Sentido(cliente, servidor, true);
            d->Sentido(servidor, cliente, false);
        }
    });
}

Proxy::~Proxy()
{
    // parando must be set before the listener is shut, so the accept thread returns instead of
    // retrying.
    d_->parando = true;
    if (d_->ouvinte >= 0) {
        ::shutdown(d_->ouvinte, SHUT_RDWR);
        ::close(d_->ouvinte);
    }
    // The accept thread is joined first, so no Sentido call can add threads after the swap below.
    if (d_->aceita.joinable())
        d_->aceita.join();
    std::vector<std::thread> fios;
    {
        std::lock_guard<std::mutex> g(d_->mutex);
        // Shutting each socket wakes readers blocked in recv. They then queue the end marker that
        // releases their writers.
        for (int s : d_->sockets)
            ::shutdown(s, SHUT_RDWR);
        fios.swap(d_->fios);
    }
    for (std::thread& t : fios)
        t.join();
    // Descriptors are closed only after every thread has joined, so no thread can touch a reused
    // number.
    for (int s : d_->sockets)
        ::close(s);
}

bool Proxy::Ok() const { return d_->ouvinte >= 0; }
int Proxy::Porta() const { return d_->porta; }
double Proxy::IdaEVoltaMs() const { return d_->ms; }
qint64 Proxy::IdasEVoltas() const { return d_->idas; }

}  // namespace Bench
