/*
 * Runs the service screen's database reads and writes, one SQL statement per function through
 * Logon. Row reads use ExecutaSql with a named query, single values come from Valor, and changes
 * go through Executa. Codigo turns a typed code into a number before any customer query runs.
 */
#include "service/FormBalcaoDados.h"

#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"

#include <QSqlQuery>

namespace Balcao {

namespace {

// Trims, then parses: " 42 " gives 42, while empty or non-numeric text gives nullopt.
std::optional<int> Codigo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

// Reads only the first EMPRESA row; with no row, both words stay 0.
Opcoes LeOpcoes()
{
    Opcoes o;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                     QStringLiteral("select first 1 SCC5, SCC4 from EMPRESA"), {},
                                     QStringLiteral("open"));
    if (q.next()) {
        o.scc5 = q.value(0).toInt();
        o.scc4 = q.value(1).toInt();
    }
    return o;
}

QList<FormaRecebe> LeFormasRecebe()
{
    QList<FormaRecebe> r;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                     QStringLiteral("select CD, NOME, BX from FORMAPAGA order by CD"), {},
                                     QStringLiteral("open"));
    // Each row fills the code, the name cut to 19 characters and BX cut to one; valor is always 0
    // here.
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().left(19), 0, q.value(2).toString().left(1)});
    return r;
}

QList<Grupo> LeGrupos()
{
    QList<Grupo> r;
    QSqlQuery& q = Logon->ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select CODIGO, NOME from TIPOS where coalesce(ATIVO, '') <> 'N' order by CODIGO"), {},
        QStringLiteral("open"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

Caixa LeCaixa()
{
    Caixa c;
    c.numero = CashPeriod::Aberto(*Logon);
    const QVariant data =
        Logon->Valor(QStringLiteral("select first 1 DATA from CONTDATA where CAIXA = ? order by ID"), {c.numero});
    // With no CONTDATA row for the period, data stays empty.
    if (data.isValid() && !data.isNull())
        c.data = PtBr::FormatDate(data.toDate());
    return c;
}

bool TemReserva(const QString& mesa)
{
    return Logon->Valor(QStringLiteral("select count(*) from RESERVA where MESA = ?"), {mesa}).toInt() > 0;
}

void ApagaReservas(const QString& mesa)
{
    Logon->Executa(QStringLiteral("delete from RESERVA where MESA = ?"), {mesa});
}

void ApagaMesasSemNome() { Logon->Executa(QStringLiteral("delete from CABMESA where MESA = ''")); }

bool MesaAberta(const QString& mesa)
{
    return Logon->Valor(QStringLiteral("select count(*) from CABMESA where MESA = ?"), {mesa}).toInt() > 0;
}

std::optional<int> ClienteExistente(const QString& codigo)
{
    const auto c = Codigo(codigo);
    // A code that is not a whole number returns nullopt without querying.
    if (!c)
        return std::nullopt;
    const QVariant v = Logon->Valor(QStringLiteral("select first 1 CODIGO from CLIENTES where CODIGO = ?"), {*c});
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

int VinculaCliente(const QString& mesa, const QString& codigo)
{
    const auto c = Codigo(codigo);
    // The update uses the trimmed table name and returns the count of rows it changed, which is 0
    // when no CABMESA row matches.
    if (!c || mesa.trimmed().isEmpty())
        return 0;
    return Logon->Executa(QStringLiteral("update CABMESA set CLIENTE = ? where MESA = ?"), {*c, mesa.trimmed()});
}

}  // namespace Balcao

std::optional<Balcao::CabecalhoMesa> Balcao::LeCabecalho(const QString& mesa)
{
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("CabMesa"),
                                     QStringLiteral("select first 1 STATUS, VENDEDOR from CABMESA where MESA = ?"),
                                     {mesa}, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    CabecalhoMesa c;
    c.preConta = q.value(0).toInt() == 1;
    const QVariant v = q.value(1);
    // A null or zero VENDEDOR counts as no seller.
    c.vendedor = v.isNull() || v.toInt() == 0 ? QString() : v.toString().trimmed();
    // Releases the open result of the CabMesa query object. ExecutaSql hands that object back by
    // reference, so it outlives this call.
    q.finish();
    return c;
}
