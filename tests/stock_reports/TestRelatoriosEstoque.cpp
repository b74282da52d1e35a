/*
 * Tests the stock reports against a database fixture. Each slot first seeds products and
 * stock-card rows through EstoqueTeste's Produto and Ficha. It then calls a RelatoriosEstoque
 * query and checks both the returned rows and the plain text of the matching report form. The
 * Correcao slots check that only master users are authorized, change or delete card rows, and then
 * compare the balances the reports give afterwards. DB_FIXTURE opens every slot, before any row is
 * written.
 */
#include "EstoqueTeste.h"
#include "foundation/Cadastro.h"
#include "foundation/Senhas.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "stock_reports/Correcao.h"
#include "foundation/EstoqueFicha.h"
#include "stock_reports/FormImpRap.h"
#include "stock_reports/RelatoriosEstoque.h"
#include "stock_reports/RelatoriosPagina.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace EstoqueTeste;
using namespace RelatoriosEstoque;

namespace {
// March 2024 is the period used by most slots; Antes falls in February, before it, and Dentro
// falls inside it.
const QDate kDe(2024, 3, 1), kAte(2024, 3, 31);
QDate Antes() { return QDate(2024, 2, 10); }
QDate Dentro() { return QDate(2024, 3, 10); }
// Group-name callback that names no group, for report forms that take a code-to-name function.
QString NenhumGrupo(int) { return QString(); }
}  // namespace

class TestRelatoriosEstoque : public QObject {
    Q_OBJECT
private slots:
    void balancete()
    {
        DB_FIXTURE(fx);
        // With one earlier entry and no movement in the period, this product is left out: the list
        // holds only 000002 and 000003.
        Produto("000001", "PARADO", 1);
        Ficha("000001", Antes(), "10", "");
        Produto("000002", "ZERADO", 1);  // moved, adds up to 0: still listed
        Ficha("000002", Antes(), "", "3");
        Ficha("000002", Dentro(), "2", "");
        Ficha("000002", Dentro(), "", "1");
        Produto("000003", "ARROZ", 2, "0", "2.5");
        Ficha("000003", Antes(), "4", "");
        Ficha("000003", QDate(2000, 12, 31), "100", "");  // before 2001: counts nowhere
        Ficha("000003", Dentro(), "6", "3");
        Ficha("000003", QDate(2024, 4, 1), "50", "");  // after the period
        const QList<LinhaBalancete> l = Balancete(fx.logon(), kDe, kAte, 0);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].codigo, QString("000002"));
        // The opening balance is the single exit of 3 made before the period.
        QCOMPARE(l[0].anterior.ToSql(), QString("-3.000"));
        QCOMPARE(l[1].codigo, QString("000003"));
        QCOMPARE(l[1].anterior.ToSql(), QString("4.000"));
        // The opening 4 plus 6 in and 3 out gives 7; the row from 2000 and the April row add
        // nothing.
        QCOMPARE(l[1].Atual().ToSql(), QString("7.000"));
        // The total values the 7 units at the 2.5 passed as the fifth Produto argument: 7 × 2.5 =
        // 17,50.
        QCOMPARE(l[1].Total().Format(2), QString("17,50"));
        // Filtering by group 2 keeps only ARROZ; a reversed period gives no rows.
        QCOMPARE(Balancete(fx.logon(), kDe, kAte, 2).size(), 1);
        QVERIFY(Balancete(fx.logon(), kAte, kDe, 0).isEmpty());
        const QString texto = TFormBal(l, [](int c) { return c == 2 ? QString("GRAOS") : QString(); })->TextoPlano();
        QVERIFY(texto.contains("CENTRO DE CUSTO : 2 GRAOS"));
        QVERIFY(texto.contains("17,50"));
        QVERIFY(texto.contains("TOTAL GERAL"));
        // Even an empty list prints a zero total.
        QVERIFY(TFormBal({}, NenhumGrupo)->TextoPlano().contains("0,00"));
    }

    void estoqueMinimo()
    {
        DB_FIXTURE(fx);
        // The seventh argument is the minimum stock; a stock of 5 against a minimum of 5 is
        // listed, while ACIMA at 6 is not.
        Produto("000001", "NO MINIMO", 1, "0", "0", "0", QVariant::fromValue(Decimal::FromInt(5)));
        Ficha("000001", Dentro(), "5", "");
        Produto("000002", "ACIMA", 1, "0", "0", "0", QVariant::fromValue(Decimal::FromInt(5)));
        Ficha("000002", Dentro(), "6", "");
        Produto("000003", "SEM MINIMO", 1);
        // A product with a zero minimum and no card rows sits at its minimum, so it is listed; SEM
        // MINIMO is not.
        Produto("000004", "SEM FICHA", 1, "0", "0", "0", QVariant::fromValue(Decimal()));
        const QList<LinhaMinimo> l = EstoqueMinimo(fx.logon(), 0);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].nome, QString("NO MINIMO"));
        // A stock that equals its minimum suggests buying nothing.
        QCOMPARE(l[0].Sugestao(), Decimal());
        QCOMPARE(l[1].nome, QString("SEM FICHA"));
        QVERIFY(EstoqueMinimo(fx.logon(), 9).isEmpty());
        QVERIFY(TFormMinQui(l)->TextoPlano().contains("SUGESTÃO"));
        // The group code comes from the start of a combo entry; in both cases the second argument
        // equals the count of leading digits.
        QCOMPARE(GrupoEscolhido("0000 - Todos", 4), 0);
        QCOMPARE(GrupoEscolhido("000012-CARNES", 6), 12);
    }

    void listagensDeEntradaESaida()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ");
        // The eighth argument is the unit cost; the invoice 12 listing then shows 5 × 3.2 = 16,00.
        Ficha("000001", Dentro(), "5", "", "NF", 12, QVariant(), "3.2");
        Ficha("000001", Dentro(), "2", "", "NF", 13);
        Ficha("000001", Dentro(), "", "4", "VENDA", 500, 500);
        Ficha("000001", Antes(), "9", "");
        // Both March entries are listed, while the February one is not; 12 filters by invoice.
        QCOMPARE(Entradas(fx.logon(), kDe, kAte, 0).size(), 2);
        const ListaMovimentos nota = Entradas(fx.logon(), kDe, kAte, 12);
        QCOMPARE(nota.size(), 1);
        QCOMPARE(nota[0].nome, QString("ARROZ"));
        QVERIFY(TFormEntQui(nota, "01/03/24 a 31/03/24", "Nota fiscal n.12")->TextoPlano().contains("16,00"));
        // A code with spaces around it still matches, but "1" is not padded to 000001 and finds
        // nothing.
        QCOMPARE(Saidas(fx.logon(), kDe, kAte, 0, " 000001 ").size(), 1);
        QCOMPARE(Saidas(fx.logon(), kDe, kAte, 0, "1").size(), 0);
        // A kit sold without a code is an exit, listed by its history; never an entry.
        Ficha("", Dentro(), "1", "2", "KIT FESTA", 501, 501);
        const ListaMovimentos saidas = Saidas(fx.logon(), kDe, kAte, 0, "");
        // The kit's row has an entry of 1 and an exit of 2, and it is listed once, as an exit of
        // 2.
        QCOMPARE(saidas.size(), 2);
        QCOMPARE(saidas[0].historico, QString("KIT FESTA"));
        QCOMPARE(saidas[0].quantidade.ToSql(), QString("2.000"));
        // The same kit row does not raise the entry count.
        QCOMPARE(Entradas(fx.logon(), kDe, kAte, 0).size(), 2);
        QVERIFY(Entradas(fx.logon(), QDate(2020, 1, 1), QDate(2020, 1, 2), 0).isEmpty());
    }

    void fichaDeMovimento()
    {
        DB_FIXTURE(fx);
        Produto("000007", "SUCO");
        Ficha("000007", Antes(), "10", "");
        Ficha("000007", Dentro(), "0", "3", "VENDA", 90, 90);
        Ficha("000007", Dentro(), "0", "1", "VENDA", 91, 91);
        Ficha("000007", Dentro(), "0", "2", "VENDA", 91, 91);  // same receipt: one line
        const FichaMovimento f = RelatoriosEstoque::Ficha(fx.logon(), "000007", kDe, kAte);
        // The opening balance holds the February entry of 10.
        QCOMPARE(f.anterior.ToSql(), QString("10.000"));
        QCOMPARE(f.linhas.size(), 2);
        // Receipt 90 leaves 10 − 3 = 7; the two receipt-91 rows join into one exit of 3, leaving
        // 4; the period's exits add up to 6.
        QCOMPARE(f.linhas[0].saldo.ToSql(), QString("7.000"));
        QCOMPARE(f.linhas[1].saida.ToSql(), QString("3.000"));
        QCOMPARE(f.linhas[1].saldo.ToSql(), QString("4.000"));
        QCOMPARE(f.linhas[1].nfiscal, QString("91"));
        QCOMPARE(f.saidas.ToSql(), QString("6.000"));
        // The card's last balance is the stock card's balance at the period's end.
        QCOMPARE(f.linhas.last().saldo, EstoqueFicha::Saldo(fx.logon(), "000007", kAte));
        // Stamped with the time of printing: two printings at one moment say the same.
        const Relogio::Fixo relogio(QDateTime(QDate(2026, 12, 17), QTime(14, 3, 3)));
        // The fixed clock makes the printed stamp read 17/12/26 14:03:03, so a second rendering
        // gives the same text.
        const QString texto = TFormFicQui(f, "SUCO")->TextoPlano();
        QVERIFY(texto.contains("NF:91 VENDA"));
        QVERIFY2(texto.contains("DATA 17/12/26 14:03:03"), qPrintable(texto));
        QCOMPARE(TFormFicQui(f, "SUCO")->TextoPlano(), texto);
    }

    void posicaoDoEstoque()
    {
        DB_FIXTURE(fx);
        Produto("000001", "NEGATIVO", 1, "0", "1.5", "2");
        // Entries of 10 and exits of 12 leave this product at −2.
        Ficha("000001", Dentro(), "10", "12");
        Produto("000002", "ZERO", 1);
        Produto("000003", "COMPOSTO", 1, "0", "0", "4");
        // COMPOSICAO 'S' marks 000003 as composed, and the report treats it apart.
        Logon->Executa("update PRODUTOS set COMPOSICAO = 'S' where CODIGO = '000003'");
        Ficha("000003", Dentro(), "", "5");
        // Every product gets an ESTGERAL that no card supports, so the final count can show that
        // the report did not rewrite the column.
        Logon->Executa("update PRODUTOS set ESTGERAL = 9");
        // With the flag set, ZERO, which has no stock, is dropped; with the flag cleared, all 3
        // products are listed.
        const QList<LinhaPosicao> l = Posicao(fx.logon(), 0, true);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].nome, QString("COMPOSTO"));
        // The composed product's current cell shows the card's exit of 5, and it gets no total and
        // no value.
        const CelulasPosicao c = Celulas(l[0], true);
        QCOMPARE(c.atual, QString("5"));
        QCOMPARE(c.total, QString());
        QCOMPARE(c.valor, Decimal());
        const CelulasPosicao n = Celulas(l[1], true);
        QCOMPARE(n.atual, QString("-2"));
        // With the flag set, −2 is valued at the 2 passed sixth, giving −4,00; with it cleared,
        // the price cell shows the 1.5 passed fifth.
        QCOMPARE(n.total, QString("-4,00"));
        QCOMPARE(Celulas(l[1], false).preco, QString("1,50"));
        QCOMPARE(Posicao(fx.logon(), 0, false).size(), 3);
        QVERIFY(TFormRapQui(l, true, NenhumGrupo)->TextoPlano().contains("-4,00"));
        QCOMPARE(Linhas("select count(*) from PRODUTOS where ESTGERAL = 9"), 3);  // nothing rewritten
    }

    // "Impressora" sends the current stock to the chosen printer; a printer that
    // refuses the job is named in a message.
    void posicaoNaImpressora()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ", 1, "0", "2", "3");
        Ficha("000001", Dentro(), "4", "");
        Dialogs::Script s;
        PrintCapture cap;
        // The first pass prints normally and the second makes the default printer refuse the job,
        // so only one job is captured and one notice names the printer.
        for (const bool falha : {false, true}) {
            cap.failPrinters = falha ? QStringList{PrintCapture::kDefaultPrinter} : QStringList();
            TFormImpRap f;
            // Item 0 of the radio group is the choice that gets printed.
            f.RadioGroup1->SetItemIndex(0);
            f.Imprimir();
        }
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Page));
        QCOMPARE(cap.Last().title, QString("Controle de Estoque - Estoque "));
        QVERIFY(cap.Lines().join('\n').contains("ARROZ"));
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().contains(PrintCapture::kDefaultPrinter));
    }

    // The price table: a group without a TIPOS row prints no name.
    void tabelaDeVenda()
    {
        DB_FIXTURE(fx);
        Produto("000001", "AGUA", 1, "0", "0", "3.5");
        Produto("000002", "PUDIM", 9, "0", "0", "8");
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 1, 'BEBIDAS')");
        // Group 1 takes its name from the TIPOS row; group 9 has no row and prints its number
        // alone, with no placeholder text.
        const QString texto = TFormVenQui(Produtos(fx.logon(), 0, true), [](int c) {
                                  return NomeGrupo(*Logon, c);
                              })->TextoPlano();
        QVERIFY(texto.contains("CENTRO DE CUSTO : 1 BEBIDAS"));
        QVERIFY(texto.contains("CENTRO DE CUSTO : 9"));
        QVERIFY(!texto.contains("Nao Declarado"));
        QVERIFY(texto.contains("8,00"));
    }

    void vencidos()
    {
        DB_FIXTURE(fx);
        const QDate d(2024, 3, 15);
        // Creates a product with the given validity and a March 1 card row; a stock written with a
        // leading minus becomes an exit of the rest of the string.
        auto produto = [](const QString& codigo, const QVariant& validade, const char* estoque) {
            Produto(codigo, "P" + codigo, 1, "0", "1");
            Logon->Executa("update PRODUTOS set VALIDADE = ? where CODIGO = ?", {validade, codigo});
            if (*estoque == '-')
                Ficha(codigo, QDate(2024, 3, 1), "", estoque + 1);
            else
                Ficha(codigo, QDate(2024, 3, 1), estoque, "");
        };
        produto("000001", d, "3");                 // on the date: listed
        produto("000002", d.addDays(1), "3");      // the next day: not
        produto("000003", QVariant(QMetaType::fromType<QDate>()), "3");  // no validity
        produto("000004", QDate(1999, 12, 30), "3");  // prints like no validity
        produto("000008", QDate(1899, 12, 30), "3");  // the zero date: no validity
        produto("000005", d, "0.04");              // "0,0"
        produto("000006", d, "-0.04");             // negative: listed
        produto("000007", d, "3");
        Ficha("000007", d.addDays(1), "", "3");    // after the date: does not count
        // Only 000001, 000006 and 000007 are listed: a later date, no validity, a 1999 or 1899
        // date and a stock of 0.04 are all excluded.
        const QList<LinhaValidade> l = Vencidos(fx.logon(), d);
        QStringList codigos;
        for (const LinhaValidade& v : l)
            codigos << v.codigo;
        QCOMPARE(codigos, QStringList({"000001", "000006", "000007"}));
        // The exit on the day after the date is left out, so 000007 still shows 3.
        QCOMPARE(l[2].estoque.ToSql(), QString("3.000"));
        QVERIFY(TFormDatValidQ(l)->TextoPlano().contains("15/03/24"));
    }

    void correcaoPorUsuarioMaster()
    {
        DB_FIXTURE(fx);
        // Stays in scope for the whole slot, so every Senhas::Hash call below runs under it.
        Senhas::CustoMinimoParaTestes barato;
        auto usuario = [](const char* nome, const char* senha, const char* master, bool clara) {
            Logon->Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values (?, ?, ?, 2)",
                           {nome, clara ? QString(senha) : Senhas::Hash(senha), master});
        };
        usuario("GERENTE", "abc", "S", false);
        usuario("CAIXA", "XYZ", "N", false);
        usuario("ANTIGO", "velha", "S", true);  // a clear password from before the hashes
        // The name's trailing space and the case of both name and password make no difference; a
        // non-master user and empty credentials are refused.
        QVERIFY(Correcao::Autoriza(fx.logon(), "gerente ", "ABC"));
        QVERIFY(!Correcao::Autoriza(fx.logon(), "GERENTE", "ABD"));
        QVERIFY(!Correcao::Autoriza(fx.logon(), "CAIXA", "XYZ"));
        // A password stored in the clear is still accepted, again regardless of case.
        QVERIFY(Correcao::Autoriza(fx.logon(), "ANTIGO", "VELHA"));
        QVERIFY(!Correcao::Autoriza(fx.logon(), "", ""));

        Produto("000001", "ARROZ", 1, "4");
        const QString longo = QString("NF:10 ") + QString(100, 'H');
        Ficha("000001", Dentro(), "10", "", longo);
        Ficha("000001", Dentro(), "", "2", "VENDA");
        QList<Correcao::Lancamento> l = Correcao::Lancamentos(fx.logon(), "000001", kDe, kAte);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].historico, longo);  // the whole history
        Correcao::Lancamento novo = l[0];
        novo.entrada = Decimal::FromInt(8);
        QVERIFY(Correcao::Altera(fx.logon(), l[0], novo, "GERENTE").isEmpty());
        // With the entry changed from 10 to 8 and the exit of 2 kept, the balance is 6.
        QCOMPARE(EstoqueFicha::Saldo(fx.logon(), "000001").ToSql(), QString("6.000"));
        QCOMPARE(Logon->Valor("select HISTORICO from ESTFIC where ID = ?", {l[0].id}).toString(), longo);
        QCOMPARE(Medio("000001").ToSql(), QString("4.000"));
        // A row changed meanwhile by another terminal is not overwritten.
        QVERIFY(!Correcao::Altera(fx.logon(), l[0], novo, "GERENTE").isEmpty());
        // Deleting the exit of 2 brings the balance to 8; deleting it again fails.
        QVERIFY(Correcao::Exclui(fx.logon(), l[1], "GERENTE").isEmpty());
        QCOMPARE(EstoqueFicha::Saldo(fx.logon(), "000001").ToSql(), QString("8.000"));
        QVERIFY(!Correcao::Exclui(fx.logon(), l[1], "GERENTE").isEmpty());
        // Only the two successful corrections are logged under the manager's name.
        QCOMPARE(Linhas("select count(*) from LOG where OPERADOR = 'GERENTE'"), 2);
        // Not a cancellation of any cash period.
        QCOMPARE(Linhas("select count(*) from LOG where CAIXA is not null"), 0);
    }

    // A manager's correction of rows the balance summary already holds: the period
    // balance, the movement card and the current stock tell the same figures after it.
    void correcaoConfereComRelatorios()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ", 1, "4");
        Ficha("000001", Antes(), "20", "");
        Ficha("000001", Dentro(), "10", "", "NF:10 ENTRADA");
        Ficha("000001", Dentro(), "", "3", "VENDA", 70, 70);
        Ficha("000001", Dentro(), "", "2", "VENDA", 71, 71);
        // The period balance, the movement card, the current position and the card balance must
        // all agree on the opening and current figures.
        auto confere = [&](const char* anterior, const char* atual) {
            const QList<LinhaBalancete> b = Balancete(fx.logon(), kDe, kAte, 0);
            QCOMPARE(b.size(), 1);
            QCOMPARE(b[0].anterior.ToSql(), QString(anterior));
            QCOMPARE(b[0].Atual().ToSql(), QString(atual));
            const FichaMovimento f = RelatoriosEstoque::Ficha(fx.logon(), "000001", kDe, kAte);
            QCOMPARE(f.anterior.ToSql(), QString(anterior));
            QCOMPARE(f.linhas.last().saldo.ToSql(), QString(atual));
            const QList<LinhaPosicao> p = Posicao(fx.logon(), 0, false);
            QCOMPARE(p.size(), 1);
            QCOMPARE(p[0].estoque.ToSql(), QString(atual));
            QCOMPARE(EstoqueFicha::Saldo(fx.logon(), "000001").ToSql(), QString(atual));
        };
        // 20 before the period plus 10 in, minus 3 and 2 out, gives 25.
        confere("20.000", "25.000");  // the first report also forms the summary up to yesterday
        // The summary is rebuilt, so the corrections below alter rows it already holds.
        QVERIFY(EstoqueFicha::AtualizaResumo(fx.logon()).has_value());

        Logon->Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('GERENTE', ?, 'S', 2)",
                       {Senhas::Hash("abc")});
        QList<Correcao::Lancamento> l = Correcao::Lancamentos(fx.logon(), "000001", kDe, kAte);
        QCOMPARE(l.size(), 3);
        Correcao::Lancamento entrada = l[0];
        entrada.entrada = Decimal::FromInt(8);  // the invoice held 8, not 10
        QVERIFY(Correcao::Altera(fx.logon(), l[0], entrada, "GERENTE").isEmpty());
        // Changing the entry to 8 lowers the current figure by 2, to 23.
        confere("20.000", "23.000");
        // The wrong sale is dropped; the earlier balance stays, the later ones rise.
        QVERIFY(Correcao::Exclui(fx.logon(), l[2], "GERENTE").isEmpty());
        // Dropping the sale of 2 on receipt 71 brings it back to 25.
        confere("20.000", "25.000");
        l = Correcao::Lancamentos(fx.logon(), "000001", QDate(2024, 2, 1), QDate(2024, 2, 28));
        QCOMPARE(l.size(), 1);
        Correcao::Lancamento anterior = l[0];
        anterior.entrada = Decimal::FromInt(15);
        QVERIFY(Correcao::Altera(fx.logon(), l[0], anterior, "GERENTE").isEmpty());
        // Lowering the February entry from 20 to 15 cuts both the opening and the current figures
        // by 5.
        confere("15.000", "20.000");
    }
};
KESTROM_DB_TEST(TestRelatoriosEstoque)

#include "TestRelatoriosEstoque.moc"
