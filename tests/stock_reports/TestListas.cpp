/*
 * Tests the anniversary and customer-list reports. A table-driven check decides which birth or
 * wedding dates fall in a period. Database checks then cover the list, its empty-period message,
 * the windows opened through the registry, and the customer register's printed lines.
 * TestListasPeriodo needs no database. TestListas runs each slot on a fresh fixture, inserting
 * CLIENTES rows through Logon before calling report functions or form slots. Modal::Override
 * answers each modal dialog through its lambda and counts the calls, and Dialogs::Script records
 * the notices raised while it lives.
 */
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"
#include "stock_reports/FormListAni.h"
#include "stock_reports/FormListCliQui.h"
#include "stock_reports/FormRelAniCas.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

class TestListasPeriodo : public QObject {
    Q_OBJECT
private slots:
    void noPeriodo_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("listado");
        // Periods sit in the current year while birth dates use old years: only day and month
        // decide whether a date is listed.
        const int a = QDate::currentDate().year();
        QTest::newRow("marco") << QDate(1980, 3, 15) << QDate(a, 3, 1) << QDate(a, 3, 31) << true;
        QTest::newRow("fora") << QDate(1980, 4, 1) << QDate(a, 3, 1) << QDate(a, 3, 31) << false;
        QTest::newRow("limites") << QDate(1980, 3, 31) << QDate(a, 3, 31) << QDate(a, 3, 31) << true;
        // A period crossing the year end, 20/12 to 10/01 of the next year: 25/12 and 05/01 fall
        // inside, 11/01 falls outside.
        QTest::newRow("virada dezembro") << QDate(1970, 12, 25) << QDate(a, 12, 20) << QDate(a + 1, 1, 10) << true;
        QTest::newRow("virada janeiro") << QDate(1970, 1, 5) << QDate(a, 12, 20) << QDate(a + 1, 1, 10) << true;
        QTest::newRow("virada fora") << QDate(1970, 1, 11) << QDate(a, 12, 20) << QDate(a + 1, 1, 10) << false;
        // A 29 February birthday is listed on 28 February of a common year, such as 2023.
        QTest::newRow("29 fev ano comum") << QDate(1980, 2, 29) << QDate(2023, 2, 28) << QDate(2023, 2, 28) << true;
        QTest::newRow("29 fev bissexto") << QDate(1980, 2, 29) << QDate(2024, 2, 29) << QDate(2024, 3, 1) << true;
        // An end before the start lists nothing, even for a date lying between the two days.
        QTest::newRow("periodo invertido") << QDate(1980, 3, 15) << QDate(a, 3, 31) << QDate(a, 3, 1) << false;
        QTest::newRow("sem data") << QDate() << QDate(a, 1, 1) << QDate(a, 12, 31) << false;
    }
    void noPeriodo()
    {
        QFETCH(QDate, data);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(bool, listado);
        QCOMPARE(AniversarioNoPeriodo(data, inicio, fim), listado);
    }
    // Day and month are zero-padded to two digits: 5 March gives "Dia:05 Mes: 03".
    void texto() { QCOMPARE(TextoAniversario(QDate(1980, 3, 5)), QStringLiteral("Dia:05 Mes: 03")); }
};
KESTROM_TEST(TestListasPeriodo)

class TestListas : public QObject {
    Q_OBJECT
    static void Cliente(int codigo, const QString& nome, const QVariant& nasc, const QVariant& casamento = QVariant())
    {
        // An invalid QVariant becomes a typed null QDate, so NASC or CASAMENTO is stored as NULL
        // rather than left untyped.
        Logon->Executa("insert into CLIENTES (CODIGO, NOME, FONE, NASC, CASAMENTO, CIDADE) values (?, ?, '3333-1', ?, ?, 'RIO')",
                       {codigo, nome, nasc.isValid() ? nasc : QVariant(QMetaType::fromType<QDate>()),
                        casamento.isValid() ? casamento : QVariant(QMetaType::fromType<QDate>())});
    }
private slots:
    // Name order, empty dates never listed (not even as 30/12), weddings from their own column.
    void aniversariantes()
    {
        DB_FIXTURE(fx);
        const int a = QDate::currentDate().year();
        Cliente(1, QStringLiteral("ZECA"), QDate(1980, 12, 30));
        Cliente(2, QStringLiteral("ANA"), QDate(1990, 1, 2), QDate(2010, 12, 31));
        Cliente(3, QStringLiteral("SEM DATA"), QVariant());
        // The period runs from 20/12 to 10/01: ZECA (30/12) and ANA (02/01) are listed and SEM
        // DATA is not. ANA comes first because rows are ordered by name, and false selects birth
        // dates.
        const ReportData d = Aniversariantes(*Logon, QDate(a, 12, 20), QDate(a + 1, 1, 10), false);
        QCOMPARE(d.Linhas(), 2);
        QCOMPARE(d.Linha(0).Texto("NOME"), QStringLiteral("ANA"));
        QCOMPARE(d.Linha(0).Texto("DIA"), QStringLiteral("Dia:02 Mes: 01"));
        QCOMPARE(d.Linha(1).Texto("NOME"), QStringLiteral("ZECA"));
        // true reads the CASAMENTO column, so only ANA's wedding on 31/12 falls inside.
        const ReportData c = Aniversariantes(*Logon, QDate(a, 12, 20), QDate(a + 1, 1, 10), true);
        QCOMPARE(c.Linhas(), 1);
        QCOMPARE(c.Linha(0).Texto("DIA"), QStringLiteral("Dia:31 Mes: 12"));
    }

    // No anniversary in the period: the message, and no report opens.
    void semAniversariante()
    {
        DB_FIXTURE(fx);
        Cliente(1, QStringLiteral("ZECA"), QDate(1980, 6, 30));
        Dialogs::Script s;
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        TFormRelAniCas w;
        // ZECA's birthday is 30/06, so March has nobody: the notice appears and no dialog opens.
        w.MaskEdit1->setText(QStringLiteral("01/03/24"));
        w.MaskEdit2->setText(QStringLiteral("31/03/24"));
        w.ImprimirClick();
        QCOMPARE(s.Notices(), QStringList({QStringLiteral("       Não Existe Aniversariante neste dia       ")}));
        QCOMPARE(o.calls, 0);
        // June includes 30/06, so the report dialog opens exactly once.
        w.MaskEdit1->setText(QStringLiteral("01/06/24"));
        w.MaskEdit2->setText(QStringLiteral("30/06/24"));
        w.ImprimirClick();
        QCOMPARE(o.calls, 1);
    }

    // Every window of these lists, exports and labels opens from the menus' registry and fits the screen.
    void abremECabem()
    {
        DB_FIXTURE(fx);
        // Registering every window lets Janelas::Abre find each one by its class name.
        Janelas::RegistraTodas();
        for (const char* c : {"TFormRelCli", "TFormRelFor", "TFormRelAniCas", "TFormExpExcel", "TFormEtiqueta", "TFormMalaDir"}) {
            QSize tamanho;
            Modal::Override o([&](QDialog& d) {
                d.show();
                // The size is the larger of the frame and the minimum size hint, so a layout that
                // would grow past its frame still fails the 1024x768 check.
                tamanho = d.frameGeometry().size().expandedTo(d.minimumSizeHint());
                return int(QDialog::Rejected);
            });
            QVERIFY2(Janelas::Abre(QString::fromLatin1(c)), c);
            QCOMPARE(o.calls, 1);
            QVERIFY2(tamanho.width() <= 1024 && tamanho.height() <= 768, c);
        }
    }

    // Three printed lines and a rule per customer.
    void linhasDoCadastro()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX) "
                       "values (7, 'ANA', 'RUA A', 'RIO', 'RJ', '20000-000', '123', 'RG9', '2222', '3333')");
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Clientes"), QStringLiteral("select * from clientes order by nome"),
                                         QStringLiteral("open"));
        const ReportData d = LinhasCadastro(q, false);
        QCOMPARE(d.Linhas(), 8);  // and the consumer's, after ANA
        // Each customer prints code, name and address first, then city, state, CEP, CNPJ and
        // ESTADUAL, then phone and fax.
        QCOMPARE(d.linhas[0].mid(0, 3), QVariantList({"7", "ANA", "RUA A"}));
        QCOMPARE(d.linhas[1], QVariantList({"RIO", "RJ", "20000-000", "123", "RG9"}));
        QCOMPARE(d.linhas[2].mid(0, 2), QVariantList({"2222", "3333"}));
        // The form's bands are rendered as plain text so the printed title can be searched.
        const QStringList texto = ReportBands::TextoPlano(TFormListCliQui(*Logon, d));
        QVERIFY(texto.join('\n').contains(QStringLiteral("Listegem de Clientes")));
    }
};
KESTROM_DB_TEST(TestListas)

#include "TestListas.moc"
