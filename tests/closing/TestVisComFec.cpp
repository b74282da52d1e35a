/*
 * Tests the closed-bills window, TFormVisComFec, covering its list of the newest bills and the
 * reprint that rebuilds a receipt from stored fatura, estfic and recarq rows. Helpers insert those
 * rows directly, and Venda seeds two receipts. Setup writes the setup.INI lines the reprint reads,
 * and Cabecalho, Rodape, Total and Pagamento rebuild the expected 39-column text. PrintCapture
 * records each print job and Dialogs::Script the notices, while Contagem snapshots row counts and
 * a generator value so a test can show that a reprint writes nothing. init resets the options and
 * company data before every test.
 */
#include "closing/ComandaTeste.h"
#include "closing/FormVisComFec.h"
#include "foundation/Janelas.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Inserts a bill with zero value on terminal 1. The list's first column shows caixa, which
// defaults to 3.
void Fatura(int nota, const QString& data, const QVariant& comanda, int caixa = 3)
{
    Logon->Executa("insert into fatura (nota, data, comanda, caixa, valor, terminal) values (?, ?, ?, ?, 0, 1)",
                   {nota, data, comanda, caixa});
}

// The duplicata's prefix matches the payment form code, "01" for DINHEIRO and "03" for CARTAO in
// Venda. A negative value is change, reprinted as TROCO.
void Recarq(int nota, const QString& duplicata, const QString& valor)
{
    Logon->Executa("insert into recarq (duplicata, nfiscal, valor, emissao) values (?, ?, ?, '2024-03-05')",
                   {duplicata, nota, Sql(valor)});
}

// A null nfiscal leaves the row out of every receipt. pedido is always 123, and the date defaults
// to the receipt's date.
void Estfic(const QVariant& nfiscal, const QString& codigo, const QString& historico, const QString& saida,
            const QString& valor, const QString& data = "2024-03-05")
{
    Logon->Executa("insert into estfic (codigo, historico, saida, valor, nfiscal, pedido, data) "
                   "values (?, ?, ?, ?, ?, 123, ?)",
                   {codigo, historico, Sql(saida), Sql(valor), nfiscal, data});
}

// Receipt 123 of comanda 12: a pizza, two cokes, a kit with one component (not
// listed), a row without a code, a product deleted since; paid with 50 in cash
// (8 of change) and 10 by card. Receipt 124 belongs to comanda 13.
void Venda()
{
    Logon->Executa("insert into produtos (codigo, nome) values ('000010', 'PIZZA CALABRESA')");
    Logon->Executa("insert into produtos (codigo, nome) values ('000020', 'COCA LATA')");
    Logon->Executa("update formapaga set nome = 'DINHEIRO', bx = null where cd = 1");
    Logon->Executa("insert into formapaga (cd, nome) values (3, 'CARTAO')");
    Logon->Executa("update empresa set cnpj = '12.345.678/0001-90', iestadual = ''");
    Fatura(123, "2024-03-05", 12);
    Estfic(123, "000010", "Cli: 1", "1", "42,5");
    Estfic(123, "000020", "Cli: 1", "2", "5");
    Estfic(123, "K1", "KIT FAMILIA", "1", "0");
    Estfic(QVariant(), "C1", "Cli: 1", "1", "0");
    Estfic(123, "", "ADICIONAL BORDA", "1", "0,5");
    Estfic(123, "000099", "Cli: 1", "1", "2");
    Recarq(123, "01-000123", "50");
    Recarq(123, "03-000123", "10");
    Recarq(123, "01-000123", "-8");
    Fatura(124, "2024-03-05", 13);
    Estfic(124, "000020", "Cli: 1", "1", "5");
    Recarq(124, "03-000124", "5");
}

// Index 8 selects the matricial setting and 12 the pre-bill destination. "Visualizar" leads to a
// Preview job, while "" with matricial "1" leads to a Printer job starting with the pitch
// character. Index 10 is the footer that Rodape expects.
QStringList Setup(const QString& conferencia, const QString& matricial = "0")
{
    QStringList l(23);
    l[8] = matricial;
    l[9] = "2";
    l[10] = "OBRIGADO PELA PREFERENCIA";
    l[11] = "  ";
    l[12] = conferencia;
    return l;
}

// The company line comes from EmpresaDeTeste and the phone from FaxEmpresa, both set in init.
QStringList Cabecalho(const QString& comanda, const QString& cupom)
{
    return {"BAR DO ZE", "Fone.:(71) 3333-4444",
            "Comanda:" + comanda, "Cupom:" + cupom, QString(39, '='), "Descricao             Valor  Qdes Total",
            QString(39, '=')};
}

QStringList Rodape()
{
    return {"", QString(39, '-'), "OBRIGADO PELA PREFERENCIA", QString(39, '-'), ".", "."};
}

// Builds a 38-character line, "Total" plus 22 blanks plus the value right-aligned in 11.
QString Total(const QString& valor) { return "Total" + QString(22, ' ') + valor.rightJustified(11); }
QString Pagamento(const QString& nome, const QString& valor)
{
    return nome.leftJustified(27) + valor.rightJustified(11);
}

// gen_id with a step of 0 reads the borda generator without advancing it, so a reprint that drew a
// number would change the snapshot.
QStringList Contagem()
{
    return {Le("select count(*) from fatura").toString(), Le("select count(*) from recarq").toString(),
            Le("select count(*) from estfic").toString(), Le("select count(*) from servico").toString(),
            Le("select gen_id(borda, 0) from rdb$database").toString()};
}

}  // namespace

class TestVisComFec : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Clears the SCC5 options so no test inherits another's setting.
        OpcoesSCC5 = 0;
        EmpresaDeTeste();
        FaxEmpresa = "(71) 3333-4444";
    }

    // The 100 newest bills, newest first, each valued by its payments less change.
    void listShowsTheNewestHundred()
    {
        DB_FIXTURE(fx);
        {
            Transacao t;
            // Bills above 140 go to caixa 4. They are the newest, so they lead the list.
            for (int n = 1; n <= 150; ++n)
                Fatura(n, "2024-03-04", n + 1000, n > 140 ? 4 : 3);
            Recarq(150, "01-000150", "50");
            Recarq(150, "01-000150", "-8");
            Recarq(51, "03-000051", "12,5");
            Recarq(50, "03-000050", "99");  // outside the list
            t.Commit();
        }
        Dialogs::Script script;
        TFormVisComFec f;
        QCOMPARE(f.windowTitle(), QString(".: Visualiza Comandas ja fechadas :."));
        QCOMPARE(f.DBGrid1->rowCount(), 100);
        const auto linha = [&](int i) {
            QStringList c;
            for (int j = 0; j < 5; ++j)
                c << f.DBGrid1->item(i, j)->text();
            return c.join('|');
        };
        // Columns are caixa, nota, comanda, date and value. Bill 150 is worth 50 - 8 = 42, 149 has
        // no payments, and the list stops at 51, which leaves out bill 50 and its 99.
        QCOMPARE(linha(0), QString("4|150|1150|04/03/24|42,00"));
        QCOMPARE(linha(1), QString("4|149|1149|04/03/24|0,00"));
        QCOMPARE(linha(99), QString("3|51|1051|04/03/24|12,50"));
        QCOMPARE(script.Texts(), QStringList{});

        // The clicked column does not matter: the row fills the number and the date.
        f.DBGrid1->setCurrentCell(1, 2);
        f.DBGrid1CellClick();
        QCOMPARE(f.Edit1->text(), QString("149"));
        QCOMPARE(f.MaskEdit1->text(), QString("04/03/24"));
    }

    // The reprint: stored rows only, to the pre-bill destination, and nothing written.
    void reprintRebuildsTheReceipt()
    {
        DB_FIXTURE(fx);
        Venda();
        fx.Write("bares/setup.INI", Setup("Visualizar"));
        const QStringList antes = Contagem();
        Dialogs::Script script;
        PrintCapture cap;
        TFormVisComFec f;
        // Row 1 holds receipt 123, because 124 is newer and comes first.
        f.DBGrid1->setCurrentCell(1, 0);  // receipt 123
        f.DBGrid1CellClick();
        f.BitBtn2->click();
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Preview));
        // Rows whose history starts with "Cli:" print the product name, and a deleted product
        // prints only its code. A row without a code prints its history. The total is 42,50 + 10 +
        // 0 + 0,50 + 2 = 55, followed by each form and TROCO for the negative line.
        const QStringList esperado =
            Cabecalho("12", "123")
            + QStringList{"000010 PIZZA CALABRESA   1x42,50=42,50",
                          "000020 COCA LATA          2x5,00=10,00",
                          "K1                         1x0,00=0,00",
                          "ADICIONAL BORDA            1x0,50=0,50",
                          "000099                     1x2,00=2,00",
                          QString(39, '='), Total("55,00"), Pagamento("DINHEIRO", "50,00"),
                          Pagamento("CARTAO", "10,00"), Pagamento("TROCO", "8,00")}
            + Rodape();
        QCOMPARE(cap.Last().text, esperado);

        // Typing another number after choosing a row reprints the typed receipt.
        f.Edit1->setText("124");
        f.BitBtn2->click();
        const QStringList outro = Cabecalho("13", "124")
                                  + QStringList{"000020 COCA LATA           1x5,00=5,00", QString(39, '='),
                                                Total("5,00"), Pagamento("CARTAO", "5,00")}
                                  + Rodape();
        QCOMPARE(cap.Last().text, outro);
        // Counts and the generator are unchanged after both reprints.
        QCOMPARE(Contagem(), antes);
    }

    // A half-and-half and an item sold by size are named as their receipt named
    // them, size and both flavours, whole in pieces of the receipt's width above
    // their line (the code alone was "/12/7/" with nothing after it).
    void fractionAndSizeNamedWhole()
    {
        DB_FIXTURE(fx);
        Venda();
        Fatura(125, "2024-03-05", 14);
        // This history is 48 characters long. It is printed above its line in pieces of at most
        // 39: the first 39, then "MUSSARELA".
        Estfic(125, "/12/7/", "PEQUENA  1/2-PIZZA CALABRESA 1/2-PIZZA MUSSARELA", "1", "35");
        Estfic(125, "000010", "GRANDE  PIZZA CALABRESA", "1", "45");
        // A history starting with "Cli:" still gives the product's own name, whatever follows.
        Estfic(125, "000020", "Cli: 1   Valor: 5", "1", "5");
        const std::optional<QStringList> l = ReimpressaoCupom(125, QDate(2024, 3, 5), *Logon);
        QVERIFY(l);
        // Skips the column header and the '=' line beneath it, to the first item line.
        const qsizetype de = l->indexOf("Descricao             Valor  Qdes Total") + 2;
        QCOMPARE(l->mid(de, 6), (QStringList{"PEQUENA  1/2-PIZZA CALABRESA 1/2-PIZZA ", "MUSSARELA",
                                            "/12/7/                   1x35,00=35,00", "GRANDE  PIZZA CALABRESA",
                                            "000010                   1x45,00=45,00",
                                            "000020 COCA LATA           1x5,00=5,00"}));
        QCOMPARE(l->value(de + 6), QString(39, '='));
    }

    void reprintEdgeCases()
    {
        DB_FIXTURE(fx);
        Venda();
        fx.Write("bares/setup.INI", Setup("", "1"));
        Dialogs::Script script;
        PrintCapture cap;
        TFormVisComFec f;
        // An unknown number: the notice and nothing printed.
        f.Edit1->setText("999");
        f.MaskEdit1->setText("05/03/24");
        f.BitBtn2->click();
        QCOMPARE(script.Notices(), QStringList{"  Nota não Localizada   "});
        QCOMPARE(cap.jobs.size(), 0);
        // Another date lists no items but still the payments; the Windows printer
        // gets the pitch command first.
        f.Edit1->setText("124");
        f.MaskEdit1->setText("06/03/24");
        // Items are filtered by date, so none show and the total is 0,00. The card payment is
        // still listed, with no TROCO line.
        f.BitBtn2->click();
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), int(PrintDevices::PrintJob::Printer));
        const QStringList linhas = cap.Last().Lines();
        QCOMPARE(linhas.value(0), QString(QChar(15)));
        const QStringList esperado =
            Cabecalho("13", "124") + QStringList{QString(39, '='), Total("0,00"), Pagamento("CARTAO", "5,00")};
        QCOMPARE(linhas.mid(1, esperado.size()), esperado);
    }

    // The service screen's menu opens the window by its registered name.
    void opensByName()
    {
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        int abertas = 0;
        Modal::Override o([&](QDialog& d) {
            // Counts only dialogs of this window type. Returning Rejected closes each one at once.
            abertas += qobject_cast<TFormVisComFec*>(&d) != nullptr;
            return int(QDialog::Rejected);
        });
        Janelas::Abre("TFormVisComFec", nullptr);
        QCOMPARE(abertas, 1);
    }
};

KESTROM_DB_TEST(TestVisComFec)
#include "TestVisComFec.moc"
