#include "finance/Pagar.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace Pagar {

namespace {

const QString kColunas = QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO");

Titulo DaLinha(const QSqlQuery& q)
{
    Titulo t;
    t.id = q.value(0).toLongLong();
    t.duplicata = q.value(1).toString();
    t.codigo = q.value(2).toLongLong();
    t.nome = q.value(3).toString();
    t.emissao = q.value(4).toDate();
    t.vencimento = q.value(5).toDate();
    t.baixa = q.value(6).toDate();
    t.valor = Decimal::FromVariant(q.value(7));
    t.juros = Decimal::FromVariant(q.value(8));
    t.tipo = q.value(9);
    return t;
}

QList<Titulo> Le(TLogon& logon, const QString& resto, const QVariantList& valores)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("PagArq"), QStringLiteral("select %1 from PAGARQ %2").arg(kColunas, resto),
                                    valores, QStringLiteral("open"));
    QList<Titulo> r;
    while (q.next())
        r << DaLinha(q);
    q.finish();
    return r;
}

QString Data(const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); }
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("0.00"), 12, v).trimmed(); }

// A typed date: nullopt for an empty field, an invalid date for one that does not read.
std::optional<QDate> DataDigitada(const QString& texto)
{
    QString t = texto;
    t.remove(u'/');
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return PtBr::ParseDate(texto).value_or(QDate());
}

}  // namespace

QList<Titulo> PorNumero(TLogon& logon, const QString& duplicata)
{
    return Le(logon, QStringLiteral("where DUPLICATA = ? order by ID"), {duplicata.trimmed()});
}

std::optional<Titulo> PorId(TLogon& logon, qint64 id)
{
    const QList<Titulo> r = Le(logon, QStringLiteral("where ID = ?"), {id});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QList<Titulo> Todos(TLogon& logon) { return Le(logon, QStringLiteral("order by DUPLICATA, ID"), {}); }

Campos Mostra(const Titulo& t)
{
    Campos c;
    c.duplicata = t.duplicata;
    c.codigo = QString::number(t.codigo);
    c.nome = t.nome;
    c.emissao = Data(t.emissao);
    c.vencimento = Data(t.vencimento);
    c.baixa = Data(t.baixa);
    c.valor = Valor(t.valor);
    c.juros = Valor(t.juros);
    return c;
}

QString Grava(TLogon& logon, std::optional<qint64> id, const Campos& c, qint64* gravado)
{
    const QString numero = c.duplicata.trimmed();
    if (numero.size() > kTamanhoDuplicata)
        return QStringLiteral("  O numero do titulo tem mais de %1 caracteres  ").arg(kTamanhoDuplicata);
    // A value that is no number is refused: stored as 0 it would hide a wrong amount.
    // Both are money in cents, as their fields take them: a fraction of a cent is refused.
    Decimal valor, juros;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Valor"), c.valor, &valor, ValoresDigitados::kDinheiro);
        !r.isEmpty())
        return r;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Juros"), c.juros, &juros, ValoresDigitados::kDinheiroComSinal);
        !r.isEmpty())
        return r;
    const std::optional<qint64> codigo = Cadastro::CodigoDe(c.codigo);

    // Each date goes into the statement only when typed; one that does not read
    // stops the save, so that nothing typed is lost without a word.
    QStringList sets = {QStringLiteral("VALOR = ?"), QStringLiteral("CODIGO = ?"), QStringLiteral("NOME = ?"),
                        QStringLiteral("JUROS = ?")};
    QVariantList valores = {SqlDecimal(valor), codigo.value_or(0),
                            ValoresDigitados::Corta(ValoresDigitados::SemControles(c.nome), kTamanhoNome),
                            SqlDecimal(juros)};
    const std::pair<const char*, const QString*> datas[] = {
        {"EMISSAO", &c.emissao}, {"VENCIMENTO", &c.vencimento}, {"BAIXA", &c.baixa}};
    for (const auto& [coluna, texto] : datas) {
        const auto d = DataDigitada(*texto);
        if (!d)
            continue;
        if (!d->isValid())
            return QStringLiteral("   Data invalida: %1   ").arg(texto->trimmed());
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(coluna));
        valores << *d;
    }

    // Two saves at once: the later one gets an update conflict (on GeraID or on the
    // title's row) and is refused in plain words, never with the engine's text.
    return Cadastro::SemConflito([&]() -> QString {
        Transacao tr(logon);
        qint64 alvo = 0;
        bool confereFornecedor = true;
        if (id) {
            const std::optional<Titulo> guardado = PorId(logon, *id);
            if (!guardado)
                return kTituloExcluido;
            alvo = *id;
            // A title whose supplier has gone from the register can still be settled.
            confereFornecedor = !codigo || *codigo != guardado->codigo;
        } else {
            // Never two titles under one number: touching the one-row GeraID makes two
            // terminals registering titles wait for each other, and the one that
            // waited gets an update conflict instead of missing the other's title.
            logon.Executa(QStringLiteral("update GeraID set ID = ID"));
            if (const QList<Titulo> guardados = PorNumero(logon, numero); !guardados.isEmpty()) {
                const Titulo& g = guardados.first();
                return kNumeroJaCadastrado.arg(numero, g.nome.trimmed(), QString::number(g.codigo), Total(g.valor));
            }
        }
        if (confereFornecedor
            && (!codigo
                || logon.Valor(QStringLiteral("select first 1 CODIGO from FORNECEDOR where CODIGO = ?"), {*codigo})
                       .isNull()))
            return kFornecedorNaoCadastrado;
        if (!id) {
            alvo = logon.GeraId(QStringLiteral("PAGARQ"));
            logon.Executa(QStringLiteral("insert into PAGARQ (ID, DUPLICATA) values (?, ?)"), {alvo, numero});
        }
        valores << alvo;
        if (logon.Executa(QStringLiteral("update PAGARQ set %1 where ID = ?").arg(sets.join(QStringLiteral(", "))),
                          valores)
            != 1)
            return kTituloExcluido;
        tr.Commit();
        if (gravado)
            *gravado = alvo;
        return QString();
    });
}

bool Exclui(TLogon& logon, qint64 id)
{
    return logon.Executa(QStringLiteral("delete from PAGARQ where ID = ?"), {id}) == 1;
}

// ------------------------------------------------------------------ reports

QDate DataDoGrupo(Relatorio r, const Titulo& t)
{
    switch (r) {
    case Relatorio::Baixados:
        return t.baixa;
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        return t.vencimento;
    case Relatorio::Emitidos:
        return t.emissao;
    }
    return {};
}

bool Entra(const Filtro& f, const Titulo& t)
{
    const QDate d = DataDoGrupo(f.relatorio, t);
    if (!d.isValid() || d < f.de || d > f.ate)
        return false;
    if (f.relatorio != Relatorio::Baixados && f.fornecedor != 0 && t.codigo != f.fornecedor)
        return false;
    if (f.relatorio == Relatorio::PorPeriodo || f.relatorio == Relatorio::PorFornecedor) {
        if (f.situacao == Situacao::Abertos && t.Baixado())
            return false;
        if (f.situacao == Situacao::Baixados && !t.Baixado())
            return false;
    }
    return true;
}

QList<Titulo> Seleciona(TLogon& logon, const Filtro& f)
{
    QString coluna;
    switch (f.relatorio) {
    case Relatorio::Baixados:
        coluna = QStringLiteral("BAIXA");
        break;
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        coluna = QStringLiteral("VENCIMENTO");
        break;
    case Relatorio::Emitidos:
        coluna = QStringLiteral("EMISSAO");
        break;
    }
    QString resto = QStringLiteral("where (%1 between ? and ?)").arg(coluna);
    QVariantList valores = {f.de, f.ate};
    if (f.relatorio != Relatorio::Baixados && f.fornecedor != 0) {
        resto += QStringLiteral(" and CODIGO = ?");
        valores << f.fornecedor;
    }
    QList<Titulo> r;
    for (const Titulo& t : Le(logon, resto, valores))
        if (Entra(f, t))
            r << t;
    std::stable_sort(r.begin(), r.end(), [&](const Titulo& a, const Titulo& b) {
        const QDate da = DataDoGrupo(f.relatorio, a), db = DataDoGrupo(f.relatorio, b);
        if (da != db)
            return da < db;
        if (a.duplicata != b.duplicata)
            return a.duplicata < b.duplicata;
        return a.id < b.id;
    });
    return r;
}

Resumo Agrupa(Relatorio r, const QList<Titulo>& titulos)
{
    Resumo s;
    for (const Titulo& t : titulos) {
        const QDate d = DataDoGrupo(r, t);
        if (s.dias.isEmpty() || s.dias.last().data != d)
            s.dias << Dia{d, {}, {}, {}};
        Dia& dia = s.dias.last();
        dia.titulos << t;
        dia.valor += t.valor;
        dia.juros += t.juros;
        s.valor += t.valor;
        s.juros += t.juros;
    }
    return s;
}

QString Total(const Decimal& v) { return AlinhaDireita(QStringLiteral("#,##0.00"), 12, v).trimmed(); }

QStringList Celulas(const Titulo& t)
{
    const auto data = [](const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QStringLiteral("  /  /"); };
    return {t.duplicata.left(14), QString::number(t.codigo), t.nome, data(t.emissao), data(t.vencimento), data(t.baixa),
            Total(t.valor), Total(t.juros), t.tipo.isNull() ? QString() : t.tipo.toString()};
}

}  // namespace Pagar
