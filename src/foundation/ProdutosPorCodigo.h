#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <future>

class TLogon;
class TextosRepetidos;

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

// Every code's product (its first row), from the whole register read on a thread
// beside the caller's: a report that names most of the register reads it while it
// sums its own rows. `guarda` receives each code's product there, once the read has
// ended; get() answers when all are handed over, and throws SqlError.
std::future<void> TodosAoLado(TLogon& logon, std::function<void(const Produto&)> guarda);

// A code without its trailing blanks: the key codes are numbered and matched by.
QString Chave(const QString& codigo);

}  // namespace ProdutosPorCodigo
