/*
 * Tests the bill arithmetic of closing without a database. CalculaTotais turns an EntradaTotais
 * into a Totais holding amounts, a due-or-change label and display flags. Its inputs are the item
 * lines, minimum consumption, service and couvert switches, people, delivery value, discount,
 * advance, typed service, payment lines and two option numbers. LeValorServico parses a typed
 * service value, and RateiaServico splits the service among waiters. Amounts are compared through
 * Format(2), which the expectations show with a comma decimal mark.
 */
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Dereferences ParseAny's result without a check, so it only takes literals that parse.
Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

// "1:50;3:20,5" -> payment lines (form 1 settled, any other open).
QList<LinhaPagamento> Pagamentos(const QString& texto)
{
    // Parts are split on ';' with empties skipped, so "" gives no lines. Each part needs a colon,
    // because c[1] is read unchecked.
    QList<LinhaPagamento> r;
    for (const QString& p : texto.split(';', Qt::SkipEmptyParts)) {
        const QStringList c = p.split(':');
        r << LinhaPagamento{c[0].toInt(), QStringLiteral("Forma %1").arg(c[0]), *Decimal::ParseAny(c[1]),
                            c[0] == "1" ? "S" : "N"};
    }
    return r;
}

}  // namespace

class TestTotais : public QObject {
    Q_OBJECT
private slots:
    // Items of 80,00 (2 x 30,00 + 20,00), 10 % service, couvert 5,00 per person.
    void totais_data()
    {
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<bool>("taxa");
        QTest::addColumn<bool>("couver");
        QTest::addColumn<int>("pessoas");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("adiantamento");
        QTest::addColumn<QString>("servicoDigitado");
        QTest::addColumn<QString>("pagamentos");
        QTest::addColumn<int>("scc4");
        QTest::addColumn<int>("scc5");
        // expected: items total, service, couvert, fee, amount to pay, per person, balance
        QTest::addColumn<QString>("itens");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("couvert");
        QTest::addColumn<QString>("entrega");
        QTest::addColumn<QString>("aPagar");
        QTest::addColumn<QString>("porPessoa");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<bool>("fixos");
        QTest::addColumn<bool>("linhaPorPessoa");

        QTest::newRow("service and couvert, 2 people")
            << "0" << true << true << 2 << "0" << "0" << "0" << "" << "" << 0 << 0
            << "80,00" << "8,00" << "10,00" << "0,00" << "98,00" << "49,00" << "Falta 98,00" << false << true;
        QTest::newRow("TAXA and COUVER N")
            << "0" << false << false << 2 << "0" << "0" << "0" << "" << "" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "80,00" << "40,00" << "Falta 80,00" << false << true;
        QTest::newRow("minimum raises the items, service on it")
            << "100" << true << true << 2 << "0" << "0" << "0" << "" << "" << 0 << 0
            << "100,00" << "10,00" << "10,00" << "0,00" << "120,00" << "60,00" << "Falta 120,00" << false << true;
        QTest::newRow("minimum below the items")
            << "50" << true << false << 1 << "0" << "0" << "0" << "" << "" << 0 << 0
            << "80,00" << "8,00" << "0,00" << "0,00" << "88,00" << "88,00" << "Falta 88,00" << false << true;
        QTest::newRow("marker 0,01 and an advance")
            << "0" << true << true << 2 << "0.01" << "0" << "20" << "" << "" << 0 << 0
            << "80,00" << "8,00" << "10,00" << "0,00" << "78,00" << "39,00" << "Falta 78,00" << false << true;
        QTest::newRow("marker 1")
            << "0" << false << false << 1 << "1" << "0" << "0" << "" << "" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "80,00" << "80,00" << "Falta 80,00" << false << true;
        QTest::newRow("fee and discount")
            << "0" << true << true << 2 << "7" << "5" << "0" << "" << "" << 0 << 0
            << "80,00" << "8,00" << "10,00" << "7,00" << "100,00" << "50,00" << "Falta 100,00" << false << true;
        QTest::newRow("no people counts one")
            << "0" << true << true << 0 << "0" << "0" << "0" << "" << "" << 0 << 0
            << "80,00" << "8,00" << "5,00" << "0,00" << "93,00" << "93,00" << "Falta 93,00" << false << true;
        // Typed 12,345 is rounded to 12,35, giving 92,35 due and 92,35 / 3 = 30,78 per person.
        QTest::newRow("service typed over")
            << "0" << true << false << 3 << "0" << "0" << "0" << "12,345" << "" << 0 << 0
            << "80,00" << "12,35" << "0,00" << "0,00" << "92,35" << "30,78" << "Falta 92,35" << false << true;
        // The balance is the due less all payments. Paying 100 for 80 shows "Troco 20,00", paying
        // 20,50 + 30 shows "Falta 29,50", and paying exactly shows "Falta 0,00".
        QTest::newRow("cash with change")
            << "0" << false << false << 1 << "0" << "0" << "0" << "" << "1:100" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "80,00" << "80,00" << "Troco 20,00" << false << true;
        QTest::newRow("several forms, exact")
            << "0" << false << false << 1 << "0" << "0" << "0" << "" << "1:50;3:30" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "80,00" << "80,00" << "Falta 0,00" << false << true;
        QTest::newRow("several forms, missing")
            << "0" << false << false << 1 << "0" << "0" << "0" << "" << "1:20,5;3:30" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "80,00" << "80,00" << "Falta 29,50" << false << true;
        QTest::newRow("advance covers the bill")
            << "0" << false << false << 1 << "0" << "0" << "80" << "" << "" << 0 << 0
            << "80,00" << "0,00" << "0,00" << "0,00" << "0,00" << "0,00" << "Falta 0,00" << false << true;
        // Option 32 in scc4 sets camposFixos, and 4096 in scc5 clears mostraPorPessoa; the amounts
        // match the first row.
        QTest::newRow("SCC4 32 fixes fields, SCC5 4096 drops per person")
            << "0" << true << true << 2 << "0" << "0" << "0" << "" << "" << 32 << 4096
            << "80,00" << "8,00" << "10,00" << "0,00" << "98,00" << "49,00" << "Falta 98,00" << true << false;
    }
    void totais()
    {
        QFETCH(QString, minimo);
        QFETCH(bool, taxa);
        QFETCH(bool, couver);
        QFETCH(int, pessoas);
        QFETCH(QString, delivery);
        QFETCH(QString, desconto);
        QFETCH(QString, adiantamento);
        QFETCH(QString, servicoDigitado);
        QFETCH(QString, pagamentos);
        QFETCH(int, scc4);
        QFETCH(int, scc5);
        EntradaTotais e;
        // Each item is a (quantity, unit price) pair: 2 x 30 and 1 x 20.
        e.itens = {{V("2"), V("30")}, {V("1"), V("20")}};
        e.consumacaoMinima = *Decimal::ParseAny(minimo);
        e.taxa = taxa;
        e.couver = couver;
        e.percentualServico = V("10");
        e.couvertPorPessoa = V("5");
        e.pessoas = pessoas;
        e.delivery = *Decimal::ParseAny(delivery);
        e.desconto = *Decimal::ParseAny(desconto);
        e.adiantamento = *Decimal::ParseAny(adiantamento);
        // valorServico is set only for rows with a typed value; otherwise service comes from
        // percentualServico.
        if (!servicoDigitado.isEmpty())
            e.valorServico = LeValorServico(servicoDigitado);
        e.pagamentos = Pagamentos(pagamentos);
        e.opcoesScc4 = scc4;
        e.opcoesScc5 = scc5;
        const Totais t = CalculaTotais(e);
        QTEST(t.totalItens.Format(2), "itens");
        QTEST(t.servico.Format(2), "servico");
        QTEST(t.couvert.Format(2), "couvert");
        QTEST(t.taxaEntrega.Format(2), "entrega");
        QTEST(t.aPagar.Format(2), "aPagar");
        QTEST(t.porPessoa.Format(2), "porPessoa");
        QTEST(t.RotuloDiferenca() + ' ' + t.diferenca.Format(2), "saldo");
        QTEST(t.camposFixos, "fixos");
        QTEST(t.mostraPorPessoa, "linhaPorPessoa");
        // minimoAplicado must be true exactly when the minimum changed the items total away from
        // the raw sum.
        QCOMPARE(t.minimoAplicado, t.totalItens != t.somaItens);
    }

    // A fee typed in the dispatch that equals a "no fee" marker is charged; an
    // untyped marker is not.
    void taxaIgualAoMarcador_data()
    {
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("digitada");  // empty: no fee typed
        QTest::addColumn<QString>("entrega");
        // With nothing typed, markers 1 and 0,01 charge no fee. Typed 1 with marker 1 charges
        // 1,00, and typed 5,50 with delivery 5,50 charges it. Typed 5,50 with marker 1 charges
        // nothing.
        QTest::newRow("marker 1, nothing typed") << "1" << "" << "0,00";
        QTest::newRow("marker 0,01, nothing typed") << "0.01" << "" << "0,00";
        QTest::newRow("1,00 typed") << "1" << "1" << "1,00";
        QTest::newRow("marker 1, another fee typed") << "1" << "5.5" << "0,00";
        QTest::newRow("5,50") << "5.5" << "5.5" << "5,50";
    }
    void taxaIgualAoMarcador()
    {
        QFETCH(QString, delivery);
        QFETCH(QString, digitada);
        EntradaTotais e;
        e.itens = {{V("1"), V("20")}};
        e.delivery = *Decimal::ParseAny(delivery);
        if (!digitada.isEmpty())
            e.delyTaxa = *Decimal::ParseAny(digitada);
        const Totais t = CalculaTotais(e);
        QTEST(t.taxaEntrega.Format(2), "entrega");
        // With no discount or advance, the due must be exactly the sum of items, service, couvert
        // and fee.
        QCOMPARE(t.aPagar, t.totalItens + t.servico + t.couvert + t.taxaEntrega);
    }

    void notaMinimo()
    {
        EntradaTotais e;
        e.itens = {{V("1"), V("80")}};
        e.consumacaoMinima = V("100");
        const Totais t = CalculaTotais(e);
        // Items of 80 under a minimum of 100: the note shows both values, and consumacao is the
        // 100 - 80 = 20 supplement.
        QCOMPARE(t.NotaMinimo(V("100")), QString("Consumacao Minima R$ 100,00 Comanda R$ 80,00  Vlr a Cobrar"));
        QCOMPARE(t.consumacao.Format(2), QString("20,00"));
    }

    void valorServico_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("valor");  // empty: refused
        // A comma or a point before one or two digits is the decimal mark. A point before three
        // digits groups thousands, so " 8.456 " gives 8456,00. Trailing letters or blanks only are
        // refused.
        QTest::newRow("comma") << "8,5" << "8,50";
        QTest::newRow("point") << " 8.50 " << "8,50";
        // A point before three digits is thousands, as a Brazilian reads it.
        QTest::newRow("thousands point") << " 8.456 " << "8456,00";
        QTest::newRow("letters") << "8,5a" << "";
        QTest::newRow("blank") << "  " << "";
    }
    void valorServico()
    {
        QFETCH(QString, texto);
        QFETCH(QString, valor);
        QString erro;
        const auto v = LeValorServico(texto, &erro);
        QCOMPARE(v ? v->Format(2) : QString(), valor);
        // The error text must be filled exactly when no value comes back.
        QCOMPARE(erro.isEmpty(), v.has_value());
        if (!v)
            QVERIFY(erro.contains(QStringLiteral("Valor do serviço inválido")));
    }

    // Shares per waiter add up to the service exactly.
    void rateio_data()
    {
        // Shares follow each waiter's item sum. Thirds of 10 give 3,33 + 3,33 + 3,34, with the
        // remainder on the last, and repeated waiters are merged (60 of 100 -> 6,00). Output is
        // ordered by waiter code as text, "10" before "9". One waiter gets the whole service even
        // above 10 % of the items, and no items or a zero sum hand everything to waiter 0.
        QTest::addColumn<QString>("itens");   // "waiter:amount;..."
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("partes");  // "waiter:share;..."
        QTest::newRow("60 and 40") << "7:60;8:40" << "10" << "7:6,00;8:4,00";
        QTest::newRow("thirds, remainder to the last") << "1:10;2:10;3:10" << "10" << "1:3,33;2:3,33;3:3,34";
        QTest::newRow("same waiter twice") << "7:30;7:30;2:40" << "10" << "2:4,00;7:6,00";
        QTest::newRow("order of the code as text") << "9:50;10:50" << "10" << "10:5,00;9:5,00";
        QTest::newRow("minimum supplement: still the whole service") << "7:80" << "10" << "7:10,00";
        QTest::newRow("no items") << "" << "10" << "0:10,00";
        QTest::newRow("items summing to zero") << "7:10;7:-10" << "5" << "0:5,00";
    }
    void rateio()
    {
        QFETCH(QString, itens);
        QFETCH(QString, servico);
        QList<ItemVenda> lista;
        for (const QString& i : itens.split(';', Qt::SkipEmptyParts)) {
            ItemVenda item;
            // Each entry becomes an item of quantity 1 priced at the amount, for the given waiter
            // code.
            item.vend = i.section(':', 0, 0).toInt();
            item.quant = V("1");
            item.valor = *Decimal::ParseAny(i.section(':', 1));
            lista << item;
        }
        QStringList r;
        Decimal soma;
        for (const ParteServico& p : RateiaServico(lista, *Decimal::ParseAny(servico))) {
            r << QString::number(p.vendedor) + ':' + p.valor.Format(2);
            soma += p.valor;
        }
        QTEST(r.join(';'), "partes");
        // The shares must add back to the service exactly, whatever the rounding.
        QCOMPARE(soma, *Decimal::ParseAny(servico));
    }
};

KESTROM_TEST(TestTotais)
#include "TestTotais.moc"
