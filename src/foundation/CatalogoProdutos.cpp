#include "foundation/CatalogoProdutos.h"

#include "foundation/Logon.h"

#include <QHash>
#include <QStringMatcher>
#include <algorithm>
#include <limits>

namespace {

const QString& Coluna(const CatalogoProdutos::Linha& l, bool porCodigo) { return porCodigo ? l.codigo : l.nome; }

// One part of a LIKE pattern between "%": its first match at or after `de` in
// `valor`, "_" standing for any one character; -1 when none.
qsizetype Acha(QStringView valor, QStringView parte, qsizetype de)
{
    for (qsizetype i = de; i + parte.size() <= valor.size(); ++i) {
        qsizetype k = 0;
        while (k < parte.size() && (parte[k] == u'_' || parte[k] == valor[i + k]))
            ++k;
        if (k == parte.size())
            return i;
    }
    return -1;
}

}  // namespace

CatalogoProdutos& CatalogoProdutos::De(TLogon& logon)
{
    static QHash<QString, CatalogoProdutos> porConexao;
    return porConexao[logon.Db().connectionName() + u'|' + logon.Banco()];
}

bool CatalogoProdutos::Contem(QStringView valor, QStringView padrao)
{
    // '%' + padrao + '%': its parts in order, each as early as it goes.
    qsizetype de = 0;
    for (QStringView parte : padrao.tokenize(u'%', Qt::SkipEmptyParts)) {
        const qsizetype em = Acha(valor, parte, de);
        if (em < 0)
            return false;
        de = em + parte.size();
    }
    return true;
}

void CatalogoProdutos::Monta(Indice& indice, bool porCodigo)
{
    indice = Indice();
    for (int i = 0; i < linhas_.size(); ++i) {
        const QString& texto = Coluna(linhas_[i], porCodigo);
        if (texto.isNull())
            continue;  // a null column matches nothing
        indice.ordem << i;
        indice.inicios << indice.todos.size();
        indice.linhas << i;
        indice.todos += texto;
        indice.todos += QChar(0);
    }
    // The column's order as the database sorts it (code points); ties in load order.
    std::stable_sort(indice.ordem.begin(), indice.ordem.end(), [&](int a, int b) {
        return Coluna(linhas_[a], porCodigo) < Coluna(linhas_[b], porCodigo);
    });
}

void CatalogoProdutos::Carrega(TLogon& logon)
{
    linhas_.clear();
    const QList<QVariantList> r = logon.LeCorrente(QStringLiteral("select CODIGO, NOME, VALOR from PRODUTOS"), {},
                                                   std::numeric_limits<int>::max());
    linhas_.reserve(r.size());
    for (const QVariantList& l : r)
        linhas_ << Linha{l.value(0).isNull() ? QString() : l.value(0).toString(),
                         l.value(1).isNull() ? QString() : l.value(1).toString(), l.value(2)};
    Monta(porNome_, false);
    Monta(porCodigo_, true);
}

std::optional<QList<CatalogoProdutos::Linha>> CatalogoProdutos::Pesquisa(TLogon& logon, const QString& texto,
                                                                         bool porCodigo, int limite)
{
    if (semContador_)
        return std::nullopt;
    qint64 versao = 0;
    try {
        // One row: one exchange with the server.
        versao = logon.LeCorrente(QStringLiteral("select coalesce(max(ID), 0) from PRODMUDA"), {}, 1)
                     .value(0)
                     .value(0)
                     .toLongLong();
    } catch (const SqlError&) {
        semContador_ = true;  // a database without the counter: searched there
        return std::nullopt;
    }
    if (versao_ != versao) {
        // Read after the counter: a change committed in between is seen now and
        // read once more at the next search.
        Carrega(logon);
        versao_ = versao;
    }
    const Indice& ind = porCodigo ? porCodigo_ : porNome_;
    QList<Linha> r;
    // Those that begin with the text, in order.
    auto menor = [&](int i, const QString& t) { return Coluna(linhas_[i], porCodigo) < t; };
    for (auto it = std::lower_bound(ind.ordem.begin(), ind.ordem.end(), texto, menor);
         it != ind.ordem.end() && r.size() < limite && Coluna(linhas_[*it], porCodigo).startsWith(texto); ++it)
        r << linhas_[*it];
    if (r.size() >= limite || texto.isEmpty())
        return r;
    // Then those that hold it further in, in load order (the database's own order
    // for a scan): the rarest literal part is looked for across all texts at once.
    const bool curinga = texto.contains(u'%') || texto.contains(u'_');
    QString chave;
    for (QStringView parte : QStringView(texto).tokenize(u'%', Qt::SkipEmptyParts))
        for (QStringView pedaco : parte.tokenize(u'_', Qt::SkipEmptyParts))
            if (pedaco.size() > chave.size())
                chave = pedaco.toString();
    auto confere = [&](int pos) {
        const Linha& l = linhas_[ind.linhas[pos]];
        const QString& valor = Coluna(l, porCodigo);
        if (valor.startsWith(texto) || (curinga && !Contem(valor, texto)))
            return;
        r << l;
    };
    if (chave.isEmpty()) {
        for (int pos = 0; pos < ind.linhas.size() && r.size() < limite; ++pos)
            confere(pos);
        return r;
    }
    const QStringMatcher busca(chave);
    for (qsizetype de = 0; r.size() < limite;) {
        const qsizetype em = busca.indexIn(ind.todos, de);
        if (em < 0)
            break;
        const int pos = int(std::upper_bound(ind.inicios.begin(), ind.inicios.end(), em) - ind.inicios.begin()) - 1;
        confere(pos);
        de = pos + 1 < ind.inicios.size() ? ind.inicios[pos + 1] : ind.todos.size();
    }
    return r;
}
