#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class TLogon;

// The product list of the lookup, held in memory: a text that few names hold
// would otherwise make the database read every product on every keystroke. Each
// search first reads the products' change counter (one round trip); when another
// terminal (or this one) committed a change since, the list is read again.
class CatalogoProdutos {
public:
    // The list kept for one connection (by its name and database).
    static CatalogoProdutos& De(TLogon& logon);

    struct Linha {
        QString codigo;
        QString nome;
        QVariant valor;  // exact decimal text
    };

    // What the lookup's two statements answer: the products whose name (or code)
    // begins with `texto`, in that column's order, then those that hold it further
    // in ("%" and "_" work as LIKE wildcards), at most `limite` in all. nullopt when
    // the database keeps no change counter (the caller then asks the database).
    // Throws SqlError.
    std::optional<QList<Linha>> Pesquisa(TLogon& logon, const QString& texto, bool porCodigo, int limite);

private:
    struct Indice {
        QList<int> ordem;         // positions in linhas_, in the column's order
        QString todos;            // the column of every row, in load order, NUL-separated
        QList<qsizetype> inicios; // where each row's text begins in `todos`
        QList<int> linhas;        // the row of each text in `todos`
    };
    void Carrega(TLogon& logon);
    void Monta(Indice& indice, bool porCodigo);
    static bool Contem(QStringView valor, QStringView padrao);

    std::optional<qint64> versao_;
    bool semContador_ = false;
    QList<Linha> linhas_;
    Indice porNome_, porCodigo_;
};
