/*
 * Checks the kit (composed product) code against a fixture database. It covers Kits::CustoLinha
 * rounding, adding and deleting components in TFormKitItens, and creating, saving and deleting
 * kits in TFormKit. It also covers one code created at once from two connections, and the recipe
 * sheet with its PDF text. Dialog answers are queued on a Dialogs::Script before the window acts,
 * and the notices and questions it records are compared afterwards. Table contents are read back
 * through Linhas and compared as text.
 */
#include "foundation/FormKit.h"
#include "foundation/FormKitItens.h"
#include "foundation/Kits.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include "platform/PreviaRelatorio.h"
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// Inserts one product, binding every value as a parameter. By default the cost is 0, the value is
// 0 and the product is not composed ("N"); passing "S" makes it a kit.
void Produto(const QString& codigo, const QString& nome, const QString& custo = "0", const QString& comp = "N",
             const QString& valor = "0")
{
    Logon->Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, CUSTO, COMPOSICAO, VALOR) values (?, ?, ?, ?, ?)"),
                   {codigo, nome, custo, comp, valor});
}

// Turns each result row into its column texts joined by '|', so a whole result compares as one
// string list. A query with no rows gives an empty list.
QStringList Linhas(const QString& sql, const QVariantList& v = {})
{
    QSqlQuery& q = Logon->ExecutaSql("Pesquisa", sql, v, "open");
    QStringList l;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << q.value(i).toString();
        l << cols.join('|');
    }
    return l;
}

// Compared exactly, so the leading and trailing spaces and the "\n\r" inside are part of the
// expected notice.
const QString kComposicao = QStringLiteral("  Esse produtos é uma composição,\n\r nao usar dentro de uma composição outra  ");

}  // namespace

class TestKits : public QObject {
    Q_OBJECT
private slots:
    // Each row is quantity, unit cost and expected total in SQL decimal text with three places.
    // Worked case: 0.005 × 0.9 = 0.0045, which rounded straight to cents is 0.00. Rounding to
    // 0.005 first and then to cents would give 0.01. Likewise 1.5 × 2.333 = 3.4995 gives 3.50, and
    // -3.4995 gives -3.50.
    void lineCostRoundsOnceToCents_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("total");
        QTest::newRow("half of two") << "0.5" << "2" << "1.000";
        QTest::newRow("exact half cent is not rounded twice") << "0.005" << "0.9" << "0.000";
        QTest::newRow("half away from zero") << "1.5" << "2.333" << "3.500";
        QTest::newRow("negative") << "-1.5" << "2.333" << "-3.500";
    }
    void lineCostRoundsOnceToCents()
    {
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, total);
        QCOMPARE(Kits::CustoLinha(*Decimal::ParseSql(quant), *Decimal::ParseSql(custo)).ToSql(), total);
    }

    void compositionListAddsChecksAndDeletes()
    {
        DB_FIXTURE(fx);
        Produto("000012", "QUEIJO MUSSARELA FATIADO KG", "2");  // 27 characters
        Produto("000013", "MOLHO", "2");
        Produto("P01", "PIZZA PEQUENA", "0", "S");
        Produto("CODIGOLONGO1", "KIT LONGO", "0", "S");
        Dialogs::Script s;
        // Answers are consumed in order by the two delete questions below: the first gets No, the
        // second Yes.
        s.Answer(false).Answer(true);
        TFormKitItens f;
        f.Label1->setText("P01");
        f.show();
        auto adiciona = [&](const QString& codigo, const QString& quant) {
            // New line, code typed, code left, quantity typed, confirm. Edit2Exit must run before
            // confirming, because it is what turns "13" into "000013" (checked below) before the
            // line is saved.
            f.BitBtn1Click();
            f.Edit2->setText(codigo);
            f.Edit2Exit();
            f.Edit4->setText(quant);
            f.BitBtn2Click();
        };
        // The quantity uses a decimal comma and is stored as 0.500.
        adiciona("12", "0,5");
        // A quantity that is no number is refused naming the field, the line kept to be mended.
        adiciona("13", "x");
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Quantidade\" precisa ser um número: x  "});
        QCOMPARE(Linhas("select count(*) from KITPROD"), QStringList{"1"});
        QCOMPARE(f.Edit2->text(), QString("000013"));
        f.Edit4->setText("2");
        f.BitBtn2Click();
        // Clears the recorded dialogs so the notice list checked below holds only the refusals
        // that follow.
        s.shown.clear();
        // A composed product is refused when the code is left, and the field emptied.
        f.BitBtn1Click();
        f.Edit2->setText("P01");
        f.Edit2Exit();
        QCOMPARE(f.Edit2->text(), QString());
        f.BitBtn2Click();
        // A code with no product is refused too.
        adiciona("99", "1");
        // In order: the composed-product refusal, then two not-found notices.
        QCOMPARE(s.Notices(), (QStringList{kComposicao, "         Produto não localizado          ",
                                           "         Produto não localizado          "}));
        // NOMEP keeps only the first 19 characters of the 27-character name, while the grid shows
        // the full name.
        QCOMPARE(Linhas("select CODIGO, CODPROD, NOMEP, cast(QUANT as varchar(20)) from KITPROD order by ID"),
                 (QStringList{"P01|000012|QUEIJO MUSSARELA FA|0.500", "P01|000013|MOLHO|2.000"}));
        QCOMPARE(f.DBGrid1->rowCount(), 2);
        QCOMPARE(f.DBGrid1->item(0, 1)->text(), QString("QUEIJO MUSSARELA FATIADO KG"));
        // Cost of the kit: 0.5 × 2 + 2 × 2 = 1 + 4 = 5, shown with a decimal comma.
        QCOMPARE(f.LabelCusto->text(), QString("5,00"));

        // "Excluir": No keeps the row, Yes deletes the grid's row.
        f.DBGrid1->setCurrentCell(1, 0);
        // Answered No by the script, so the row count stays at 2; the repeat below is answered
        // Yes.
        f.BitBtn3Click();
        QCOMPARE(f.DBGrid1->rowCount(), 2);
        f.DBGrid1->setCurrentCell(1, 0);
        f.BitBtn3Click();
        QCOMPARE(Linhas("select CODPROD from KITPROD"), QStringList{"000012"});
        QCOMPARE(s.Questions(), (QStringList{"Deseja Excluir Este Registro ?", "Deseja Excluir Este Registro ?"}));

        // A composed product whose code does not fit KITPROD.CODIGO takes no components.
        TFormKitItens longo;
        longo.Label1->setText("CODIGOLONGO1");
        longo.show();
        longo.BitBtn1Click();
        longo.Edit2->setText("13");
        longo.Edit4->setText("1");
        longo.BitBtn2Click();
        // "CODIGOLONGO1" has 12 characters, so the notice names the 10-character limit and no
        // component row is written.
        QVERIFY(s.Notices().last().contains("10 caracteres"));
        QCOMPARE(Linhas("select count(*) from KITPROD where CODPROD = '000013'"), QStringList{"0"});
    }

    void kitWindowCreatesSavesAndDeletes()
    {
        DB_FIXTURE(fx);
        Produto("000012", "QUEIJO", "2");
        Produto("M02", "PIZZA MEDIA", "0", "S", "30");
        Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('M02', '000012', 1)");
        Logon->Executa("insert into ESTFIC (CODIGO, HISTORICO) values ('M02', 'Venda')");
        Dialogs::Script s;
        TFormKit f;
        f.show();
        // The window opens on the composed product M02, its value 30 shown with two places and a
        // comma.
        QCOMPARE(f.DBEdit1->text(), QString("M02"));
        QCOMPARE(f.DBEdit3->text(), QString("30,00"));

        // An existing code is refused; a new one is created as a composed product.
        f.BitBtn1Click();
        f.EditNovo->setText("12");
        f.EditNovoExit();
        QCOMPARE(s.Notices().last(), QString("         Codigo Ja Existe, escolha outro..       "));
        QVERIFY(f.EditNovo->isVisible());
        // "p01" holds letters and is kept as typed, lowercase included. Since it is not found, the
        // create question is asked, the field hides and the new code becomes current.
        f.EditNovo->setText("p01");
        f.EditNovoExit();
        QCOMPARE(s.Questions().last(), QString("Produto nao Localizado, Cadastra?"));
        QVERIFY(!f.EditNovo->isVisible());
        QCOMPARE(f.DBEdit1->text(), QString("p01"));

        // "Confirma": blank name becomes "*", a value that is no number stops.
        f.DBEdit2->clear();
        f.DBEdit3->setText("abc");
        f.BitBtn2Click();
        QCOMPARE(s.Notices().last(), QString("  O campo \"Valor\" precisa ser um número: abc  "));
        f.DBEdit3->setText("12,5");
        // The class typed here is stored in CLAS, and "12,5" is stored as 12.500 with COMPOSICAO
        // "S".
        f.DBEdit4->setText("2");
        f.BitBtn2Click();
        QCOMPARE(Linhas("select NOME, cast(VALOR as varchar(20)), CLAS, COMPOSICAO from PRODUTOS where CODIGO = 'p01'"),
                 QStringList{"*|12.500|2|S"});
        f.DBEdit3->setText("1.234,5");  // thousands, as every money field reads them
        f.BitBtn2Click();
        QCOMPARE(Linhas("select cast(VALOR as varchar(20)) from PRODUTOS where CODIGO = 'p01'"), QStringList{"1234.500"});

        // Deleting a kit takes its stock card and components, nothing of the others.
        Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('p01', '000012', 1)");
        // Moves to M02, and the queued Yes confirms the delete. Afterwards the window shows p01,
        // the composed product that remains.
        f.VaiPara("M02");
        s.Answer(true);
        f.BitBtn4Click();
        QCOMPARE(Linhas("select CODIGO from PRODUTOS order by CODIGO"), (QStringList{"000012", "p01"}));
        QCOMPARE(Linhas("select CODIGO from KITPROD"), QStringList{"p01"});
        QCOMPARE(Linhas("select count(*) from ESTFIC"), QStringList{"0"});
        QCOMPARE(f.DBEdit1->text(), QString("p01"));
    }

    // Two terminals creating one code at once: the second waits for the first and
    // then finds its row, so there is one product with that code.
    void newCodeStaysUniqueAcrossTerminals()
    {
        DB_FIXTURE(fx);
        // 0 while the thread starts, -1 if it could not connect, 1 once its Cria ran inside the
        // still open transaction.
        std::atomic<int> passo{0};
        ProdutoCodigo::Criacao outro = ProdutoCodigo::Criacao::JaExiste;
        const QString banco = fx.Banco();
        // The thread holds its transaction open for 400 ms after Cria, so the main thread's Cria
        // runs while that row is uncommitted.
        std::thread t([&] {
            TLogon l;
            if (!l.Conecta(banco)) {
                passo = -1;
                return;
            }
            {
                Transacao tr(l);
                outro = ProdutoCodigo::Cria(l, "K01", "S");
                passo = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                tr.Commit();
            }
            l.Desconecta();
        });
        // Waits until the thread has inserted or failed; a value of -1 fails the check below
        // instead of going on.
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QVERIFY(passo == 1);
        const auto meu = ProdutoCodigo::Cria(*Logon, "K01", "S");
        // Joined before `outro` is read, since the thread writes it.
        t.join();
        QVERIFY(outro == ProdutoCodigo::Criacao::Criado);
        QVERIFY(meu == ProdutoCodigo::Criacao::JaExiste);
        QCOMPARE(Linhas("select count(*) from PRODUTOS where CODIGO = 'K01'"), QStringList{"1"});
    }

    void recipeSheetTotalsAndPdf()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set EMPRESA = 'PIZZARIA BELLA', CIDADE = 'SANTOS', ESTADO = 'SP'");
        Produto("000001", "FARINHA", "2");
        Produto("000002", "MOLHO", "2");
        Produto("000003", "QUEIJO", "2");
        Produto("G01", "PIZZA GRANDE", "0", "S", "45.9");
        // Three components at 0.5 each, each costing 2, give line totals of 1,00 and a recipe cost
        // of 3,00. The kit's value 45.9 prints as 45,90.
        for (const char* c : {"000001", "000002", "000003"})
            Logon->Executa("insert into KITPROD (CODIGO, CODPROD, NOMEP, QUANT) values ('G01', ?, ?, 0.5)",
                           {c, QString("NOME ") + c});
        auto r = Kits::FichaTecnica(*Logon, "G01", QDate(2024, 3, 5));
        QCOMPARE(r->PapelUsado(), PageReport::Papel::Carta);
        QCOMPARE(r->NumeroLinhas(), 3);
        // The text checks after this point need pdftotext, so the test skips here without it; the
        // page and line checks above still ran.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("ficha.pdf");
        QVERIFY(r->SalvaPdf(pdf));
        QProcess p;
        // -layout keeps each row's columns on one line, which the " +" gaps in the patterns rely
        // on.
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* re : {"FICHA TÉCNICA", "EMPRESA: PIZZARIA BELLA", "CIDADE: SANTOS +ESTADO: SP",
                               "DATA: 05/03/24", "Produto: G01 / PIZZA GRANDE",
                               "CODIGO +PRODUTO +QUANT\\. +CUSTO +TOTAL",
                               "000002 +NOME 000002 +0,50000000 +2,00 +1,00", "TOTAL GERAL +3,00",
                               "Custo da Receita +3,00", "Preço para Venda +45,90", "Receita"})
            QVERIFY2(texto.contains(QRegularExpression(QString::fromUtf8(re))), re);

        // The kit window previews the sheet of the kit on show.
        QString titulo;
        // Every modal dialog returns Accepted without being shown. Only report previews record
        // their title, so the last title tells which report opened.
        Modal::Override o([&](QDialog& d) {
            if (qobject_cast<PreviaRelatorio*>(&d))
                titulo = d.windowTitle();
            return int(QDialog::Accepted);
        });
        TFormKit f;
        f.ImprimirComposicao();
        QCOMPARE(titulo, QString("FICHA TÉCNICA"));
        f.RelatorioKits();
        QCOMPARE(titulo, QString("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"));
    }
};

KESTROM_DB_TEST(TestKits)
#include "TestKits.moc"
