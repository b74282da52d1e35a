#pragma once
#include "foundation/Logon.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace BlocoSql {

// The one row of a select, of a DELETE ... RETURNING or of an EXECUTE BLOCK
// RETURNS, run on the shared query `nome`: its first `colunas` values (nullopt
// when none). Throws SqlError.
inline std::optional<QVariantList> Uma(TLogon& l, const QString& nome, const QString& sql, const QVariantList& valores,
                                       int colunas)
{
    QSqlQuery& q = l.ExecutaSql(nome, sql, valores, QStringLiteral("OPEN"));
    std::optional<QVariantList> r;
    if (q.next()) {
        r.emplace();
        for (int i = 0; i < colunas; ++i)
            r->append(q.value(i));
    } else if (q.lastError().isValid()) {
        throw SqlError(q.lastError().text(), sql);
    }
    q.finish();
    return r;
}

// A parameter's type in an EXECUTE BLOCK header, from the value bound to it.
inline QString TipoParametro(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QStringLiteral("bigint");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("double precision");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QTime:
        return QStringLiteral("time");
    case QMetaType::QDateTime:
        return QStringLiteral("timestamp");
    default:
        return QStringLiteral("varchar(%1) character set UTF8").arg(qMax<qsizetype>(1, v.toString().size()));
    }
}

// Writes that belong together as one EXECUTE BLOCK statement: over a network each
// statement costs a round trip or two, a block of them costs one prepare and one
// execute. Equal values share one parameter. A write's "?" become the block's
// parameters, written ": Pn" (the colon apart, so that the driver takes no
// block variable for a placeholder of its own).
class Bloco {
public:
    // `nome`: the shared query the block runs on.
    explicit Bloco(QString nome = QStringLiteral("RegistroVenda")) : nome_(std::move(nome)) {}

    void Insere(const QString& sql, const QVariantList& valores)
    {
        QString texto;
        texto.reserve(sql.size() + valores.size() * 4);
        int v = 0;
        for (QChar c : sql) {
            if (c == u'?' && v < valores.size())
                texto += Parametro(valores[v++]);
            else
                texto += c;
        }
        corpo_ += texto + QStringLiteral(";\n");
    }
    QString Parametro(const QVariant& valor)
    {
        const QString chave = QString::number(valor.metaType().id()) + (valor.isNull() ? u'N' : u'V') +
                              (valor.metaType().id() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate)
                                                                          : valor.toString());
        auto it = indices_.find(chave);
        if (it == indices_.end()) {
            it = indices_.insert(chave, int(valores_.size()));
            valores_ << valor;
            cabecalho_ << QStringLiteral("P%1 %2 = ?").arg(*it).arg(TipoParametro(valor));
            bytes_ += valor.toString().size() * 4 + 8;
        }
        return QStringLiteral(": P%1").arg(*it);
    }
    // Fills up before Firebird's limits of one statement (text and message size).
    bool Cheio() const { return corpo_.size() > 24000 || valores_.size() > 700 || bytes_ > 40000; }
    bool Vazio() const { return corpo_.isEmpty(); }
    // Appends raw block code (its values already turned into parameters).
    void Codigo(const QString& psql) { corpo_ += psql; }

    // Runs the block; `retorno` declares its outputs ("APAGADOS integer"), whose
    // row it answers. Throws SqlError.
    QVariantList Executa(TLogon& l, const QString& retorno = {}, int colunas = 0, const QString& declara = {})
    {
        QString sql = QStringLiteral("execute block");
        if (!cabecalho_.isEmpty())
            sql += QStringLiteral(" (") + cabecalho_.join(QStringLiteral(", ")) + u')';
        if (!retorno.isEmpty())
            sql += QStringLiteral(" returns (") + retorno + u')';
        sql += QStringLiteral(" as\n") + declara + QStringLiteral("begin\n") + corpo_ + QStringLiteral("end");
        QVariantList r;
        if (colunas > 0)
            r = Uma(l, nome_, sql, valores_, colunas).value_or(QVariantList());
        else  // no row count asked: over a network that question is a round trip of its own
            l.ExecutaSql(nome_, sql, valores_, QStringLiteral("EXEC"));
        const QString nome = nome_;
        *this = Bloco();
        nome_ = nome;
        return r;
    }

private:
    QString nome_;
    QString corpo_;
    QStringList cabecalho_;
    QVariantList valores_;
    QHash<QString, int> indices_;
    qsizetype bytes_ = 0;
};


}  // namespace BlocoSql
