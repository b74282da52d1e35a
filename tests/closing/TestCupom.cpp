/*
 * Tests the closing receipt. Fechamento builds a recorded sale whose totals come from
 * CalculaTotais, MontaCupom lays the sale out as ImpTexto lines, and ImprimeCupom sends them to a
 * printer according to the setup file. Setup writes a 23-entry bares/setup.INI, and each test
 * writes it before building or printing, since the layout and the print decision both read that
 * file. The valorDaLinha and linhasIguaisUmValor tests check that the printed item line, the items
 * total and the computed sum agree to the cent.
 */
#include "closing/Cupom.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/CasosCentavo.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Dereferences the parse result unchecked, so it is only for fixed literals that parse.
Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

// Its 40 characters exceed the 37-column receipt, so texto expects "1/2 CALABRESA ESPECIAL 1/2
// MUSSARELA " on one line and "DAS" on the next.
const QString kPizza = QStringLiteral("1/2 CALABRESA ESPECIAL 1/2 MUSSARELA DAS");  // 40 characters

QStringList Setup(const QString& imprime)
{
    QStringList l(23);
    // Entry 0 labels the service charge and entry 10 is the footer; both appear verbatim on the
    // receipt. Entry 6 decides whether ImprimeCupom prints.
    l[0] = "Tx Servico";
    l[6] = imprime;
    l[9] = "1";
    l[10] = "Volte sempre";
    l[15] = "Impressora Padrao";
    l[22] = "Couvert";
    return l;
}

// A recorded closing of comanda 000005: picanha 1 + 2 + 0,5, a half-and-half pizza,
// 10 % service, 2 people, 150,00 in cash.
Venda Fechamento(ResultadoVenda& r)
{
    Venda v;
    v.mesa = "000005";
    v.nomeCliente = "Consumidor";
    // Totals: 20 + 40 + 40 + 10 = 110, service 10 % = 11, total 121. In texto the PICANHA rows of
    // 1 and 2 print as one line of 3, and the 0,5 row prints on its own line.
    v.itens = {{1, "000012", "PICANHA", V("1"), V("20"), 7}, {2, "/000101/000102/", kPizza, V("1"), V("40"), 7},
               {3, "000012", "PICANHA", V("2"), V("20"), 7}, {4, "000012", "PICANHA", V("0,5"), V("20"), 7}};
    // The zero Cartao payment is left off the receipt; paying 150 in cash against 121 gives change
    // of 29.
    v.pagamentos = {{1, "Dinheiro", V("150"), "S"}, {3, "Cartao", V("0"), "S"}};
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V("10");
    e.couver = false;
    // Two people split 121 into 60,50 each, printed as "Desp p/Pessoas [2]".
    e.pessoas = 2;
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    r.estado = ResultadoVenda::Estado::Gravada;
    r.numero = 123;
    r.cupom = "000123";
    return v;
}

}  // namespace

class TestCupom : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        OpcoesSCC4 = 0;
        OpcoesSCC5 = 0;
    }

    void texto()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", Setup("S"));
        ResultadoVenda r;
        const Venda v = Fechamento(r);
        ImpTexto t;
        // Supplies a second comanda line, the waiter, CPF and opening time; the print timestamp
        // appears as "05/03/24  -  21:05:09".
        MontaCupom(t, v, r, {{"000007"}, "JOAO", false, "", "123.456.789-00", "19:30:00", {},
                             QDateTime(QDate(2024, 3, 5), QTime(21, 5, 9))});
        const QString iguais(37, '='), tracos(37, '-');
        QCOMPARE(t.Lines, (QStringList{
            "        FECHAMENTO DA CONTA",
            "******* Documento nao fiscal ********",
            "           Seja Bem Vindo",
            "             BAR DO ZE",
            "             Telefone :",
            tracos,
            "Com/Mesa..:000005 Cupom:000123",
            "Com/Mesa..:000007",
            "Garcon....:JOAO",
            "Cliente...:Consumidor",
            "Abertura..:19:30:00",
            "05/03/24  -  21:05:09",
            "CPF.:123.456.789-00",
            iguais,
            "DESCRICAO          QTD  VALOR  TOTAL",
            iguais,
            "1/2 CALABRESA ESPECIAL 1/2 MUSSARELA ",
            "DAS",
            "                    1  40,00   40,00",
            "PICANHA             3  20,00   60,00",
            "PICANHA           0,5  20,00   10,00",
            iguais,
            "Total                         110,00",
            "Tx Servico                     11,00",
            "                        ------------",
            "Total                         121,00",
            "Valor Pago                    150,00",
            "Dinheiro                      150,00",
            "Troco                          29,00",
            "",
            "Desp p/Pessoas [2]             60,50",
            "",
            tracos,
            "Volte sempre",
            tracos,
            "."}));
    }

    void variantes_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("esperado");  // lines that must appear, "|" between them
        QTest::addColumn<QString>("ausente");
        // SCC4 bit 512 drops the unit price column, so the header loses VALOR and the priced
        // PICANHA line disappears.
        QTest::newRow("no unit price") << 512 << "000005" << "0" << "DESCRICAO                QTD   TOTAL"
                                       << "PICANHA             3  20,00   60,00";
        // An eleven-digit number is treated as a phone order and gets the DELIVERY banner.
        QTest::newRow("phone number comanda") << 0 << "11987654321" << "0"
                                              << "                       D E L I V E R Y" << "";
        QTest::newRow("named comanda") << 0 << "BAR" << "0" << "Com/Mesa..:BAR Cupom:000123"
                                       << "                       D E L I V E R Y";
        // A minimum of 200 against 110 of items adds "Consumacao" of 90, raising the total to 200.
        QTest::newRow("minimum consumption") << 0 << "000005" << "200"
                                             << "Total                         110,00|"
                                                "Consumacao                     90,00|"
                                                "Total                         200,00"
                                             << "";
    }
    void variantes()
    {
        QFETCH(int, scc4);
        QFETCH(QString, mesa);
        QFETCH(QString, minimo);
        QFETCH(QString, esperado);
        QFETCH(QString, ausente);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", Setup("S"));
        OpcoesSCC4 = scc4;
        ResultadoVenda r;
        Venda v = Fechamento(r);
        v.mesa = mesa;
        v.consumacaoMinima = *Decimal::ParseAny(minimo);
        ImpTexto t;
        MontaCupom(t, v, r, {});
        const QString tudo = t.Lines.join('\n');
        // The "|" separators become line breaks, so the expected lines must appear consecutively.
        QVERIFY2(tudo.contains(esperado.replace('|', '\n')), qPrintable(tudo));
        if (!ausente.isEmpty())
            QVERIFY2(!t.Lines.contains(ausente), qPrintable(tudo));
    }

    // The item line, the items total and the amount charged agree to the cent.
    void valorDaLinha_data() { TabelaCentavo(); }
    void valorDaLinha()
    {
        QFETCH(QString, quant);
        QFETCH(QString, preco);
        QFETCH(QString, valor);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", Setup("S"));
        ResultadoVenda r;
        Venda v = Fechamento(r);
        v.itens = {{1, "000012", "PICANHA", *Decimal::Parse(quant), *Decimal::Parse(preco), 7}};
        EntradaTotais e;
        e.itens << ItemTotal{v.itens[0].quant, v.itens[0].valor};
        e.pessoas = 1;
        v.totais = CalculaTotais(e);
        QCOMPARE(v.totais.somaItens.Format(2), valor);
        ImpTexto t;
        MontaCupom(t, v, r, {});
        // Counting from the first "=" rule: +1 is the column header, +2 the second rule, +3 the
        // single item line, +4 the closing rule and +5 the items total.
        const QString linha = t.Lines.value(t.Lines.indexOf(QString(37, '=')) + 3);
        QVERIFY2(linha.startsWith("PICANHA") && linha.endsWith(" " + valor), qPrintable(t.Lines.join('\n')));
        QCOMPARE(t.Lines.value(t.Lines.indexOf(QString(37, '=')) + 5),
                 "Total" + valor.rightJustified(31));
    }

    // Two weighings of one product print as one line of 0,910 kg: the amount
    // charged adds the quantities first, as the receipt does (19,93, not 2 x 9,96).
    void linhasIguaisUmValor()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", Setup("S"));
        ResultadoVenda r;
        Venda v = Fechamento(r);
        v.itens = {{1, "000012", "PICANHA", V("0,455"), V("21,90"), 7}, {2, "000012", "PICANHA", V("0,455"), V("21,90"), 7}};
        EntradaTotais e;
        for (const ItemVenda& i : v.itens)
            e.itens << ItemTotal{i.quant, i.valor, GrupoCupom(i.codigo, i.nomep, i.quant, i.valor)};
        v.totais = CalculaTotais(e);
        QCOMPARE(v.totais.somaItens.Format(2), QString("19,93"));
        ImpTexto t;
        MontaCupom(t, v, r, {});
        QVERIFY2(t.Lines.contains("Total" + QString("19,93").rightJustified(31)), qPrintable(t.Lines.join('\n')));
    }

    void impressao()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        ImpTexto t;
        t.Add("FECHAMENTO");
        {
            // With entry 6 set to "N" nothing is sent to a printer.
            fx.Write("bares/setup.INI", Setup("N"));
            PrintCapture cap;
            QCOMPARE(ImprimeCupom(t).estado, EstadoCupom::NaoImpresso);
            QCOMPARE(cap.jobs.size(), 0);
        }
        fx.Write("bares/setup.INI", Setup("S"));
        {
            PrintCapture cap;
            QCOMPARE(ImprimeCupom(t).estado, EstadoCupom::Impresso);
            QCOMPARE(cap.jobs.size(), 1);
            // The job carries the text followed by the control sequence built by Codes.
            QCOMPARE(cap.Last().Lines(), (QStringList{"FECHAMENTO", Codes({27, 'v', 'd'})}));
        }
        {
            // The sale is already committed: a failed print is reported for a reprint.
            PrintCapture cap;
            // Makes the default printer fail, so the result carries the reprint question as its
            // message instead of showing it.
            cap.failPrinters << PrintCapture::kDefaultPrinter;
            Dialogs::Script script;
            const ResultadoCupom r = ImprimeCupom(t);
            QCOMPARE(r.estado, EstadoCupom::Falhou);
            QCOMPARE(r.mensagem, QString("  Venda gravada, mas o cupom nao foi impresso... Deseja reimprimir ?  "));
        }
    }
};

KESTROM_DB_TEST(TestCupom)
#include "TestCupom.moc"
