/*
 * Builds and sends kitchen tickets for a table, keeps the terminal's kitchen order counter, and
 * writes and reads the kitchen-monitor rows. ImprimeCozinha reads a table's pending items in one
 * read transaction and groups them by their MESA.COZINHA state. It builds one TicketCozinha per
 * state, then sends it to each printer that ImpressorasDoEstado names, either by
 * DirecionaImpressao or, for monitor printers, as COZINHA2 or COZINHA rows. After each printer
 * succeeds, MarcaCozinha moves the items' state toward "0" by ID. The layout helpers share fixed
 * widths: 37 characters for names and separators, and column cuts that match the insert
 * statements.
 */
#include "service/Cozinha.h"

#include "closing/ItensComanda.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/ProductCode.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Relogio.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace {

// Spliced into the SQL as "in %1", so it must hold a parenthesized list of the pending states.
const QString& kPendentes = kCozinhaPendentes;

// "- " repeated 18 times plus "-" makes 37 characters, the same width PartesNome cuts names to.
QString SeparadorItem()
{
    return QString(QStringLiteral("- ")).repeated(18) + u'-';
}

// The name in pieces of 37 characters, at most three lines.
void PartesNome(ImpTexto& t, const QString& nome)
{
    // An 80-character name prints as 37, 37 and 6 characters; anything past 111 characters is
    // dropped.
    t.Add(nome.left(37));
    if (nome.size() > 37)
        t.Add(nome.mid(37, 37));
    if (nome.size() > 74)
        t.Add(nome.mid(74, 37));
}

// A phone-number comanda: a name that reads as a number above 1000000.
bool EhDelivery(const QString& nome)
{
    // The name is trimmed first, so " 11987654321 " counts as delivery, while "12" or "Mesa 5" do
    // not.
    bool ok = false;
    const qint64 v = nome.trimmed().toLongLong(&ok);
    return ok && v > 1000000;
}

// Lines 4 to 9 of both ticket layouts: order, table, customer, waiter, date, delivery.
void LinhasPedido(ImpTexto& t, const CabecalhoCozinha& c)
{
    // The customer line appears only for remote tables. The waiter line is cut to 30 characters
    // after "##" is appended, so a long name loses the marker.
    t.Add(QStringLiteral("PEDIDO       :") + QString::number(c.pedido));
    t.Add(QStringLiteral("COMANDA/MESA.:") + c.mesa);
    if (c.remoto)
        t.Add(c.cliente);
    t.Add((c.garcomCodigo + u' ' + c.garcomNome + QStringLiteral("##")).left(30));
    t.Add(PtBr::FormatDate(c.agora.date()) + QStringLiteral("  -  ") + c.agora.time().toString(QStringLiteral("HH:mm:ss")));
    if (EhDelivery(c.nomeMesa))
        t.Add(QStringLiteral("                    D E L I V E R Y"));
}

// For example, n = 3 gives "?,?,?". MarcaCozinha never passes 0, because each chunk it takes holds
// at least one ID.
QString Placeholders(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(u',');
}

}  // namespace

// ---------------------------------------------------------------- order counter

int ProximoPedidoCozinha()
{
    // The next number is written before this one is returned, so every call uses up a number even
    // if the ticket is never printed. For example, a file holding 7 returns 7 and is left holding
    // 8.
    const int n = LeConfigInteiro(kPedidoIni, 0, 1);
    GravaContador(kPedidoIni, {QString::number(n + 1)});
    return n;
}

QString LePedidoCozinha()
{
    // The panel shows "1" when the stored value is no whole number.
    const std::optional<int> n = Inteiro(LeConfig(kPedidoIni, 0));
    return n ? QString::number(*n) : QStringLiteral("1");
}

bool GravaPedidoCozinha(const QString& texto)
{
    const std::optional<int> n = Inteiro(texto);
    // Saving text that is no whole number stores "1" rather than refusing it.
    return GravaConfig(kPedidoIni, {n ? QString::number(*n) : QStringLiteral("1")});
}

// ---------------------------------------------------------------- printers

QList<int> ImpressorasDoEstado(const QString& cozinha)
{
    // "5" gives {1, 2}, "3" gives {3}, and "0", "", "12" or "6" give {}. A single digit 1-4
    // becomes a number by subtracting the code of '0'.
    const QString c = cozinha.trimmed();
    if (c == QLatin1String("5"))
        return {1, 2};
    if (c.size() == 1 && c[0] >= u'1' && c[0] <= u'4')
        return {c[0].unicode() - u'0'};
    return {};
}

QString EstadoDasImpressoras(const QList<int>& impressoras)
{
    // Any list of two or more entries maps to "5" whatever it holds; here only {1, 2} ever reaches
    // that case.
    if (impressoras.isEmpty())
        return QStringLiteral("0");
    if (impressoras.size() > 1)
        return QStringLiteral("5");
    return QString::number(impressoras.first());
}

bool EhMonitorCozinha(int impressora)
{
    const Impressora i = ImpressoraCozinha(impressora);
    return ClassificaDestino(LeConfig(Config::Setup, LinhaDestino(i)), true) == Destino::MonitorCozinha;
}

// ---------------------------------------------------------------- layouts

QString QuantidadeCozinha(Decimal quant)
{
    // A fractional quantity such as 0.35 prints as "0,350Kg", and a whole one such as 2 prints as
    // "002".
    return quant.HasFraction() ? PtBr::FormatFloat(u"0.000", quant) + QStringLiteral("Kg")
                               : PtBr::FormatFloat(u"000", quant);
}

QString QuantidadeCozinhaItem(Decimal quant)
{
    return PtBr::FormatFloat(quant.HasFraction() ? u"0.000" : u"000", quant);
}

QString TextoAcompanhamentos(const QStringList& produtos)
{
    if (produtos.isEmpty())
        return {};
    // {"bacon", "ovo"} gives "(BACON/OVO/)", keeping the slash after the last add-on.
    QString s = QStringLiteral("(");
    for (const QString& p : produtos)
        s += p.toUpper() + u'/';
    return s + u')';
}

QString TextoAcompanhamentosItem(const QList<LinhaAcompanha>& acompanha)
{
    QStringList l;
    // Each add-on is cut to 28 characters before it is upper-cased and trimmed.
    for (const LinhaAcompanha& a : acompanha)
        l << a.Produto.left(28).toUpper().trimmed();
    return TextoAcompanhamentos(l);
}

QString LinhaImpCozinha(int pedido, const ItemCozinha& item)
{
    // The whole line is cut to 100 characters, the same cut GravaLogCozinha applies to the PEDIDO
    // column.
    return (QString::number(pedido) + u' ' + QuantidadeCozinha(item.quant) + u' ' + item.nomep.left(37).trimmed() +
            u' ' + TextoAcompanhamentos(item.acompanhamentos))
        .left(100);
}

QString HoraCozinha(const QDateTime& agora)
{
    return (PtBr::FormatDate(agora.date()) + u' ' + agora.time().toString(QStringLiteral("HH:mm:ss"))).left(20);
}

void TicketCozinha(ImpTexto& t, const CabecalhoCozinha& c, const QList<ItemCozinha>& itens)
{
    t.Add(QStringLiteral("*******  Controle Cozinha  ********"));
    t.Add(Centraliza(c.empresa));
    t.Add(Tracos());
    LinhasPedido(t, c);
    t.Add(Iguais());
    t.Add(QStringLiteral("QTD  COD  DESCRICAO   "));
    t.Add(Iguais());
    // Each item prints a quantity-and-code line, its name on up to three lines, one " +" line per
    // add-on (18 characters, upper case) and a separator.
    for (const ItemCozinha& i : itens) {
        t.Add((QuantidadeCozinha(i.quant) + u' ' + i.codigo).left(37));
        PartesNome(t, i.nomep);
        for (const QString& a : i.acompanhamentos)
            t.Add(QStringLiteral(" +") + a.left(18).toUpper());
        t.Add(SeparadorItem());
    }
    AvancoPapel(t);
}

void TicketCozinhaItem(ImpTexto& t, const CabecalhoCozinha& c, Decimal quant, const QString& nome,
                       const QList<LinhaAcompanha>& acompanha)
{
    t.Add(QStringLiteral("*****  Controle Cozinha  *****"));
    t.Add(Centraliza(c.empresa));
    t.Add(QString(29, u'-'));
    LinhasPedido(t, c);
    t.Add(QString(36, u'='));
    t.Add(QStringLiteral("Quant :") + QuantidadeCozinhaItem(quant));
    PartesNome(t, nome);
    for (const LinhaAcompanha& a : acompanha)
        t.Add(QStringLiteral("    %1 +").arg(a.Cod.value_or(0), 3, 10, QChar(u'0')) + a.Produto.left(18).toUpper());
    t.Add(QString());
    t.Add(Tracos());
    AvancoPapel(t);
}

// ---------------------------------------------------------------- rows

void GarcomCozinha(TLogon& logon, const QString& codigo, CabecalhoCozinha& cab)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Vendedor"),
                                    QStringLiteral("select first 1 CODIGO, NOME from VENDEDOR where CODIGO = ?"),
                                    {codigo}, QStringLiteral("OPEN"));
    // When no waiter has this code, both fields are left empty, and the ticket line shows only the
    // space and "##".
    const bool achou = q.next();
    cab.garcomCodigo = achou ? q.value(0).toString() : QString();
    cab.garcomNome = achou ? q.value(1).toString() : QString();
    // Releases the named query so the next call can reuse it.
    q.finish();
}

void GravaMonitor(TLogon& logon, const RegistroMonitor& r)
{
    // Copies of item names and add-ons, which rows stored before the rule (or by
    // other programs) may hold with control codes.
    using ValoresDigitados::SemControles;
    QVariantList v{r.hora.left(20), SemControles(r.mesa).left(15), r.garcom.left(10), r.caixa,
                   SemControles(r.produto).left(120), QVariant::fromValue(r.quant), SemControles(r.acomp).left(38)};
    // Without an item ID, only the seven common columns are written.
    if (r.idmesa < 0) {
        logon.Executa(QStringLiteral("insert into COZINHA2 (HORA, MESA, GARCOM, CAIXA, PRODUTO, QUANT, COMPL) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      v);
        return;
    }
    // grupo is prepended before idmesa so that idmesa ends up first, matching the column order of
    // the nine-value insert.
    v.prepend(r.grupo);
    v.prepend(r.idmesa);
    logon.Executa(QStringLiteral("insert into COZINHA2 (IDMESA, GRUPO, HORA, MESA, GARCOM, CAIXA, PRODUTO, QUANT, "
                                 "COMPL) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  v);
}

void GravaLogCozinha(TLogon& logon, const QString& hora, const QString& mesa, const QString& garcom, int caixa,
                     const QString& pedido)
{
    logon.Executa(QStringLiteral("insert into COZINHA (HORA, MESA, GARCOM, CAIXA, PEDIDO) values (?, ?, ?, ?, ?)"),
                  {hora.left(25), ValoresDigitados::SemControles(mesa).left(15), garcom.left(30), caixa,
                   ValoresDigitados::SemControles(pedido).left(100)});
}

int MarcaCozinha(TLogon& logon, const QList<qint64>& ids, const QString& de, const QString& para)
{
    int n = 0;
    // The IDs go in chunks of 200 per statement, so 450 IDs take three updates (200, 200, 50). The
    // values follow the SQL's order: the new state, the old state, then the IDs.
    for (qsizetype i = 0; i < ids.size(); i += 200) {
        const QList<qint64> parte = ids.mid(i, 200);
        QVariantList v{para, de};
        for (qint64 id : parte)
            v << id;
        n += logon.Executa(
            QStringLiteral("update MESA set COZINHA = ? where COZINHA = ? and ID in (%1)").arg(Placeholders(parte.size())),
            v);
    }
    // The total is the sum of what Executa returns for each chunk.
    return n;
}

// ---------------------------------------------------------------- batch command

ResultadoCozinha ImprimeCozinha(const QString& mesa, const ContextoCozinha& contexto)
{
    // Uses the global connection.
    return ImprimeCozinha(mesa, contexto, *Logon);
}

ResultadoCozinha ImprimeCozinha(const QString& campoMesa, const ContextoCozinha& contexto, TLogon& logon)
{
    ResultadoCozinha r;
    const QString nome = SeisDigitos(campoMesa.trimmed());
    if (nome.isEmpty()) {
        r.mensagens << QStringLiteral(" Informar comanda  ");
        return r;
    }
    // A negative caixa, an empty company or an invalid time in the context falls back to the
    // terminal's own value.
    const int caixa = contexto.caixa < 0 ? CaixaAtual : contexto.caixa;
    CabecalhoCozinha cab;
    cab.nomeMesa = nome;
    cab.empresa = contexto.empresa.isEmpty() ? NomeEmpresa : contexto.empresa;
    cab.agora = contexto.agora.isValid() ? contexto.agora : Relogio::Agora();
    const QString hora = HoraCozinha(cab.agora);

    // What each printer number owes, in ID order, with the add-ons of those items.
    QMap<int, QList<ItemCozinha>> porNumero;
    try {
        // The reads share one transaction (and one snapshot) instead of one each.
        Transacao leitura(logon);
        // The waiter code stays "0" when the table has no CABMESA row or a null VENDEDOR; a blank
        // code is also replaced by "0" below.
        QString vendedor = QStringLiteral("0");
        QSqlQuery& c = logon.ExecutaSql(
            QStringLiteral("CabMesa"),
            QStringLiteral("select first 1 MESA, VENDEDOR, EDELY, CLIENTE from CABMESA where MESA = ?"), {nome},
            QStringLiteral("OPEN"));
        QVariant cliente;
        if (c.next()) {
            cab.mesa = c.value(0).toString();
            if (!c.value(1).isNull())
                vendedor = c.value(1).toString().trimmed();
            cab.remoto = c.value(2).toString().trimmed() == QLatin1String("S");
            cliente = c.value(3);
        }
        // The customer's name is looked up only for remote tables.
        if (cab.remoto)
            cab.cliente = logon.Valor(QStringLiteral("select first 1 NOME from CLIENTES where CODIGO = ?"), {cliente})
                              .toString();
        GarcomCozinha(logon, vendedor.isEmpty() ? QStringLiteral("0") : vendedor, cab);

        QHash<QString, QStringList> acomp;
        QSqlQuery& a = logon.ExecutaSql(
            QStringLiteral("Atualiza"),
            QStringLiteral("select a.CODIGO, a.PRODUTO from MESA m join ACOMPMESA a on a.CODIGO = cast(m.ID as "
                           "varchar(14)) where m.MESA = ? and m.COZINHA in %1 order by a.ID")
                .arg(kPendentes),
            {nome}, QStringLiteral("OPEN"));
        while (a.next())
            acomp[a.value(0).toString().trimmed()] << a.value(1).toString();
        QSqlQuery& m = logon.ExecutaSql(
            QStringLiteral("Mesa"),
            QStringLiteral("select ID, CODIGO, NOMEP, QUANT, COZINHA from MESA where MESA = ? and COZINHA in %1 "
                           "order by ID")
                .arg(kPendentes),
            {nome}, QStringLiteral("OPEN"));
        while (m.next()) {
            ItemCozinha i;
            i.id = m.value(0).toLongLong();
            i.codigo = m.value(1).toString();
            i.nomep = m.value(2).toString();
            i.quant = Decimal::FromVariant(m.value(3));
            i.cozinha = m.value(4).toString().trimmed();
            i.acompanhamentos = acomp.value(QString::number(i.id));
            // Items are grouped by state converted to a number. QMap keeps the groups in ascending
            // order, so tickets go out for state 1 first and 5 last.
            porNumero[i.cozinha.toInt()] << i;
        }
        leitura.Commit();
    } catch (const SqlError& e) {
        // If any read fails, the function returns with the message, and no ticket is built and no
        // item is marked.
        r.mensagens << e.Text();
        return r;
    }
    if (porNumero.isEmpty()) {
        r.mensagens << kNadaParaCozinha;
        return r;
    }

    for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it) {
        const QList<ItemCozinha>& itens = it.value();
        QList<qint64> ids;
        for (const ItemCozinha& i : itens)
            ids << i.id;
        // Each printer state takes its own order number, even when its printers later fail.
        cab.pedido = ProximoPedidoCozinha();
        ImpTexto t;
        IniciaTexto(t, true);
        TicketCozinha(t, cab, itens);
        ++r.tickets;

        // restantes holds the printers still owed. For state "5": if printer 1 succeeds, "5"
        // becomes "2"; if printer 2 then succeeds, "2" becomes "0". If printer 1 fails instead,
        // printer 2's success moves "5" to "1".
        QList<int> restantes = ImpressorasDoEstado(QString::number(it.key()));
        for (int k : ImpressorasDoEstado(QString::number(it.key()))) {
            QList<int> depois = restantes;
            depois.removeAll(k);
            try {
                if (EhMonitorCozinha(k)) {
                    // The monitor rows and the items' new state land together or not at all.
                    Transacao tr(logon);
                    // Kitchen printer 1 feeds the COZINHA2 monitor queue; printers 2 to 4 write
                    // the COZINHA log with the full item line.
                    for (const ItemCozinha& i : itens) {
                        if (k == 1)
                            GravaMonitor(logon, {hora, cab.mesa, cab.garcomCodigo, i.nomep,
                                                 TextoAcompanhamentos(i.acompanhamentos).left(28), caixa, i.quant});
                        else
                            GravaLogCozinha(logon, hora, cab.mesa, cab.garcomCodigo, caixa,
                                            LinhaImpCozinha(cab.pedido, i));
                    }
                    // Only the IDs read at the start are moved, and only from the state they had
                    // then, so items launched or moved by another terminal meanwhile are left
                    // alone.
                    MarcaCozinha(logon, ids, EstadoDasImpressoras(restantes), EstadoDasImpressoras(depois));
                    tr.Commit();
                } else {
                    const ResultadoImpressao saida =
                        DirecionaImpressao(t, ImpressoraCozinha(k), OpcoesImpressao{true, {}, true});
                    if (saida == ResultadoImpressao::Falhou) {
                        r.falharam << k;
                        // A failed printer stays in restantes, so its items keep owing it.
                        continue;
                    }
                    MarcaCozinha(logon, ids, EstadoDasImpressoras(restantes), EstadoDasImpressoras(depois));
                }
                restantes = depois;
            } catch (const SqlError& e) {
                r.mensagens << e.Text();
                // A database failure on one printer is recorded, and the loop goes on with the
                // next printer.
                r.falharam << k;
            }
        }
        // Items count as sent only when every printer of their state succeeded.
        if (restantes.isEmpty())
            r.enviados += int(itens.size());
    }
    return r;
}

// ---------------------------------------------------------------- monitor page

QList<LinhaMonitor> LeMonitor(TLogon& logon)
{
    QList<LinhaMonitor> l;
    // No error is caught here, so SqlError reaches the caller.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Monitor"),
        QStringLiteral("select ID, MESA, HORA, GARCOM, PRODUTO, QUANT, COMPL from COZINHA2 order by ID"),
        QStringLiteral("OPEN"));
    while (q.next()) {
        LinhaMonitor m;
        m.id = q.value(0).toLongLong();
        m.mesa = q.value(1).toString();
        m.hora = q.value(2).toString();
        m.garcom = q.value(3).toString();
        m.produto = q.value(4).toString();
        m.quant = Decimal::FromVariant(q.value(5));
        m.acomp = q.value(6).toString();
        l << m;
    }
    q.finish();
    return l;
}

bool ExcluiMonitor(TLogon& logon, qint64 id)
{
    try {
        logon.Executa(QStringLiteral("delete from COZINHA2 where ID = ?"), {id});
        return true;
    } catch (const SqlError&) {
        return false;
    }
}
