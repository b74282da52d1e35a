#include "closing/Mesas.h"

#include "foundation/CashPeriod.h"
#include "foundation/Duplicado.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString Hora(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : v.toString().trimmed();
}

// The values that tell one group of item rows from another (VEND, CODIGO, NOMEP,
// VALOR, COMPL at columns 1, 2, 3, 5, 6 of both item selects); nulls are kept
// apart from empty texts, as the database groups them.
QString ChaveGrupo(const QSqlQuery& q)
{
    QString k;
    for (int i : {1, 2, 3, 5, 6}) {
        const QVariant v = q.value(i);
        k += v.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + v.toString();
        k += QChar(0x1f);
    }
    return k;
}

}  // namespace

QString NomeCanonico(const QString& nome)
{
    const QString t = nome.trimmed();
    bool numero = false;
    const int n = t.toInt(&numero, 10);
    if (numero) {
        const QString digitos = QString::number(qAbs(qint64(n))).rightJustified(6, u'0');
        return n < 0 ? u'-' + digitos : digitos;
    }
    QString r = TiraAcento(nome);
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return r.trimmed();
}

QString NormalizaEntradaMesa(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.toUpper().startsWith(QLatin1String("(F)")))
        t = t.mid(3, 13).trimmed();
    return NomeCanonico(t);
}

int PurgaMesasInvalidas(const std::function<bool(const QStringList& mesas)>& confirma)
{
    struct Invalida {
        QVariant id;
        QString mesa;
    };
    QList<Invalida> invalidas;
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), QStringLiteral("select ID, MESA from CABMESA"),
                                         QVariantList{}, QStringLiteral("OPEN"));
        while (q.next()) {
            const QString mesa = Texto(q.value(1));
            if (NomeCanonico(mesa).trimmed() != mesa.trimmed())
                invalidas.append({q.value(0), mesa});
        }
    } catch (const SqlError&) {
        return 0;
    }
    if (confirma) {
        QStringList nomes;
        for (const Invalida& m : std::as_const(invalidas))
            nomes << m.mesa;
        if (!confirma(nomes))
            return 0;
    }
    int apagadas = 0;
    for (const Invalida& m : invalidas) {
        // A failing statement ends the purge; the screen opens all the same.
        try {
            Transacao tr;
            Logon->Executa(QStringLiteral("delete from CABMESA where ID = ?"), {m.id});
            Logon->Executa(QStringLiteral("delete from MESA where MESA = ?"), {m.mesa});
            tr.Commit();
            ++apagadas;
        } catch (const SqlError&) {
            break;
        }
    }
    return apagadas;
}

void PurgaMesasVazias()
{
    for (const char* tabela : {"CABMESA", "MESA"}) {
        try {
            Logon->Executa(QStringLiteral("delete from %1 where (MESA = '') or (MESA = '.') "
                                          "or (SUBSTRING(MESA FROM 1 FOR 3) = 'AVO')")
                               .arg(QLatin1String(tabela)));
        } catch (const SqlError&) {
        }
    }
}

int CaixaAbertoAgora()
{
    try {
        return CashPeriod::Aberto(*Logon);
    } catch (const SqlError&) {
        return 0;
    }
}

QList<BotaoMesa> MapaMesas(bool touch, int limite)
{
    QList<BotaoMesa> botoes;
    if (limite <= 0)
        return botoes;
    // EDELY rows come from another program of the installation: touch map only.
    const QString sql = touch ? QStringLiteral("select first (?) MESA, STATUS, FECHADO from CABMESA order by MESA")
                              : QStringLiteral("select first (?) MESA, STATUS, FECHADO from CABMESA "
                                               "where EDELY is distinct from 'S' order by MESA");
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, {limite}, QStringLiteral("OPEN"));
    while (q.next()) {
        BotaoMesa b;
        b.mesa = Texto(q.value(0)).trimmed();
        b.preConta = !q.value(1).isNull() && q.value(1).toInt() == 1;
        b.legenda = b.preConta ? b.mesa + QStringLiteral("\r\n") + Hora(q.value(2)) : b.mesa;
        botoes.append(b);
    }
    return botoes;
}

Abertura AbreMesa(const QString& nome, const QTime& agora, const QDate& hoje)
{
    if (nome.size() > kTamanhoNomeMesa)
        return Abertura::NomeLongo;
    try {
        Transacao tr;
        if (CashPeriod::Aberto(*Logon) == 0)
            return Abertura::CaixaFechado;
        if (!Logon->Valor(QStringLiteral("select first 1 1 from CABMESA where MESA = ?"), {nome}).isNull())
            return Abertura::JaAberta;
        // Another terminal may insert the same name after the check above: the
        // unique index on MESA then refuses this row and theirs stands.
        Logon->Executa(QStringLiteral("insert into CABMESA (ID, MESA, CLIENTE, TAXA, COUVER, HORA, DATA) "
                                      "values (GEN_ID(CABMESA, 1), ?, 0, 'N', 'N', ?, ?)"),
                       {nome, agora.toString(QStringLiteral("HH:mm:ss")), hoje});
        tr.Commit();
        return Abertura::Aberta;
    } catch (const SqlError& e) {
        if (e.IsConflict() || Duplicado(e))
            return Abertura::JaAberta;
        throw;
    }
}

Decimal GrupoItem::Total() const { return Decimal::LineValue(qtde, valor); }

namespace {
// The list as read in one snapshot; `apagou` tells whether cancelled groups were deleted.
ListaComanda LeLista(const QString& mesa, bool* apagou)
{
    ListaComanda r;
    const QString nome = mesa.trimmed();
    if (nome.isEmpty())
        return r;
    // One snapshot for the groups, the IDs behind them and their deletion: rows
    // another terminal launches meanwhile are neither summed nor deleted.
    Transacao tr;
    QSqlQuery* q = &Logon->ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select MESA, VEND, CODIGO, NOMEP, sum(QUANT) as QTDE, VALOR, COMPL from MESA where MESA = ? "
                       "group by MESA, VEND, CODIGO, NOMEP, VALOR, COMPL order by NOMEP"),
        {nome}, QStringLiteral("OPEN"));
    QSet<QString> canceladas;
    while (q->next()) {
        GrupoItem g;
        g.mesa = Texto(q->value(0));
        g.vend = q->value(1).toInt();
        g.codigo = Texto(q->value(2));
        g.nomep = Texto(q->value(3));
        g.qtde = Decimal::FromVariant(q->value(4));
        g.valor = Decimal::FromVariant(q->value(5));
        g.compl_ = Texto(q->value(6));
        // A launch and its corrections that cancel out (to three decimals).
        if (g.qtde.IsZero())
            canceladas.insert(ChaveGrupo(*q));
        r.totalComanda += g.Total();
        r.grupos.append(g);
    }

    q = &Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                           QStringLiteral("select first 1 me.HORA, me.FECHADO, me.VENDEDOR, vd.NOME, me.VALOR, me.STATUS "
                                          "from CABMESA me left join VENDEDOR vd on me.VENDEDOR = vd.CODIGO "
                                          "where me.MESA = ?"),
                           {nome}, QStringLiteral("OPEN"));
    if (q->next()) {
        r.temCabecalho = true;
        const QString hora = Hora(q->value(0)), fechado = Hora(q->value(1));
        r.garcom = QStringLiteral("Garcom ") + Texto(q->value(2)) + QStringLiteral(" / ") + Texto(q->value(3));
        r.abertura = fechado.isEmpty() ? QStringLiteral(" Abertura: ") + hora
                                       : QStringLiteral(" Abertura: ") + hora + QStringLiteral(" - Fechada: ") + fechado;
        r.vendedor = q->value(2).toInt();
        r.antecipado = Decimal::FromVariant(q->value(4));
        r.preConta = !q->value(5).isNull() && q->value(5).toInt() == 1;
    }
    r.aPagar = r.totalComanda - r.antecipado;

    if (!canceladas.isEmpty()) {
        if (AtuaMesaAntesDeApagar)
            AtuaMesaAntesDeApagar();
        q = &Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                               QStringLiteral("select ID, VEND, CODIGO, NOMEP, QUANT, VALOR, COMPL from MESA "
                                              "where MESA = ?"),
                               {nome}, QStringLiteral("OPEN"));
        QHash<QString, QVariantList> ids;
        while (q->next()) {
            const QString k = ChaveGrupo(*q);
            if (canceladas.contains(k))
                ids[k].append(q->value(0));
        }
        try {
            // One statement per group (of any usual size): a group goes whole or stays.
            constexpr int kPorComando = 500;
            for (const QVariantList& grupo : std::as_const(ids)) {
                for (int de = 0; de < grupo.size(); de += kPorComando) {
                    const QVariantList parte = grupo.mid(de, kPorComando);
                    QStringList marcas;
                    for (int i = 0; i < parte.size(); ++i)
                        marcas << QStringLiteral("?");
                    Logon->Executa(QStringLiteral("delete from MESA where ID in (%1)").arg(marcas.join(u',')), parte);
                }
            }
        } catch (const SqlError& e) {
            // Another terminal is changing those rows: they go at a later refresh.
            if (!e.IsConflict())
                throw;
            return r;
        }
        *apagou = true;
    }
    tr.Commit();
    return r;
}
}  // namespace

ListaComanda AtuaMesa(const QString& mesa)
{
    bool apagou = false;
    ListaComanda r = LeLista(mesa, &apagou);
    // Deleted groups are off the comanda: listing them as "0 / 0,00" until the next
    // refresh showed them as if still there. Read once more, as the comanda now stands.
    if (apagou) {
        bool denovo = false;
        r = LeLista(mesa, &denovo);
    }
    return r;
}
