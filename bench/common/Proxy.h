#pragma once
#include <QtGlobal>

#include <memory>

// A network in front of the loopback server: a TCP relay on 127.0.0.1 that holds
// every chunk for half the round trip in each direction, and counts the round
// trips: each time the client speaks again after the server answered.
namespace Bench {

// The port of the server named in KESTROM_TEST_SERVER ("host", "host/port");
// Firebird's 3050 when none is named.
int PortaDoServidor();

class Proxy {
public:
    // Listens on an ephemeral port of 127.0.0.1 and relays to 127.0.0.1:destino.
    Proxy(int destino, double idaEVoltaMs);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    bool Ok() const;
    int Porta() const;
    double IdaEVoltaMs() const;
    qint64 IdasEVoltas() const;  // round trips so far, all connections

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

}  // namespace Bench
