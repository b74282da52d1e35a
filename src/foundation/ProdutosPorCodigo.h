#pragma once
#include <QList>
#include <QString>
#include "platform/TextosRepetidos.h"
#include <functional>
#include <future>
#include <memory>
#include <vector>

class TLogon;
namespace PacoteProdutos {
class Leitura;
}

// The register rows that name many report lines at once, by code. A code
// registered twice answers its first row (lowest ID), as a lookup by code finds
// it; codes compare without their trailing blanks, as the database compares them.
namespace ProdutosPorCodigo {

struct Produto {
    QString codigo;  // as stored
    QString nome;
    int classe = 0;
    bool temClasse = false;
    qint64 id = 0;
};

// The products of the codes `chaves` numbered (each a code as Chave leaves it), by
// their numbers; a code without a product has an empty one. Throws SqlError.
QList<Produto> PorNumero(TLogon& logon, const TextosRepetidos& chaves);

// The whole register: each code's key numbered, with its product (its first row).
struct Registro {
    TextosRepetidos chaves;
    std::vector<Produto> produtos;  // by the key's number
    // As PorNumero answers the codes `pedidas` numbered.
    QList<Produto> PorNumero(const TextosRepetidos& pedidas) const;
    // The read, until Espera keeps what it read of the table as the pack.
    std::shared_ptr<PacoteProdutos::Leitura> leitura;
};
// The whole register read on a thread beside the caller's: a report that names
// most of the register reads it while it reads its own rows. `guarda`, when given,
// receives each code's product there once the read has ended. Throws SqlError, and
// so does Espera.
std::future<Registro> RegistroAoLado(TLogon& logon, std::function<void(const Produto&)> guarda = {});
// The register read beside, on the caller's thread, which then keeps a read of
// the table as the register's pack. Throws SqlError.
Registro Espera(TLogon& logon, std::future<Registro>& aoLado);
// As PorNumero, from the register read beside when `aoLado` holds one.
QList<Produto> PorNumero(TLogon& logon, const TextosRepetidos& chaves, std::future<Registro>& aoLado);

// A code without its trailing blanks: the key codes are numbered and matched by.
QString Chave(const QString& codigo);
// The same of a code's bytes (read past the driver, where blanks are bytes).
QByteArrayView Chave(QByteArrayView codigo);

}  // namespace ProdutosPorCodigo
