#pragma once
// Comandas for the reliability tests and their helper process: opened with
// plain items and their kitchen rows, closed through the sale recorder with
// change given, and checked afterwards.
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Logon.h"

#include <QSqlQuery>
#include <QStringList>
#include <functional>

namespace Confiabilidade {

constexpr int kCaixa = 7;
constexpr int kItens = 4;
inline const Decimal kCartao = Decimal::FromInt(10);  // paid by card; the rest in cash
inline const Decimal kTroco = Decimal::FromInt(5);    // cash handed over beyond the bill

// What every seeded comanda holds: products 1..kItens at 11,00, 12,00, ... (one
// each, item k twice): its items total and their 10 % service.
inline Decimal Quantidade(int p) { return Decimal::FromInt(p == 2 ? 2 : 1); }
inline Decimal Preco(int p) { return Decimal::FromInt(10 + p); }
inline Decimal TotalSemeado()
{
    Decimal t;
    for (int p = 1; p <= kItens; ++p)
        t += Quantidade(p) * Preco(p);
    return t;
}

// The comandas' names: 400001, 400002, ...
inline QString Nome(int i) { return QString::number(400000 + i); }

// Period 7 open, waiter 7, the consumer and two payment forms, four products,
// and n comandas of kItens items each, every item with its kitchen-monitor row.
inline void Semeia(TLogon& l, int comandas)
{
    Transacao t(l);
    l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ?"), {kCaixa});
    l.Executa(QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')"));
    // Customer 1 and form 01 (cash) are a new database's own.
    l.Executa(QStringLiteral("insert into FORMAPAGA (CD, NOME, BX) values (3, 'Cartao', 'S')"));
    for (int p = 1; p <= kItens; ++p)
        l.Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CLAS, JUNTAR) "
                                 "values (?, ?, ?, 1, '0', 'N')"),
                  {QStringLiteral("00000%1").arg(p), QStringLiteral("PRODUTO %1").arg(p), SqlDecimal(Preco(p))});
    for (int i = 1; i <= comandas; ++i) {
        l.Executa(QStringLiteral("insert into CABMESA (MESA, VENDEDOR, CLIENTE, STATUS, TAXA, COUVER) "
                                 "values (?, 7, 0, 0, 'S', 'N')"),
                  {Nome(i)});
        for (int p = 1; p <= kItens; ++p) {
            const qint64 id = l.GeraId(QStringLiteral("MESA"));
            l.Executa(QStringLiteral("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                                     "values (?, 0, ?, ?, ?, ?, '2', ?, 7)"),
                      {id, Nome(i), SqlDecimal(Quantidade(p)), QStringLiteral("00000%1").arg(p),
                       QStringLiteral("PRODUTO %1").arg(p), SqlDecimal(Preco(p))});
            l.Executa(QStringLiteral("insert into COZINHA2 (ID, HORA, MESA, GARCOM, QUANT, PRODUTO, OK, CAIXA, IDMESA) "
                                     "values (GEN_ID(COZINHA2, 1), '20:00', ?, '7', ?, ?, 'N', ?, ?)"),
                      {Nome(i), Quantidade(p).ToDouble(), QStringLiteral("PRODUTO %1").arg(p), kCaixa, id});
        }
    }
    t.Commit();
}

// The sale of a comanda as the closing dialog confirms it: its items as they
// are now, 10 % service, card 10,00 and the rest in cash with 5,00 of change.
// Empty mesa: not open.
inline Venda VendaDe(TLogon& l, const QString& mesa)
{
    Venda v;
    const QVariant id = l.Valor(QStringLiteral("select ID from CABMESA where MESA = ?"), {mesa});
    if (id.isNull())
        return v;
    v.mesa = mesa;
    v.idCabMesa = id.toLongLong();
    v.legenda = mesa + QStringLiteral(" - CONSUMIDOR");
    v.vendedor = 7;
    v.terminal = QStringLiteral("1");
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"),
                                QStringLiteral("select ID, CODIGO, NOMEP, QUANT, VALOR, VEND from MESA where MESA = ? "
                                               "order by ID"),
                                {mesa}, QStringLiteral("OPEN"));
    while (q.next())
        v.itens << ItemVenda{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                             Decimal::FromVariant(q.value(3)), Decimal::FromVariant(q.value(4)), q.value(5).toInt()};
    q.finish();
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = Decimal::FromInt(10);
    e.couver = false;
    const Decimal total = CalculaTotais(e).aPagar;
    e.pagamentos = {{1, QStringLiteral("Dinheiro"), total - kCartao + kTroco, QStringLiteral("S")},
                    {3, QStringLiteral("Cartao"), kCartao, QStringLiteral("S")}};
    v.pagamentos = e.pagamentos;
    v.totais = CalculaTotais(e);
    return v;
}

// What a checker finds of one seeded comanda or delivery order.
struct Situacao {
    int cabecalho = 0;    // its CABMESA rows (a comanda), its DELIPED row (an order)
    int itens = 0;        // its MESA rows
    int cozinha = -1;     // its kitchen-monitor rows; -1: not seeded, not checked
    QList<qint64> notas;  // the sales (FATURA.NOTA) recorded for it
};

// The rule every checker applies: a comanda or order is either open with all
// its seeded rows and no sale, or gone with all of them and closed by exactly
// one sale, which `inteira` finds whole (an empty answer). Answers the fault,
// empty when none; `fechada` tells which of the two it is.
inline QString AbertaOuUmaVenda(const QString& nome, const Situacao& s, int itensSemeados,
                                const std::function<QString(qint64)>& inteira, bool* fechada)
{
    *fechada = false;
    const QString onde = QStringLiteral("%1: header %2, items %3, kitchen rows %4, sales %5")
                             .arg(nome).arg(s.cabecalho).arg(s.itens).arg(s.cozinha).arg(s.notas.size());
    if (s.cabecalho == 1) {
        const bool cozinha = s.cozinha < 0 || s.cozinha == itensSemeados;
        return s.itens == itensSemeados && cozinha && s.notas.isEmpty() ? QString() : onde;
    }
    if (s.cabecalho != 0 || s.itens != 0 || s.cozinha > 0 || s.notas.size() != 1)
        return onde;
    *fechada = true;
    const QString falta = inteira(s.notas.first());
    return falta.isEmpty() ? QString() : onde + falta;
}

// The sales recorded under one select of FATURA.NOTA.
inline QList<qint64> Notas(const QString& sql, const QVariantList& valores)
{
    QList<qint64> notas;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("OPEN"));
    while (q.next())
        notas << q.value(0).toLongLong();
    q.finish();
    return notas;
}

// The name of a refusal, as the helper process prints it.
inline const char* NomeEstado(ResultadoVenda::Estado e)
{
    switch (e) {
    case ResultadoVenda::Estado::Gravada: return "Gravada";
    case ResultadoVenda::Estado::JaFechada: return "JaFechada";
    case ResultadoVenda::Estado::Alterada: return "Alterada";
    case ResultadoVenda::Estado::CaixaFechado: return "CaixaFechado";
    case ResultadoVenda::Estado::ClienteInvalido: return "ClienteInvalido";
    case ResultadoVenda::Estado::Erro: return "Erro";
    }
    return "?";
}

}  // namespace Confiabilidade
